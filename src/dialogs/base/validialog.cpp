/*
 * Runs modal dialogs whose controls are bound to the caller's variables. A dialog is created by
 * initvalidialog, given its controls, bound through the DDX_ calls and then run by MyShowModal, in
 * that order: the bindings and the default button are looked up by id, and an id without a control
 * is passed over silently. The validators keep pointers, so a bound variable must live as long as
 * its control can transfer data. Text bindings are filled when the dialog is shown, while the
 * other bindings set their control at once. default_id_, chosen in MyShowModal, then steers both
 * the focus and the Enter key.
 */
#include "validialog.h"

#include "drawing/wxgen_gui.h"
#include "helpconn.h"
#include "model/wxgen.h"
#include "shell_trace.h"
#include "validators.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace {

// True once the X server shows the window: a window manager frames (and moves) a new window
// before it maps it, so screen positions taken earlier are not where the window ends up.
bool mapped_on_server(wxWindow& window) {
#ifdef GDK_WINDOWING_X11
    GtkWidget* widget = window.GetHandle();
    GdkWindow* gdk_window = widget ? gtk_widget_get_window(widget) : nullptr;
    // A widget has no GdkWindow before it is realized; false makes the caller ask again later.
    if (!gdk_window) return false;
    // On another GDK backend, such as Wayland, there is no X window to query, so the window counts
    // as mapped.
    if (!GDK_IS_X11_WINDOW(gdk_window)) return true;
    XWindowAttributes attributes;
    // IsViewable also requires every ancestor to be mapped, so a window already put in a frame
    // does not count until the frame is mapped as well.
    return XGetWindowAttributes(GDK_WINDOW_XDISPLAY(gdk_window), GDK_WINDOW_XID(gdk_window), &attributes) &&
           attributes.map_state == IsViewable;
#else
    return true;
#endif
}

// Binds a radio box or a choice to an int holding the 0-based index of its selection.
// An index the control does not have leaves the control as it is (a choice takes -1 as
// "nothing selected"), so a bad value from a file cannot reach the control.
class SelectionValidator : public wxValidator {
public:
    explicit SelectionValidator(int* target) : target_(target) {}
    // SetValidator keeps a clone, not the object passed in, so each copy has to point at the same
    // int.
    SelectionValidator(const SelectionValidator& other) : wxValidator(), target_(other.target_) {
        Copy(other);
    }
    wxObject* Clone() const override { return new SelectionValidator(*this); }
    // The base class's Validate returns false, which would make the dialog refuse OK; any
    // selection is acceptable here.
    bool Validate(wxWindow*) override { return true; }

    bool TransferToWindow() override {
        if (!target_) return false;
        const int index = *target_;
        if (wxRadioBox* box = wxDynamicCast(GetWindow(), wxRadioBox)) {
            // With three buttons, 0 to 2 are selected and 3 is ignored, yet the transfer still
            // succeeds, so one bad index does not stop the other controls from being filled.
            if (index >= 0 && index < static_cast<int>(box->GetCount())) box->SetSelection(index);
            return true;
        }
        if (wxChoice* choice = wxDynamicCast(GetWindow(), wxChoice)) {
            if (index == -1)
                choice->SetSelection(wxNOT_FOUND);
            else if (index >= 0 && index < static_cast<int>(choice->GetCount()))
                choice->SetSelection(index);
            return true;
        }
        return false;
    }

    bool TransferFromWindow() override {
        if (!target_) return false;
        // The variable is overwritten whatever it held: an index of 7 that a three-button box
        // ignored comes back as the button actually selected.
        if (wxRadioBox* box = wxDynamicCast(GetWindow(), wxRadioBox)) {
            *target_ = box->GetSelection();
            return true;
        }
        // With nothing selected this stores wxNOT_FOUND, which is -1, the same value
        // TransferToWindow takes to clear the choice.
        if (wxChoice* choice = wxDynamicCast(GetWindow(), wxChoice)) {
            *target_ = choice->GetSelection();
            return true;
        }
        return false;
    }

private:
    int* target_;
};

}  // namespace

