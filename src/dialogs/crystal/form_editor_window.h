// The window shared by the two form editors ("Add/Revise Form" and its Cartesian twin): one form
// of the current crystal with its indices, central distance, letter, colour, pattern and pen,
// stepping with "Last Form" and "Next Form" through the record-editor mechanism.
#pragma once

#include "dialogs/base/record_list.h"
#include "dialogs/base/validialog.h"
#include "form_records.h"

class wxPaintEvent;

class FormEditorWindow : public Validialog, public RecordEditorView {
public:
    explicit FormEditorWindow(bool cartesian);

    void OnClickedButOK(wxCommandEvent& event);
    void OnClickedButlast(wxCommandEvent& event);
    void OnClickedButnext(wxCommandEvent& event);
    void OnClickedButcolor(wxCommandEvent& event);
    void OnClickedButrc(wxCommandEvent& event);
    void OnKillfocus(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    // The title line "%s form number %d" and the Next button's label.
    void setup();

    // RecordEditorView
    void read_controls() override;
    void show_record() override;
    bool ask_save(const char* question) override;

    const FormEditorValues& members() const { return values; }
    const RecordEditor& record_editor() const { return editor; }

protected:
    // Edit form n (isnew: the caller has just appended it); true when closed with OK.
    bool run(int n, int isnew, wxWindow* parent, const char* caption, const char* help_key);

private:
    void wxDesignerfunc();

    bool cartesian;
    FormRecords forms;
    FormEditorValues values;
    RecordEditor editor;
    bool ready = false;  // controls bound and not being refilled

    wxDECLARE_EVENT_TABLE();
};
