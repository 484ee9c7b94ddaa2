#include "cartesian_align_dialog.h"

#include <cmath>

#include "align_dialog.h"
#include "model/blocks.h"
#include "model/user_seam.h"

namespace {

constexpr int id_blank = 6017;
constexpr int id_replot = 6070;
constexpr int id_kind = 6092;
constexpr int ids_first[3] = {6135, 6136, 6137};
constexpr int id_partner = 6106;
constexpr int ids_second[3] = {6132, 6133, 6134};

QalignValues kept;

void unit(double t[3]) {
    const double len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    if (len > 0)
        for (int i = 0; i < 3; ++i) t[i] /= len;
}

}  // namespace

QalignValues qalign_load() {
    QalignValues v = kept;
    v.replot = true;
    v.kind = bc.align_kind == 1 ? 1 : 0;
    v.partner = 0;
    return v;
}

bool qalign_store(const QalignValues& v) {
    double p[3], q[3];
    for (int i = 0; i < 3; ++i) p[i] = v.first[i], q[i] = v.second[i];
    const bool given = v.partner == 0;
    if ((p[0] == 0 && p[1] == 0 && p[2] == 0) || (given && q[0] == 0 && q[1] == 0 && q[2] == 0)) {
        kaldex::ask("All indices cannot be zero", "Message", wxOK);
        return false;
    }
    unit(p);
    if (given) {
        unit(q);
        if (std::fabs(p[0] * q[0] + p[1] * q[1] + p[2] * q[2]) > wxgen.eq_tolerance) {
            kaldex::ask("Face and vector must satisfy  hu + kv + lw = 0", "Message", wxOK);
            return false;
        }
    } else {
        align_default_partner(p, q);
    }
    for (int i = 0; i < 3; ++i) kept.first[i] = p[i], kept.second[i] = q[i];
    kept.kind = v.kind;
    bc.align_kind = v.kind;
    align_crystals(v.kind, p, q);
    return true;
}

wxBEGIN_EVENT_TABLE(Qalign, Validialog)
    EVT_RADIOBOX(id_kind, Qalign::OnClickedRadio1)
wxEND_EVENT_TABLE()

void Qalign::settext() { align_settext(*this, bc.align_kind); }

bool Qalign::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Align Cartesian Face or Vector", "STR_ROTATE_ALIGNCART")) return false;
    align_layout(*this, 100, 100);
    values = qalign_load();
    DDX_Check(0, id_replot, values.replot);
    for (int i = 0; i < 3; ++i) DDX_Text(0, ids_first[i], values.first[i], false, 0.0, 0.0);
    for (int i = 0; i < 3; ++i) DDX_Text(0, ids_second[i], values.second[i], false, 0.0, 0.0);
    DDX_Radio(0, id_kind, values.kind);
    DDX_Radio(0, id_partner, values.partner);
    TransferDataToWindow();
    SetDlgItemText(id_blank, "");
    settext();
    for (;;) {
        if (MyShowModal() != id_dialog_ok) return false;
        if (qalign_store(values)) return values.replot;
    }
}

void Qalign::OnClickedRadio1(wxCommandEvent& WXUNUSED(event)) {
    TransferDataFromWindow();
    bc.align_kind = values.kind;
    settext();
    Refresh(true);
}