wxString help_page_for_key(const wxString& key) {
    wxString page = key;
    const size_t at = page.find("STR_");
    // The search is case-sensitive and finds the prefix anywhere in the key. Lower-casing comes
    // last so that it covers the inserted parts too: "STR_INPUT1_SYMCART" gives
    // "hidd_input1_symcart.htm".
    if (at != wxString::npos) page.replace(at, 4, "HIDD_");
    page += ".HTM";
    return page.Lower();
}

wxSize standard_button_size() {
    const wxSize size = wxgen_gui.button_size;
    // Both dimensions must be positive; a half-set size such as 80 by 0 also falls back to the
    // default.
    return size.GetWidth() > 0 && size.GetHeight() > 0 ? size : wxDefaultSize;
}

int button_border() { return wxgen.sizer_border > 0 ? wxgen.sizer_border : 2; }

void add_dialog_buttons(wxWindow* dialog, wxSizer* column, bool with_ok) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(dialog, id_dialog_help, "Help", wxDefaultPosition, standard_button_size()), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 2);
    buttons->Add(new wxButton(dialog, id_dialog_cancel, "Cancel", wxDefaultPosition, standard_button_size()), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // Without this button MyShowModal finds no id_dialog_ok and falls back to the dialog's own
    // default item.
    if (with_ok)
        buttons->Add(new wxButton(dialog, id_dialog_ok, "OK", wxDefaultPosition, standard_button_size()), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 2);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

wxBEGIN_EVENT_TABLE(Validialog, wxDialog)
    EVT_BUTTON(id_dialog_help, Validialog::OnHelp)
    EVT_CHAR_HOOK(Validialog::OnCharHook)
wxEND_EVENT_TABLE()

bool Validialog::initvalidialog(wxWindow* parent, wxWindow* WXUNUSED(owner), const char* title,
                                wxString key) {
    if (!Create(parent, wxID_ANY, title ? wxString::FromUTF8(title) : wxString(), wxPoint(30, 30),
                wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"))
        return false;
    // The close box and Escape mean Cancel, also in a dialog that has no Cancel button.
    SetEscapeId(wxID_CANCEL);
    help_page_ = help_page_for_key(key);
    // The slot may be null or hold an invalid cursor, and both cases end at the stock arrow.
    if (wxgen_gui.cursors[cursor_slot_arrow] && wxgen_gui.cursors[cursor_slot_arrow]->IsOk())
        SetCursor(*wxgen_gui.cursors[cursor_slot_arrow]);
    else
        SetCursor(wxCursor(wxCURSOR_ARROW));
    return true;
}

int Validialog::MyShowModal() {
    // Cleared on each run, so that a button found in an earlier run is not kept when the dialog
    // has none now.
    default_id_ = wxID_NONE;
    if (wxButton* ok = wxDynamicCast(FindWindow(id_dialog_ok), wxButton)) {
        ok->SetDefault();
        SetAffirmativeId(id_dialog_ok);
        default_id_ = id_dialog_ok;
    } else if (wxWindow* chosen = GetDefaultItem()) {
        // A dialog without OK that made another button its default (Cancel in Reset Scaling).
        default_id_ = chosen->GetId();
    }
    fit_texts();
    // The toolkit would give the focus to the first button made, which is Help in most layouts.
    focus_ok();
    // The deferred call runs once the modal loop handles pending events, and puts the focus back
    // if showing the dialog has moved it.
    CallAfter(&Validialog::focus_ok);
    if (shell_trace_on()) CallAfter(&Validialog::trace_controls);
    return ShowModal();
}

void Validialog::focus_ok() {
    if (default_id_ == wxID_NONE) return;
    // Looked up by id each time, because the deferred call may come when the button no longer
    // exists.
    if (wxWindow* button = FindWindow(default_id_)) button->SetFocus();
}

void Validialog::trace_controls() {
    if (!shell_trace_on()) return;
    // Positions are traced only when the window is really on screen; until then the method queues
    // itself again, and the short sleep keeps that from becoming a busy loop.
    if (!IsShownOnScreen() || !mapped_on_server(*this)) {
        // Waiting for the window manager: a moment for it before asking again.
        wxMilliSleep(10);
        CallAfter(&Validialog::trace_controls);
        return;
    }
    shell_trace("dialog %s", static_cast<const char*>(GetTitle().utf8_str()));
    // Only direct children are visited; controls nested inside a panel are not listed.
    for (wxWindow* child : GetChildren()) {
        if (!child->IsShown()) continue;
        const wxRect r = child->GetScreenRect();
        shell_trace("control %d %d %d %d %d", child->GetId(), r.x, r.y, r.width, r.height);
        if (wxDynamicCast(child, wxStaticText))
            shell_trace("text %d %s", child->GetId(), static_cast<const char*>(child->GetLabel().utf8_str()));
        if (auto* list = wxDynamicCast(child, wxListBox))
            for (unsigned row = 0; row < list->GetCount(); ++row)
                shell_trace("row %d %s", child->GetId(), static_cast<const char*>(list->GetString(row).utf8_str()));
    }
    shell_trace("dialog-end");
}

void Validialog::OnHelp(wxCommandEvent& WXUNUSED(event)) { ViewHelpFile(help_page_, this); }

void Validialog::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE && IsModal()) {
        // Without a Cancel button that can be pressed the modal loop is ended directly, with the
        // same code. Not skipping the event keeps the toolkit from handling Escape a second time.
        if (!EmulateButtonClickIfPresent(wxID_CANCEL)) EndModal(wxID_CANCEL);
        return;
    }
    // Enter presses the default button wherever the focus is; on a button the toolkit's own
    // handling stays. (wxAnyButton has no class information of its own: the language's cast
    // tells buttons apart.)
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    // With no focused window the cast yields null and Enter still works. If the default button
    // cannot be pressed, the key falls through to Skip.
    if (enter && IsModal() && !event.HasAnyModifiers() && !dynamic_cast<wxAnyButton*>(FindFocus()) &&
        default_id_ != wxID_NONE && EmulateButtonClickIfPresent(default_id_))
        return;
    event.Skip();
}

// The temporary validator is cloned by SetValidator, but value is held by address. Nothing is
// written to the field here; that happens in the transfer when the dialog is shown.
void Validialog::DDX_Text(long id, int& value, bool check, int min, int max) {
    if (wxWindow* control = FindWindow(id))
        control->SetValidator(kaldex::wxIntValidator(&value, check, min, max));
}

void Validialog::DDX_Text(long id, float& value, bool check, float min, float max) {
    if (wxWindow* control = FindWindow(id))
        control->SetValidator(kaldex::wxFltValidator(&value, check, min, max));
}

void Validialog::DDX_Text(long id, double& value, bool check, double min, double max) {
    if (wxWindow* control = FindWindow(id))
        control->SetValidator(kaldex::wxDblValidator(&value, check, min, max));
}

// wxFILTER_NONE accepts any characters and the length is ignored, so a caller with a fixed-size
// buffer must check the text itself, as Csymct::store_file_name does.
void Validialog::DDX_Text(long id, wxString* text, bool, int) {
    if (wxWindow* control = FindWindow(id))
        control->SetValidator(wxTextValidator(wxFILTER_NONE, text));
}

void Validialog::DDX_Check(long id, bool& value) {
    if (wxWindow* control = FindWindow(id)) {
        control->SetValidator(wxGenericValidator(&value));
        // The transfer goes through GetValidator because the control owns a clone; the temporary
        // passed above is already gone.
        control->GetValidator()->TransferToWindow();
    }
}

void Validialog::DDX_Radio(long id, int& value) {
    if (wxWindow* control = FindWindow(id)) {
        control->SetValidator(SelectionValidator(&value));
        control->GetValidator()->TransferToWindow();
    }
}

// A value of -1 clears the choice; any other index outside the list leaves its selection alone.
void Validialog::DDX_CBIndex(long id, int& value) {
    if (wxWindow* control = FindWindow(id)) {
        control->SetValidator(SelectionValidator(&value));
        control->GetValidator()->TransferToWindow();
    }
}

void Validialog::DDX_Spin(long id, int& value) {
    if (wxWindow* control = FindWindow(id)) {
        control->SetValidator(wxGenericValidator(&value));
        control->GetValidator()->TransferToWindow();
    }
}

void Validialog::SetDlgItemText(int id, const char* text) {
    // Decoded explicitly as UTF-8, since wxString's own conversion from const char* follows the
    // current locale.
    SetDlgItemText(id, text ? wxString::FromUTF8(text) : wxString());
}

void Validialog::SetDlgItemText(int id, const wxString& text) {
    wxWindow* control = FindWindow(id);
    if (!control) return;
    control->SetLabel(text);
    fit_texts();
}

// Only ever widens: neither a control nor the dialog shrinks when a text gets shorter.
void Validialog::fit_texts() {
    for (wxWindow* child : GetChildren()) {
        if (!wxDynamicCast(child, wxStaticText) && !wxDynamicCast(child, wxCheckBox) &&
            !wxDynamicCast(child, wxRadioButton))
            continue;
        // The best size is cached, so it is dropped to measure the current label.
        child->InvalidateBestSize();
        const wxSize best = child->GetBestSize();
        const wxSize min = child->GetMinSize();
        // A minimum of -1 means no fixed width, and the sizer then uses the best size anyway. A
        // label made 240 wide whose text needs 300 gets 300; one needing 180 keeps 240.
        if (min.x >= 0 && best.x > min.x) child->SetMinSize(wxSize(best.x, min.y));
    }
    wxSizer* sizer = GetSizer();
    if (!sizer) return;
    const wxSize need = sizer->ComputeFittingWindowSize(this);
    const wxSize now = GetSize();
    if (need.x <= now.x && need.y <= now.y) return;
    SetMinSize(need);
    // Each dimension grows on its own: a need of 420 by 180 in a dialog of 380 by 200 gives 420 by
    // 200.
    SetSize(wxSize(std::max(need.x, now.x), std::max(need.y, now.y)));
    Layout();
}

wxBoxSizer* Validialog::dolistbox(wxWindow* panel, int headerId, int listId, const wxString& header,
                                  int height) {
    list_header_ = header;
    const wxFont font = wxgen_gui.list_font.IsOk() ? wxgen_gui.list_font : panel->GetFont();
    {
        // Measured in the font both controls will use, with padding characters around the header;
        // the block releases the drawing context before the controls are made.
        wxClientDC dc(panel);
        dc.SetFont(font);
        list_width_ = dc.GetTextExtent("x " + header + "    x").GetWidth();
    }
    auto* text = new wxStaticText(panel, headerId, header, wxDefaultPosition, wxSize(list_width_, -1));
    text->SetFont(font);
    // The list starts with one blank row, so its count is 1, and rows appended later follow that
    // blank.
    const wxString one_empty_entry[] = {wxString()};
    auto* list = new wxListBox(panel, listId, wxDefaultPosition, wxSize(list_width_, height), 1,
                               one_empty_entry, wxLB_SINGLE | wxLB_NEEDED_SB);
    list->SetFont(font);

    auto* column = new wxBoxSizer(wxVERTICAL);
    // Vertical centring has no meaning inside a column (the toolkit rejects the flag there).
    column->Add(text, 0, wxALL, 4);
    column->Add(list, 0, wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(column, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    return row;
}
