/*
 * Runs the list of input forms and scales the crystal by a factor. Cformlist builds its controls,
 * binds the factor and the check box, and leaves the list and its buttons to the base window,
 * which calls edit to open the form editor. The Multiply button reads the factor, passes it to
 * multiply_forms and refills the list. Scaling works directly on the shared bc and wxgen data, so
 * undoing it on Cancel depends on the snapshot taken for the list. multiply_forms first gathers
 * the values to change, and changes them only when none is refused.
 */
#include "form_list.h"

#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/dialog_utils.h"
#include "dialogs/base/validators.h"
#include "form_editor.h"
#include "form_editor_cartesian.h"
#include "model/blocks.h"
#include "model/formlist.h"
#include "model/user_seam.h"

namespace {

constexpr int id_form_list_crystal = 6017;
constexpr int id_form_list_header = 6018;
constexpr int id_form_list_list = 6024;
constexpr int id_form_list_revise = 6025;
constexpr int id_form_list_delete = 6026;
constexpr int id_form_list_add = 6027;
constexpr int id_factor_label = 6028;
constexpr int id_form_list_factor = 6029;
constexpr int id_multiply = 6030;
constexpr int id_form_list_all = 6031;

}  // namespace

// Works in two passes: change collects each value with the name to use in a message, then the
// factor is tested against all of them before apply touches any. A value added here must therefore
// go through change too, or it could be scaled although the whole operation is refused.
bool multiply_forms(double factor, bool all) {
    // Written as a negated comparison so that a factor that is not a number is refused as well; a
    // plain test for factor <= 0 would let it through.
    if (!(factor > 0.0)) {
        kaldex::ask("The factor must be greater than zero", "Message", wxOK);
        return false;
    }
    // bc.nform counts the forms of all crystals in the shared list, so the loop below covers the
    // epitaxial crystals too. The limit keeps it inside the arrays, whose forms count from 1.
    const int nform = bc.nform < cap_forms ? bc.nform : cap_forms;
    ScaleChange change;
    for (int n = 1; n <= nform; ++n) change.multiply(bc.form_dist[n], "central distance", " of " + form_name(n));
    if (all) {
        // Settings the crystal does not use now follow it as far as their bounds let them.
        const bool striated = bc.nstriations > 0;
        change.multiply_setting(bc.striation_max_interval, striated, "largest striation interval");
        change.multiply_setting(bc.striation_max_length, striated, "largest striation length");
        // Starts at 2 because crystal 1 is the main crystal, on which the others are placed. The
        // second test keeps k within the arrays should ncrystal be larger than they are.
        if (bc.epitaxy_state != step_off) {
            for (int k = 2; k <= bc.ncrystal && k <= cap_crystals; ++k) {
                const std::string of = " of crystal " + std::to_string(k);
                change.multiply(bc.epi_dist[k], "epitaxial distance", of);
                change.multiply(bc.epi_translation_par[k], "parallel translation", of);
                change.multiply(bc.epi_translation_perp[k], "perpendicular translation", of);
            }
        }
        // The scales go the opposite way so that the drawing keeps its size: with factor 2, a
        // distance of 3 becomes 6 and a fixed scale of 10 becomes 5, and the product stays 30.
        // Without a fixed scale mode they count as settings not in use.
        const bool fixed = wxgen.scale_mode == scale_mode_fixed;
        change.divide_setting(wxgen.fixed_scale_screen, fixed, "fixed screen scale");
        change.divide_setting(wxgen.fixed_scale_print, fixed, "fixed printer scale");
        change.divide_setting(wxgen.fixed_scale_pen, fixed, "fixed pen plotter scale");
        change.multiply(bc.section_height, "section height");
        change.multiply_setting(wxgen.persp_distance, wxgen.persp_on != 0, "perspective distance");
        change.multiply(wxgen.axes_disp_h, "horizontal displacement of the axes");
        change.multiply(wxgen.axes_disp_v, "vertical displacement of the axes");
        change.multiply(bc.axes_displacement_ff, "displacement of the axes");
        // The displacements count as in use only with manual centering.
        const bool placed = wxgen.centering_mode == centering_manual;
        change.multiply_setting(wxgen.disp_h, placed, "horizontal displacement");
        change.multiply_setting(wxgen.disp_v, placed, "vertical displacement");
        change.multiply(bc.label_offset_up, "upward label offset");
        change.multiply(bc.label_offset_right, "rightward label offset");
        change.multiply_setting(bc.threed_cylinder_radius, bc.threed_edges_cylinders != 0, "3D edge cylinder radius");
        const bool symmetry = bc.symmetry_shown != 0;
        change.multiply_setting(bc.sym3d_mirror_thickness, symmetry, "3D mirror thickness");
        change.multiply_setting(bc.sym3d_symbol_size, symmetry, "3D symbol size");
        // The arrays count from 0 but the forms from 1. The message counts both from 1, so j = 0
        // and n = 3 is named as growth value 1 of form 3.
        for (int j = 0; j < cap_growth_arrays; ++j)
            for (int n = 1; n <= nform; ++n)
                change.multiply(bc.growth_data[j][n], "growth value " + std::to_string(j + 1), " of " + form_name(n));
        // Visits every crystal slot, not just those in use, so that the times of a crystal added
        // later are on the same scale. With epitaxy on and three crystals, slots 1 to 3 count as
        // in use and the rest as unused settings; with epitaxy off only slot 1 is in use.
        for (int k = 1; k <= cap_crystals; ++k) {
            const bool grows = k == 1 || (bc.epitaxy_state != step_off && k <= bc.ncrystal);
            change.multiply_setting(bc.epi_start_time[k], grows, "start time", " of crystal " + std::to_string(k));
            change.multiply_setting(bc.epi_end_time[k], grows, "end time", " of crystal " + std::to_string(k));
        }
    }
    // An empty text means that no value refuses the factor. Returning before apply keeps the
    // operation all or nothing.
    const std::string refusal = change.refusal(factor, "factor", "multiplied");
    if (!refusal.empty()) {
        kaldex::ask(refusal, "Message", wxOK);
        return false;
    }
    change.apply(factor);
    return true;
}

