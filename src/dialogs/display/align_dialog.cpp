/*
 * Turns the view so that a chosen face normal or direction of crystal 1 lies along the first view
 * axis, with a partner of the other kind fixing the turn about it. The window loads its values,
 * shows them and repeats until the store function accepts them or the user cancels. Storing checks
 * the indices, works out a default partner if asked, remembers the alignment and sets the view
 * matrix. The current kind is also kept in bc.align_kind, from which the labels are taken. One
 * window template serves two value types, each with its own load and store functions.
 */
#include "align_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <type_traits>

#include "cartesian_align_dialog.h"
#include "dialog_utils.h"
#include "model/blocks.h"
#include "model/rotation.h"
#include "model/user_seam.h"

namespace {

constexpr int id_align_blank = 6017;
constexpr int id_align_replot = 6070;
constexpr int id_align_kind = 6092;
constexpr int id_first_label = 6018;
constexpr int ids_first[3] = {6135, 6136, 6137};
constexpr int id_partner = 6106;
constexpr int id_second_label = 6055;
constexpr int ids_second[3] = {6132, 6133, 6134};
constexpr int id_align_note = 9157;

// The alignment last accepted; kept apart from the crystals' relations.
AlignValues kept_alignment;

// Direction of a triple on crystal 1: a face normal on the reciprocal axes, or a direction on the
// direct axes; false when it has no length.
bool direction_of(const double t[3], bool face, double out[3]) {
    // The second index 1 is the crystal. The three axes follow one another in the first index,
    // 0-2, 3-5 and 6-8, so the triple 1 0 0 gives the first axis itself.
    const auto& m = face ? bc.xtl_recip : bc.xtl_axes;
    double len = 0;
    for (int c = 0; c < 3; ++c) {
        out[c] = t[0] * m[c][1] + t[1] * m[3 + c][1] + t[2] * m[6 + c][1];
        len += out[c] * out[c];
    }
    len = std::sqrt(len);
    // Leaves before the division; out then holds zeros, and callers must not use it.
    if (len == 0) return false;
    for (int c = 0; c < 3; ++c) out[c] /= len;
    return true;
}

}  // namespace

AlignTexts align_texts(int kind) {
    if (kind == 1)
        return {"Indices of vector (uvw)", "Given alignment face (hkl)", "Use given alignment face",
                "Use default alignment face"};
    return {"Indices of face (hkl)", "Given alignment vector (uvw)", "Use given alignment vector",
            "Use default alignment vector"};
}

// Picks a partner that satisfies hu + kv + lw = 0. For 1 2 3 it is 0 -3 2, as 2 * -3 + 3 * 2 = 0.
// For 2 0 0 that rule would give only zeros, so the third axis is used instead: 0 0 2. The triple
// p must not be all zeros, or q is too.
void align_default_partner(const double p[3], double q[3]) {
    if (p[1] == 0 && p[2] == 0) {
        q[0] = 0, q[1] = 0, q[2] = p[0];
    } else {
        q[0] = 0, q[1] = -p[2], q[2] = p[1];
    }
}

// The partner is always read as the opposite kind: with a face first, p goes on the reciprocal
// axes and q on the direct ones. False means that a triple has no length or that both point the
// same way; the view is then unchanged.
bool align_crystals(int kind, const double p[3], const double q[3]) {
    double P[3], Q[3];
    if (!direction_of(p, kind == 0, P) || !direction_of(q, kind != 0, Q)) return false;
    // Q made perpendicular to P; Y completes the right-handed frame P, Y, Q.
    const double d = P[0] * Q[0] + P[1] * Q[1] + P[2] * Q[2];
    double len = 0;
    for (int c = 0; c < 3; ++c) {
        // Takes away the part of Q along P. If almost nothing is left, the two are parallel and
        // fix no turn about P.
        Q[c] -= d * P[c];
        len += Q[c] * Q[c];
    }
    len = std::sqrt(len);
    if (len < 1e-9) return false;
    // Q must have unit length before the cross product, so that Y has it too.
    for (double& x : Q) x /= len;
    const double Y[3] = {Q[1] * P[2] - Q[2] * P[1], Q[2] * P[0] - Q[0] * P[2], Q[0] * P[1] - Q[1] * P[0]};
    // The directions become the columns of the matrix. With P = 1 0 0 and Q = 0 0 1, Y is 0 1 0
    // and the view matrix is the identity.
    for (int r = 1; r <= 3; ++r) {
        wxgen.view_matrix[r][1] = P[r - 1];
        wxgen.view_matrix[r][2] = Y[r - 1];
        wxgen.view_matrix[r][3] = Q[r - 1];
    }
    rotate(0);
    rdiag(wxgen.clino_matrix);
    wxgen.clino_on = 0;
    return true;
}

