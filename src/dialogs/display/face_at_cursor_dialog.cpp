/*
 * Shows the face picked in the drawing and edits its fill and the central distance of its form.
 * dodialog gathers the values with facecurs_load, gets the angle to the face shown before from
 * facecurs_angle, builds the controls and, after OK, hands everything to facecurs_store. Face and
 * form numbers arrive counted from 0, while the model's tables are counted from 1, so each
 * function adds 1 before it reads them. last_picked_face outlives the dialog and links one opening
 * to the next.
 */
#include "face_at_cursor_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/dialog_utils.h"
#include "drawing/model_numbers.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/calc.h"
#include "model/calc_limits.h"
#include "model/colours.h"
#include "model/numeric.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"
#include "view_dialog_layout.h"

// The face of the previous opening. facecurs_angle both reads and replaces it, so it changes even
// when the dialog is then cancelled.
LastPickedFace last_picked_face;

namespace {

constexpr ColourGroupIds face_at_cursor_colour_ids = {6042, 6043, 6044, 6045, 6046};
// The angle readout converts with pi rounded to 3.1415927, as the program always has.
constexpr double readout_deg_to_rad = 3.1415927 / 180.0;
constexpr int info_width = 280;

// Fill i names face f (1-based) of form n (1-based) of the crystal.
bool fill_names_face(int i, int f, int n, int crystal) {
    // The crystal matters only when there are several, and a fill with crystal 0 applies to all of
    // them.
    if (bc.ncrystal > 1 && bc.fill_xtl[i] != 0 && bc.fill_xtl[i] != crystal) return false;
    // Any kind other than a face fill counts as a form fill and is matched by form number alone,
    // without looking at indices.
    if (bc.fill_kind[i] != fill_kind_face) return bc.fill_num[i] == n;
    // Face fills are matched by their indices and not by a face number. The subscripts run in
    // opposite orders: component first in the fill tables, face first in the face tables.
    if (!bc.cartesian_mode) {
        return bc.fill_hkl[1][i] == bc.face_hkl[f][1] && bc.fill_hkl[2][i] == bc.face_hkl[f][2] &&
               bc.fill_hkl[3][i] == bc.face_hkl[f][3];
    }
    // Cartesian indices are real numbers and are compared within a tolerance. The negated test
    // also rejects a value that is not a number, since each comparison with it is false.
    for (int c = 1; c <= 3; ++c)
        if (!(std::fabs(bc.fill_q[c][i] - bc.face_q[f][c]) < wxgen.eq_tolerance)) return false;
    return true;
}

// The indices of face f in the current mode.
void face_indices(int f, double out[3]) {
    for (int c = 0; c < 3; ++c) out[c] = bc.cartesian_mode ? bc.face_q[f][c + 1] : bc.face_hkl[f][c + 1];
}

// Slot nfill + 1 for a new fill; 0 (after the capacity warning) when the table is full. No
// calculation is running, so its abort flag, which would stop the drawing, stays clear.
int new_fill_slot() {
    const int count = std::clamp(bc.nfill, 0, cap_fills);
    if (count + 1 > fill_limit()) {
        toomany(count + 1, "face/form fills");
        return 0;
    }
    // The count grows only when there is room, so a refused fill leaves the table as it was. The
    // caller must then write the new slot, which already counts as in use.
    bc.nfill = count + 1;
    return bc.nfill;
}

// Write the fill of the members into slot i.
void write_fill(const FacecursValues& v, int i) {
    const int f = v.face + 1, n = v.form + 1;
    for (int c = 1; c <= 3; ++c) {
        if (v.fill_kind == fill_kind_form) {
            if (bc.cartesian_mode)
                bc.fill_q[c][i] = bc.form_q[n][c];
            else
                bc.fill_hkl[c][i] = bc.form_hkl[n][c];
        } else if (bc.cartesian_mode) {
            bc.fill_q[c][i] = bc.face_q[f][c];
        } else {
            bc.fill_hkl[c][i] = bc.face_hkl[f][c];
        }
    }
    // The form number is written for form fills alone; fill_names_face does not read it for a face
    // fill.
    if (v.fill_kind == fill_kind_form) bc.fill_num[i] = n;
    bc.fill_kind[i] = v.fill_kind;
    bc.fill_pattern[i] = v.pattern;
    bc.fill_color[i] = rgb2cref(v.red, v.green, v.blue);
    // With a single crystal the fill always belongs to crystal 1, whatever number was passed in.
    bc.fill_xtl[i] = bc.ncrystal < 2 ? 1 : v.crystal;
    bc.fills_state = fills_applied;
}

// The fill part of OK; false when the user declined the face/form question.
bool store_fill(const FacecursValues& v) {
    if (v.fill_on) {
        int slot = v.fill_slot;
        // The stored kind is reduced to face or form before the comparison, so the question
        // appears only when the user really switched an existing fill from one to the other.
        const int found_kind = bc.fill_kind[slot] != fill_kind_face ? fill_kind_form : fill_kind_face;
        if (v.fill_found && v.fill_kind != found_kind) {
            if (kaldex::ask("Face/form setting has changed for this fill - do you want to proceed ?", "",
                            wxOK | wxCANCEL) != wxOK)
                return false;
        }
        // A fill that was found is overwritten in place. When the table is full the slot is 0 and
        // nothing is written, but the result is still true, so OK goes on to the central distance.
        if (!v.fill_found) slot = new_fill_slot();
        if (slot != 0) write_fill(v, slot);
    } else if (v.fill_found) {
        // Refusing the deletion keeps the fill and does not stop the rest of OK; refusing the
        // change of kind above does.
        if (kaldex::ask("A fill is present for this face/form - do you want to delete it ?", "", wxOK | wxCANCEL) ==
            wxOK)
            delete_fill(v.fill_slot);
    }
    return true;
}

// "Face no. %d  -  ( %d %d %d )" and the like: the number and the indices of the mode (1-based
// arrays) between the two brackets.
std::string indices_line(const char* what, int number, const int hkl[4], const double q[4], const char brackets[3]) {
    // Entry 0 of the index arrays is unused. Face 2 with indices 1, 0, -1 gives "Face no. 2  -  (
    // 1 0 -1 )"; in Cartesian mode the three numbers have four decimals.
    char text[200];
    if (bc.cartesian_mode)
        std::snprintf(text, sizeof text, "%s no. %d  -  %c %7.4f %7.4f %7.4f %c", what, number, brackets[0], q[1], q[2],
                      q[3], brackets[1]);
    else
        std::snprintf(text, sizeof text, "%s no. %d  -  %c %d %d %d %c", what, number, brackets[0], hkl[1], hkl[2],
                      hkl[3], brackets[1]);
    return text;
}

}  // namespace

