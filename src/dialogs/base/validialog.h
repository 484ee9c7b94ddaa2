// The base of every modal dialog: creation with a help page, the modal run with OK as default
// button, the Help button, and the bindings of controls to member variables (DDX_*).
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxBoxSizer;
class wxEvtHandler;
class wxSizer;

// Standard ids of every dialog.
constexpr int id_dialog_ok = wxID_OK;
constexpr int id_dialog_cancel = wxID_CANCEL;
constexpr int id_dialog_help = 18435;

// Help page of a dialog from its help key: the first "STR_" becomes "HIDD_", ".HTM" is appended,
// and the whole is lower-cased ("STR_COLORS" -> "hidd_colors.htm", "IMPLIST" -> "implist.htm").
wxString help_page_for_key(const wxString& key);

// Size of the dialogs' push buttons (button_size of the application), or the toolkit's default
// while it is not set.
wxSize standard_button_size();
// Border of push buttons (sizer_border of the application, 2 before it is set).
int button_border();

// Add the row of push buttons to the top of a dialog's column, centred: Help, Cancel and, when
// with_ok is set, OK.
void add_dialog_buttons(wxWindow* dialog, wxSizer* column, bool with_ok = true);

class Validialog : public wxDialog {
public:
    Validialog() = default;
    ~Validialog() override = default;

    // Create the dialog window at (30, 30) with the caption (null: empty) and remember the help
    // page of the key. False when the window cannot be created.
    bool initvalidialog(wxWindow* parent, wxWindow* owner, const char* title, wxString key);

    // Run modally with control 5100 as the default button (without one, the button the dialog
    // made its default) that Enter presses from any control but a button, and the focus on it;
    // returns the end code.
    int MyShowModal();

    // With the shell trace on: the dialog's caption and the screen place of each shown control, with
    // the labels of its static texts and the rows of its lists.
    void trace_controls();

    // Help button 18435: show this dialog's help page.
    void OnHelp(wxCommandEvent& event);

    // Bind the text field id to a number (shown "%d" / "%g", checked against min..max when
    // check is set) or to a string (the flag and the length are not applied).
    virtual void DDX_Text(long id, int& value, bool check, int min, int max);
    virtual void DDX_Text(long id, float& value, bool check, float min, float max);
    virtual void DDX_Text(long id, double& value, bool check, double min, double max);
    virtual void DDX_Text(long id, wxString* text, bool check, int length);

    // Bind a check box, a radio box's selection, a choice's selection or a spin control's value,
    // and set the control from the variable at once.
    void DDX_Check(long id, bool& value);
    void DDX_Radio(long id, int& value);
    void DDX_CBIndex(long id, int& value);
    void DDX_Spin(long id, int& value);

    // Label of the control id (null text: empty label); nothing when there is no such control.
    // The dialog grows when the label no longer fits.
    void SetDlgItemText(int id, const char* text);
    void SetDlgItemText(int id, const wxString& text);

    // Labels, check boxes and radio buttons made narrower than their text are widened to it,
    // and the dialog grows to hold them.
    void fit_texts();

    // Header text over a single-selection list box in the list font, as wide as the header;
    // returns the horizontal sizer that holds them.
    wxBoxSizer* dolistbox(wxWindow* panel, int headerId, int listId, const wxString& header,
                          int height);

    const wxString& help_page() const { return help_page_; }
    int list_width() const { return list_width_; }
    const wxString& list_header() const { return list_header_; }

private:
    void OnCharHook(wxKeyEvent& event);
    // The keyboard focus on the default button, when there is one.
    void focus_ok();

    wxString help_page_;
    int default_id_ = wxID_NONE;
    int list_width_ = 0;
    wxString list_header_;

    wxDECLARE_EVENT_TABLE();
};