// The indices come from the last accepted alignment but the kind from bc. The partner choice
// starts on "given" each time; a default partner used before is shown as the given one, since
// align_store kept its indices.
AlignValues align_load() {
    AlignValues v = kept_alignment;
    v.replot = true;
    v.kind = bc.align_kind == align_on_vector ? 1 : 0;
    v.partner = 0;
    return v;
}

bool align_store(const AlignValues& v) {
    double p[3], q[3];
    for (int i = 0; i < 3; ++i) p[i] = v.first[i], q[i] = v.second[i];
    const bool given = v.partner == 0;
    // The second triple is checked only when it is to be used; for the default partner its fields
    // may hold anything.
    if ((p[0] == 0 && p[1] == 0 && p[2] == 0) || (given && q[0] == 0 && q[1] == 0 && q[2] == 0)) {
        tell("All indices cannot be zero");
        return false;
    }
    // A face 1 1 0 passes with the vector 1 -1 0 (1 - 1 + 0 = 0) and is refused with 1 0 0, where
    // the sum is 1.
    if (given && v.first[0] * v.second[0] + v.first[1] * v.second[1] + v.first[2] * v.second[2] != 0) {
        tell("Face and vector must satisfy  hu + kv + lw = 0");
        return false;
    }
    kept_alignment = v;
    bc.align_kind = v.kind;
    if (!given) {
        align_default_partner(p, q);
        // Keeps the calculated partner in place of the typed one, so that the next opening shows
        // what was used.
        for (int i = 0; i < 3; ++i) kept_alignment.second[i] = static_cast<int>(q[i]);
    }
    align_crystals(v.kind, p, q);
    return true;
}