FacecursValues facecurs_load(int face, int form, int crystal) {
    FacecursValues v;
    v.face = face;
    v.form = form;
    v.crystal = crystal;
    const int f = face + 1, n = form + 1;
    const int count = std::clamp(bc.nfill, 0, cap_fills);
    // The first matching fill wins. For a face number out of range the loop does not start, so the
    // face tables are not read.
    for (int i = 1; valid_face_number(f) && i <= count; ++i) {
        if (fill_names_face(i, f, n, crystal)) {
            v.fill_found = true;
            v.fill_slot = i;
            break;
        }
    }
    // Without a match this is the initial fill_slot of FacecursValues, and the entry there
    // supplies the colour, pattern and kind that the dialog offers for a new fill.
    const int s = v.fill_slot;
    v.fill_on = v.fill_found;
    v.red = cref2rgb(bc.fill_color[s], 0);
    v.green = cref2rgb(bc.fill_color[s], 1);
    v.blue = cref2rgb(bc.fill_color[s], 2);
    v.pattern = std::clamp(bc.fill_pattern[s], 0, 15);
    v.fill_kind = bc.fill_kind[s] != fill_kind_face ? fill_kind_form : fill_kind_face;
    v.recalculate = false;
    v.central_distance = valid_form_number(n) ? bc.form_dist[n] : 0.0;
    return v;
}

