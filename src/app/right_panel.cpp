/*
 * Builds the right side panel and fills its form list from the crystal data. The constructor
 * places the controls from top to bottom with a running y and ends with setlist, which is also the
 * way to bring the list, its selection and two check boxes up to date later. The row texts come
 * from form_rows, whose order form_of_row in the command code relies on to find the form behind a
 * row.
 */
#include "right_panel.h"

#include <cmath>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/dialog_utils.h"
#include "drawing/resources.h"
#include "drawing/wxgen_gui.h"
#include "grax_ids.h"
#include "list_header_style.h"
#include "model/blocks.h"
#include "shell_rules.h"

// List row, counted from 0, that setlist selects. The commands set it before a refill, and setlist
// brings it into range.
int jcursel = 0;

namespace {


}  // namespace

namespace {

// A central distance in the row: two decimals, or with an exponent where those would show 0 or
// more figures than the row holds.
wxString distance_text(double d) {
    // The size decides, so negative distances follow the same limits. 0.005 is the smallest that
    // two decimals still show as 0.01; 0.004 becomes 4.00e-03, and 1000000 becomes 1.00e+06, while
    // an exact 0 stays 0.00.
    const double size = std::fabs(d);
    return wxString::Format(size == 0.0 || (size >= 0.005 && size < 1e6) ? "%5.2f" : "%.2e", d);
}

}  // namespace

wxString form_row(int f) {
    if (bc.cartesian_mode)
        return wxString::Format("%4.1f %4.1f %4.1f %s", bc.form_q[f][1], bc.form_q[f][2], bc.form_q[f][3],
                                distance_text(bc.form_dist[f]));
    // The indices are joined first so that they can be padded as one text. "1,0,0" is filled to
    // eight characters, which lines up the distances; a longer text such as "-10,-11,12" is not
    // cut but pushes its distance to the right.
    const wxString hkl = wxString::Format("%d,%d,%d", bc.form_hkl[f][1], bc.form_hkl[f][2], bc.form_hkl[f][3]);
    return wxString::Format("%-8s %s", hkl, distance_text(bc.form_dist[f]));
}

// Puts a header before the first form past the current crystal's last one. Crystal 1 gets no
// header, so the first one, at k = 0, reads number 2. A change to this condition or order must be
// made in form_of_row too, or clicks would reach the wrong form.
wxArrayString form_rows() {
    wxArrayString rows;
    int k = 0;
    for (int f = 1; f <= bc.nform; ++f) {
        if (bc.epitaxy_state != step_off && k + 1 <= cap_crystals && f > bc.xtl_form_last[k + 1]) {
            rows.Add(wxString::Format("Epi xtl no. %d", k + 2));
            ++k;
        }
        rows.Add(form_row(f));
    }
    return rows;
}

// The numbers are positions in the constructor's list of radio items, so reordering those items
// means changing them here. A mode other than resize or rotate selects "Identify Faces".
int cursor_mode_selection(int cursor_mode) {
    if (cursor_mode == cursor_mode_resize) return 1;
    if (cursor_mode == cursor_mode_rotate) return 2;
    return 0;
}