namespace {

// The layout, with the fields of the given widths.
void align_layout(Validialog& dialog, int first_width, int second_width) {
    const wxSize button = standard_button_size();
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(new wxStaticText(&dialog, id_align_blank, wxString(), wxDefaultPosition, wxSize(130, -1)), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->Add(new wxCheckBox(&dialog, id_align_replot, "Replot"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->Add(new wxButton(&dialog, id_dialog_help, "Help", wxDefaultPosition, button), 0, wxALL, 5);
    row1->Add(new wxButton(&dialog, id_dialog_cancel, "Cancel", wxDefaultPosition, button), 0, wxALL, 5);
    row1->Add(new wxButton(&dialog, id_dialog_ok, "OK", wxDefaultPosition, button), 0, wxALL, 5);
    column->Add(row1);

    auto triple = [&](wxBoxSizer* row, int label, const int* ids, int width) {
        auto* block = new wxBoxSizer(wxVERTICAL);
        block->Add(new wxStaticText(&dialog, label, wxString(), wxDefaultPosition, wxSize(160, -1)), 0, wxALL, 5);
        auto* fields = new wxBoxSizer(wxHORIZONTAL);
        for (int i = 0; i < 3; ++i)
            fields->Add(new wxTextCtrl(&dialog, ids[i], wxString(), wxDefaultPosition, wxSize(width, -1)), 0,
                        wxALL, 3);
        block->Add(fields);
        row->Add(block);
    };
    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    const wxString kinds[] = {"Face", "Vector"};
    row2->Add(new wxRadioBox(&dialog, id_align_kind, "Align on:", wxDefaultPosition, wxDefaultSize, 2, kinds, 1,
                             wxRA_SPECIFY_COLS),
              0, wxALL, 5);
    triple(row2, id_first_label, ids_first, first_width);
    column->Add(row2);

    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    // The box is created with the face texts because they are the longer ones ("vector" against
    // "face"); the window is fitted once, and the later change of labels then has room.
    const AlignTexts wide = align_texts(0);
    const wxString partners[] = {wide.given, wide.by_default};
    row3->Add(new wxRadioBox(&dialog, id_partner, "-", wxDefaultPosition, wxDefaultSize, 2, partners, 1,
                             wxRA_SPECIFY_COLS),
              0, wxALL, 5);
    triple(row3, id_second_label, ids_second, second_width);
    column->Add(row3);

    column->Add(new wxStaticText(&dialog, id_align_note, "For valid face and vector, hu + kv +lw = 0"), 0, wxALL, 5);
    dialog.SetSizer(column);
    column->Fit(&dialog);
    column->SetSizeHints(&dialog);
}

// Labels of the current alignment kind.
void align_settext(Validialog& dialog, int kind) {
    const AlignTexts t = align_texts(kind);
    dialog.SetDlgItemText(id_first_label, t.first);
    dialog.SetDlgItemText(id_second_label, t.second);
    // The partner box has no stored pointer and is found by its id; its items are renamed in
    // place, which keeps the selection.
    if (auto* partner = wxDynamicCast(dialog.FindWindow(id_partner), wxRadioBox)) {
        partner->SetString(0, t.given);
        partner->SetString(1, t.by_default);
    }
}

}  // namespace

template <class Values>
bool AlignWindow<Values>::dodialog(wxWindow* parent) {
    using Component = std::remove_extent_t<decltype(Values::first)>;
    // The order matters: the controls are created before they are bound, and the values are loaded
    // before TransferDataToWindow shows them.
    if (!initvalidialog(parent, this, fields.title, fields.help)) return false;
    Bind(wxEVT_RADIOBOX, &AlignWindow::OnClickedRadio1, this, id_align_kind);
    align_layout(*this, fields.first_width, fields.second_width);
    values = fields.load();
    DDX_Check(id_align_replot, values.replot);
    // Component is the element type of the triple, so the same line binds integer and real fields;
    // with the range check off, the zero limits supply only the type.
    for (int i = 0; i < 3; ++i) DDX_Text(ids_first[i], values.first[i], false, Component{}, Component{});
    for (int i = 0; i < 3; ++i) DDX_Text(ids_second[i], values.second[i], false, Component{}, Component{});
    DDX_Radio(id_align_kind, values.kind);
    DDX_Radio(id_partner, values.partner);
    TransferDataToWindow();
    SetDlgItemText(id_align_blank, "");
    settext();
    // A refused store shows the dialog again with the typed values. The result tells whether to
    // replot, so false means either Cancel or OK with Replot not ticked.
    for (;;) {
        if (MyShowModal() != id_dialog_ok) return false;
        if (fields.store(values)) return values.replot;
    }
}

template <class Values>
void AlignWindow<Values>::settext() {
    align_settext(*this, bc.align_kind);
}

template <class Values>
void AlignWindow<Values>::OnClickedRadio1(wxCommandEvent& WXUNUSED(event)) {
    // The clicked kind is first read from the window and put into bc.align_kind, since settext
    // takes its labels from there and not from values.
    TransferDataFromWindow();
    bc.align_kind = values.kind;
    settext();
    Refresh(true);
}

// The member bodies are in this source file, so each value type needs its instantiation here;
// without it, other sources would not link.
template class AlignWindow<AlignValues>;
template class AlignWindow<QalignValues>;

// The widths 54 and 42 are for the first and the second triple of fields.
Calign::Calign()
    : AlignWindow<AlignValues>({"Align Face or Vector", "STR_ROTATE_ALIGN", 54, 42, align_load, align_store}) {}