// Finds the angle between the normals of this face and the last one, then records this face as the
// last. A second call for the same face would therefore compare it with itself, so it is called
// once per opening. An invalid face number returns 0 and leaves the record alone.
double facecurs_angle(int face, int crystal) {
    const int f = face + 1;
    if (!valid_face_number(f)) return 0.0;
    const bool cartesian = bc.cartesian_mode != 0;
    LastPickedFace& last = last_picked_face;
    double angle = 0.0;
    double previous[3], current[3], p[3], c[3];
    for (int i = 0; i < 3; ++i) previous[i] = cartesian ? last.q[i] : last.hkl[i];
    face_indices(f, current);
    // The angle stays 0 on the first opening, after a switch between index modes, or when a normal
    // cannot be formed. Each normal is formed with its own crystal number, so faces of two
    // crystals can be compared.
    if (last.shown && last.cartesian == cartesian &&
        reciprocal_normal(previous[0], previous[1], previous[2], last.crystal, p) &&
        reciprocal_normal(current[0], current[1], current[2], crystal, c)) {
        // Rounding can take the product of two unit vectors just past 1, where acos gives no
        // number, hence the clamp. A product of 0.5 gives about 60 degrees.
        const double d = std::clamp(p[0] * c[0] + p[1] * c[1] + p[2] * c[2], -1.0, 1.0);
        angle = std::acos(d) / readout_deg_to_rad;
    }
    last.shown = true;
    last.cartesian = cartesian;
    for (int i = 0; i < 3; ++i) {
        // Both sets of indices are kept, whichever mode is on; last.cartesian tells which of them
        // the next comparison may use.
        last.hkl[i] = bc.face_hkl[f][i + 1];
        last.q[i] = bc.face_q[f][i + 1];
    }
    last.crystal = crystal;
    return angle;
}

FacecursLines facecurs_lines(const FacecursValues& v, double angle) {
    // The clamped numbers serve only to read the tables within bounds; the text still shows the
    // number that was passed in.
    const int f = std::clamp(v.face + 1, 1, cap_faces), n = std::clamp(v.form + 1, 1, cap_forms);
    FacecursLines lines;
    lines.face = indices_line("Face", v.face + 1, bc.face_hkl[f], bc.face_q[f], "()");
    lines.form = indices_line("Form", v.form + 1, bc.form_hkl[n], bc.form_q[n], "{}");
    char text[120];
    std::snprintf(text, sizeof text, "Crystal no. %d", v.crystal);
    lines.crystal = text;
    std::snprintf(text, sizeof text, "Angle with last face (deg.): %f", angle);
    lines.angle = text;
    return lines;
}

// The numbers are checked before anything is written. store_fill comes first because the user can
// still decline there, and then the central distance is left unchanged too.
bool facecurs_store(const FacecursValues& v) {
    if (!valid_face_number(v.face + 1) || !valid_form_number(v.form + 1) || !valid_fill_number(v.fill_slot)) return false;
    if (!store_fill(v)) return false;
    bc.form_dist[v.form + 1] = v.central_distance;
    // Without a recalculation the new distance is only stored. With one, the result is that of the
    // calculation, so false can come after the fill and the distance were already written.
    if (!v.recalculate) return true;
    return calcall_keeping_data();
}

Cfacecurs::Cfacecurs() : colour(*this, face_at_cursor_colour_ids, "fill", ready) {}

