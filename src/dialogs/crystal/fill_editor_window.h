// The window shared by the two fill editors ("Face or Form Fill Data" and its Cartesian twin):
// indices, face or form, crystal, colour with its swatch and pattern, stepping with "Last Fill"
// and "Next Fill" through the record-editor mechanism.
#pragma once

#include "fill_records.h"
#include "record_editor_window.h"

class wxPaintEvent;

class FillEditorWindow : public RecordEditorWindow {
public:
    explicit FillEditorWindow(bool cartesian);

    void OnClickedButcolor(wxCommandEvent& event);
    void OnKillfocus(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    void show_record() override;

    const FillValues& members() const { return values; }

protected:
    bool dorun(int n, int isnew, wxWindow* parent, const char* caption, const char* help_key);

private:
    void wxDesignerfunc() override;
    void bind_fields() override;
    bool acceptable() override { return values.acceptable(); }

    bool cartesian;
    FillRecords fills;
    FillValues values;
    bool ready = false;  // controls bound and not being refilled

    wxDECLARE_EVENT_TABLE();
};
