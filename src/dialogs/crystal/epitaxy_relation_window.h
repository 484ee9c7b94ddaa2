// The window shared by the two relation editors ("Epitaxial Relations" and its Cartesian twin):
// the relation of the current guest, its distance and shifts, and the ways to its title and axes,
// symmetry and forms and to rescaling its forms.
#pragma once

#include "dialogs/base/validialog.h"
#include "epitaxy_records.h"

class wxSizer;

class EpiRelationWindow : public Validialog {
public:
    explicit EpiRelationWindow(bool cartesian) : cartesian(cartesian), values(cartesian) {}

    // The information lines: crystal number, distance hint, title, symmetry, number of forms.
    void OnInitDialog();
    void OnClickedButOK(wxCommandEvent& event);
    void OnClickedRadio1(wxCommandEvent& event);
    void OnClickedButforms(wxCommandEvent& event);
    void OnClickedButrevtit(wxCommandEvent& event);
    void OnClickedButrevsym(wxCommandEvent& event);
    void OnClickedButresc(wxCommandEvent& event);

    const EpiRelationValues& members() const { return values; }

protected:
    // Edit the relation of cur_crystal; true on OK (the relation stored).
    bool run(wxWindow* parent, const char* caption, const char* help_key);

private:
    void wxDesignerfunc();
    wxSizer* head_rows();
    wxSizer* relation_grid();
    void add_placement_rows(wxSizer* column);
    void add_crystal_boxes(wxSizer* column);
    void bind_fields();
    // The fields into the members without the validators' checks.
    void read_fields();

    bool cartesian;
    EpiRelationValues values;

    wxDECLARE_EVENT_TABLE();
};