wxBEGIN_EVENT_TABLE(Cformlist, RecordListWindow)
    EVT_BUTTON(id_multiply, Cformlist::OnButmult)
wxEND_EVENT_TABLE()

Cformlist::Cformlist() : RecordListWindow(forms, false), forms(bc.cartesian_mode != 0) {}

void Cformlist::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    const bool guest = bc.cur_crystal >= 2;
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, id_form_list_crystal, crystal_label(bc.cur_crystal)), 0, wxALL, 5);
    auto* scale = new wxStaticBoxSizer(wxVERTICAL, this, "Scale central distances");
    auto* scale_row = new wxBoxSizer(wxHORIZONTAL);
    auto* multiply = new wxButton(this, id_multiply, "Multiply");
    auto* label = new wxStaticText(this, id_factor_label, "central distances by factor:");
    scale_row->Add(multiply, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    scale_row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    scale_row->Add(new wxTextCtrl(this, id_form_list_factor, wxString(), wxDefaultPosition, wxSize(70, -1)), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    scale->Add(scale_row, 0, wxALL, 0);
    auto* all = new wxCheckBox(this, id_form_list_all, "Multiply all parameters by factor");
    scale->Add(all, 0, wxALL, 5);
    left->Add(scale, 0, wxALL, 5);
    top->Add(left, 0, wxALL, 0);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (auto [id, text] : {std::pair{id_dialog_ok, "OK"}, std::pair{id_dialog_cancel, "Cancel"},
                            std::pair{id_dialog_help, "Help"}})
        buttons->Add(new wxButton(this, id, text, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    top->Add(buttons, 0, wxALL, 5);
    column->Add(top, 0, wxALL, 0);

    // The headings are spaced to match the columns that FormRecords::line writes in each mode; a
    // changed format there needs a changed heading here.
    const char* header = bc.cartesian_mode != 0 ? "  No.            Indices         Cent. dist. d-spacing"
                                                : "  No.         Indices        Cent. dist.  d-spacing";
    column->Add(dolistbox(this, id_form_list_header, id_form_list_list, header, 180), 0, wxALIGN_CENTER_HORIZONTAL, 0);
    auto* record_buttons = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, text] : {std::pair{id_form_list_revise, "Revise"}, std::pair{id_form_list_delete, "Delete"}, std::pair{id_form_list_add, "Add"}})
        record_buttons->Add(new wxButton(this, id, text, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    column->Add(record_buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    multiply->Show(!guest);
    label->Show(!guest);
    all->Show(!guest);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Cformlist::setup() { fill_list(); }

// The result is not needed: the editor itself removes a newly appended form on Cancel.
void Cformlist::edit(int n, int isnew) { edit_form(n, isnew, this); }

void Cformlist::OnButmult(wxCommandEvent& WXUNUSED(event)) {
    if (!TransferDataFromWindow()) {
        // The factor holds no number: said with its text, and nothing is multiplied.
        const auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(id_form_list_factor));
        if (!field || !kaldex::number_in_field(field->GetValue(), "Factor", factor, "Message")) return;
    }
    // The members are used rather than the controls, so the transfer above has to come first. Each
    // click scales the current values again: factor 2 clicked twice gives four times the
    // distances.
    multiply_forms(factor, all_parameters);
    // The rows are stored text that includes the distances, so they must be written anew after
    // scaling.
    fill_list();
    Refresh();
}

// The order matters: the controls must exist before the factor and check box can be bound to them
// and before attach_list is given their ids, and run_list comes last because it runs the finished
// window.
bool Cformlist::dodialog(wxWindow* parent) {
    // Reset at each opening, so that a factor from an earlier use is not applied by a stray click
    // on Multiply; 1.0 leaves the values as they are.
    factor = 1.0;
    all_parameters = false;
    if (!initvalidialog(parent, this, "Forms List", "STR_INPUT1_BNDFORMS")) return false;
    wxDesignerfunc();
    DDX_Text(id_form_list_factor, factor, false, 0.0, 0.0);
    DDX_Check(id_form_list_all, all_parameters);
    // The list's snapshot holds the view settings that Multiply scales too: Cancel puts them back.
    attach_list({id_form_list_list, id_form_list_revise, id_form_list_delete, id_form_list_add});
    return run_list();
}
