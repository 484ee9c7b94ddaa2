// The window half shared by the record editors of twin operators, composition planes and
// striations: the title line, Last and Next through the record-editor mechanism, the save
// question, OK storing the record shown and Cancel taking back what this run appended.
#pragma once

#include "dialogs/base/record_list.h"
#include "dialogs/base/validialog.h"

class RecordEditorWindow : public Validialog, public RecordEditorView {
public:
    RecordEditorWindow(RecordList& list, RecordValues& values, const char* record_name)
        : editor(list, values, *this), record_name(record_name) {}

    void OnClickedButOK(wxCommandEvent& event);
    void OnClickedButlast(wxCommandEvent& event);
    void OnClickedButnext(wxCommandEvent& event);

    // The title line "%s <record name> number %d" and the Next button's label ("Next" or "New").
    void Setup();

    void read_controls() override;
    void show_record() override;
    bool ask_save(const char* question) override;

    const RecordEditor& record_editor() const { return editor; }

protected:
    // Edit record n (isnew: the caller has just appended it); mark_new: a new record asks the save
    // question even unchanged. True when closed with OK and the record stored.
    bool run(int n, int isnew, bool mark_new, wxWindow* parent, const char* caption, const char* help_key);
    // Build the controls (title 6017, Last 6040, Next 6041, OK, Cancel, Help and the fields).
    virtual void wxDesignerfunc() = 0;
    // Bind the fields to the members.
    virtual void bind_fields() = 0;
    // False, after the message, when the members cannot be stored (OK stays open).
    virtual bool acceptable() = 0;

    // Title line and Last/Next buttons laid out on the left, Cancel, Help and OK on the right.
    wxSizer* head_row(int last_next_width);

    RecordEditor editor;
    // OK closes only when the store succeeds (false: OK stores and closes whatever the store says).
    bool ok_needs_store = true;
    // The title line's id and the Next button's labels on a record inside the list and at its end.
    int title_id = 6017;
    const char* next_label = "Next";
    const char* new_label = "New";

private:
    const char* record_name;

    wxDECLARE_EVENT_TABLE();
};
