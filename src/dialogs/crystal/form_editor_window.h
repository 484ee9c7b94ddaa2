// The window shared by the two form editors ("Add/Revise Form" and its Cartesian twin): one form
// of the current crystal with its indices, central distance, letter, colour, pattern and pen,
// stepping with "Last Form" and "Next Form" through the record-editor window.
#pragma once

#include "form_records.h"
#include "record_editor_window.h"

class wxPaintEvent;

class FormEditorWindow : public RecordEditorWindow {
public:
    explicit FormEditorWindow(bool cartesian);

    void OnClickedButcolor(wxCommandEvent& event);
    void OnClickedButrc(wxCommandEvent& event);
    void OnKillfocus(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    // The controls into the members; a field that does not read is reported.
    void read_controls() override;
    void show_record() override;

    const FormEditorValues& members() const { return values; }

protected:
    // Edit form n (isnew: the caller has just appended it); true when closed with OK.
    bool run(int n, int isnew, wxWindow* parent, const char* caption, const char* help_key);

private:
    void wxDesignerfunc() override;
    void bind_fields() override;
    bool acceptable() override { return values.acceptable(); }

    bool cartesian;
    FormRecords forms;
    FormEditorValues values;
    bool ready = false;  // controls bound and not being refilled

    wxDECLARE_EVENT_TABLE();
};