void Cfacecurs::layout(const FacecursLines& lines) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    auto* info = new wxBoxSizer(wxVERTICAL);
    const std::pair<int, const std::string*> texts[] = {
        {6017, &lines.face}, {6018, &lines.form}, {6020, &lines.crystal}, {6038, &lines.angle}};
    for (const auto& [id, text] : texts)
        info->Add(new wxStaticText(this, id, wxString::FromUTF8(text->c_str()), wxDefaultPosition,
                                   wxSize(info_width, -1)),
                  0, wxALL, 3);
    row1->Add(info, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    const std::pair<int, const char*> button_items[] = {
        {id_dialog_ok, "OK"}, {id_dialog_cancel, "Cancel"}, {id_dialog_help, "Help"}};
    for (const auto& [id, label] : button_items)
        buttons->Add(new wxButton(this, id, label, wxDefaultPosition, standard_button_size()), 0, wxALL, 3);
    row1->Add(buttons, 0, wxALL, 5);
    column->Add(row1);

    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    add_label(row2, this, 6001, "Central distance:");
    row2->Add(number_field(this, 6450, 60), 0, wxALL, 3);
    row2->AddSpacer(60);
    row2->Add(new wxCheckBox(this, 6451, "Recalculate"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(row2);

    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Face or form fill"), wxVERTICAL);
    auto* fill_row = new wxBoxSizer(wxHORIZONTAL);
    fill_row->Add(new wxCheckBox(this, 6452, "Fill -"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString kinds[] = {"Face", "Form"};
    fill_row->Add(new wxRadioBox(this, 6092, "-", wxDefaultPosition, wxDefaultSize, 2, kinds, 1, wxRA_SPECIFY_ROWS),
                  0, wxALL, 3);
    box->Add(fill_row);
    // Falls back to a height of 28 while no control height has been set.
    const int height = wxgen.control_height > 0 ? wxgen.control_height : 28;
    box->Add(colour.labelled_controls(6032, 30, "Select...", wxSize(78, height)));
    auto* pattern_row = new wxBoxSizer(wxHORIZONTAL);
    add_label(pattern_row, this, 6047, "Black-and-white pattern:");
    pattern_row->Add(new wxChoice(this, 6048, wxDefaultPosition, wxSize(75, -1), pattern_items()), 0, wxALL, 3);
    box->Add(pattern_row);
    column->Add(box, 0, wxALL, 5);

    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Cfacecurs::OnOK(wxCommandEvent& WXUNUSED(event)) {
    if (!Validate() || !TransferDataFromWindow()) return;
    // Tests the member, so the fields must be transferred first. A refused distance returns before
    // EndModal and the dialog stays open.
    if (!refuse_unless_positive(values.central_distance, "central distance")) return;
    EndModal(id_dialog_ok);
}

bool Cfacecurs::dodialog(int face, int form, int crystal, wxWindow* parent) {
    values = facecurs_load(face, form, crystal);
    // The colour fields are bound to the group, so the group needs its own copy of the colour
    // found by facecurs_load.
    colour.load(rgb2cref(values.red, values.green, values.blue));
    ready = false;
    if (!initvalidialog(parent, this, "Face at Cursor", "STR_DISPLAY_CURSOR")) return false;
    // Comes after initvalidialog, so an opening that fails does not replace the remembered face.
    const double angle = facecurs_angle(face, crystal);
    layout(facecurs_lines(values, angle));
    // Follows layout, which creates the controls. This dialog has no event table of its own, so
    // connect routes the button and the text changes; they have no effect on the swatch through
    // text_changed until ready is set below.
    colour.connect(true);

    DDX_Check(6452, values.fill_on);
    colour.bind();
    DDX_CBIndex(6048, values.pattern);
    DDX_Radio(6092, values.fill_kind);
    DDX_Check(6451, values.recalculate);
    DDX_Text(6450, values.central_distance, false, 0.0, 0.0);
    // Handlers bound at run time are tried before those in event tables, and OnOK does not skip
    // the event, so its check of the distance cannot be bypassed by another OK handler of the
    // dialog.
    Bind(wxEVT_BUTTON, &Cfacecurs::OnOK, this, id_dialog_ok);
    ready = true;
    if (MyShowModal() != id_dialog_ok) return false;
    // Brings the edited colour back from the group, because write_fill packs the colour from
    // values.
    values.red = colour.red;
    values.green = colour.green;
    values.blue = colour.blue;
    return facecurs_store(values);
}