DBRPanel::DBRPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
    const int w = panewidr;
    new wxStaticText(this, wxID_ANY, "Forms", wxPoint(w / 2 - 25, 4), wxSize(w - 10, hbut));
    auto* header = new wxStaticText(this, wxID_ANY, "Indices - c.d.", wxPoint(10, hbut + 4), wxSize(w - 2, -1));
    if (wxgen_gui.list_font.IsOk()) header->SetFont(wxgen_gui.list_font);
    int y = hbut + 4 + hbut;
    formlist = new wxListBox(this, ID_RIGHT_FORM_LIST, wxPoint(6, y), wxSize(w - 14, w), 0, nullptr, wxLB_SINGLE);
    // The list must exist as a GTK widget by now, since its style class is set on the native tree
    // view.
    plain_hidden_header(*formlist);
    y += w + 6;
    new wxButton(this, ID_RIGHT_DELETE, "Delete", wxPoint(w / 2 - 62, y), wxSize(59, hbut));
    new wxButton(this, ID_RIGHT_ADD, "Add", wxPoint(w / 2 + 6, y), wxSize(54, hbut));
    y += hbut + 6;
    const wxString modes[] = {"Identify Faces", "Resize Forms", "Rotate"};
    moderadio = new wxRadioBox(this, ID_RIGHT_CURSOR_MODES, "Cursor Mode", wxPoint(4, y), wxSize(w - 12, -1), 3,
                               modes, 1, wxRA_SPECIFY_COLS);
    moderadio->SetSelection(cursor_mode_selection(wxgen.cursor_mode));
    // The box was made with a default height, so the toolkit is asked for the real one before the
    // next control is placed.
    const int h = moderadio->GetSize().y;
    y += h + 6;
    symcheck = new wxCheckBox(this, ID_RIGHT_SYMMETRY, "Symmetry (3D)", wxPoint(4, y), wxSize(w - 20, hbut));
    symcheck->SetValue(bc.symmetry_shown != 0);
    y += hbut + 2;
    clinocheck = new wxCheckBox(this, ID_RIGHT_CLINO, "Clino View", wxPoint(4, y), wxSize(w - 20, hbut));
    clinocheck->SetValue(wxgen.clino_on != 0);
    y += hbut + 6;
    new wxButton(this, ID_RIGHT_SET_CENTER, "Set Center", wxPoint(w / 2 - 45, y), wxSize(90, hbut));
    y += hbut + 8;
    // The height covers two buttons: the second ends at 18 + hbut + 12 + hbut, that is 2 * hbut +
    // 30, which leaves 10 pixels below it.
    new wxStaticBox(this, 7333, "Orientation", wxPoint(4, y), wxSize(w - 8, 2 * hbut + 40));
    new wxButton(this, ID_RIGHT_ORIGINAL, "Original", wxPoint(w / 2 - 45, y + 18), wxSize(90, hbut));
    new wxButton(this, ID_RIGHT_INITIAL, "Initial", wxPoint(w / 2 - 45, y + 18 + hbut + 12), wxSize(90, hbut));
    y += 2 * hbut + 40 + 8;
    new wxStaticText(this, wxID_ANY, "Rescale (%)", wxPoint(w / 2 - 40, y), wxSize(80, hbut));
    y += hbut - 2;
    new wxBitmapButton(this, ID_RIGHT_ENLARGE, ZentroBitmaps(18), wxPoint(8, y), wxSize(32, 32));
    new wxBitmapButton(this, ID_RIGHT_REDUCE, ZentroBitmaps(17), wxPoint(46, y), wxSize(32, 32));
    // The scale buttons take their step from this text when pressed, not from bc.rescale_percent.
    scaletext = new wxTextCtrl(this, 1119, wxString::Format("%4.0f", bc.rescale_percent), wxPoint(84, y),
                               wxSize(46, 22));
    y += 41;
    new wxButton(this, ID_RIGHT_RESET_SCALE, "Reset Scale", wxPoint(w / 2 - 45, y), wxSize(90, hbut));
    y += hbut + 7;
    stangbox = new wxStaticBox(this, 18893, "Stereo Angle", wxPoint(4, y), wxSize(w - 8, hbut + 24));
    stangtext = new wxTextCtrl(this, ID_RIGHT_STEREO_ANGLE, wxString::Format("%7.2f", wxgen.stereo_angle),
                               wxPoint(12, y + 22), wxSize(62, hbut - 2));
    stangunit = new wxStaticText(this, 18892, "deg", wxPoint(80, y + 22), wxSize(40, 20));
    y += 16 + hbut + 14;
    persbox = new wxStaticBox(this, 18894, "Perspective Distance", wxPoint(4, y), wxSize(w - 8, hbut + 24));
    perstext = new wxTextCtrl(this, ID_RIGHT_PERSPECTIVE, wxString::Format("%7.2f", wxgen.persp_distance),
                              wxPoint(12, y + 20), wxSize(62, hbut - 2));
    persunit = new wxStaticText(this, 18892, "A", wxPoint(80, y + 20), wxSize(20, 20));
    y += 14 + hbut + 12 + 3;
    new wxButton(this, ID_RIGHT_HELP, "Help", wxPoint(w / 2 - 45, y), wxSize(90, hbut));

    SetCursor(*wxSTANDARD_CURSOR);
    if (wxgen_gui.list_font.IsOk()) formlist->SetFont(wxgen_gui.list_font);
    // Comes last because it uses the list and both check boxes, which must have been created.
    setlist();
}

void DBRPanel::setlist() {
    // Before any data are entered the list and the check boxes stay as they are.
    if (wxgen.data_state < data_state_entered) return;
    formlist->Clear();
    const wxArrayString rows = form_rows();
    if (!rows.empty()) formlist->Append(rows);
    fit_list_font(formlist, wxgen_gui.list_font.IsOk() ? wxgen_gui.list_font : GetFont());
    if (jcursel < 0) jcursel = 0;
    // With no forms this gives -1, and the test below then selects nothing; the next call starts
    // again from 0. With four forms left, a kept 4 becomes 3, the last form's row when there are
    // no headers.
    if (jcursel >= bc.nform) jcursel = bc.nform - 1;
    if (formlist->GetCount() > 0 && jcursel >= 0) formlist->SetSelection(jcursel);
    // Setting a check box from code sends no event, so this does not start the symmetry command.
    symcheck->SetValue(bc.symmetry_shown != 0);
    clinocheck->SetValue(wxgen.clino_on != 0);
}
