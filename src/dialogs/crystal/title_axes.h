// "Title - Axes": the current crystal's title, crystal system and unit cell. The system hides the
// cell parameters it fixes, and OK forces them to their values (equal edges, right angles, 120).
#pragma once

#include <array>
#include <string>

#include <wx/string.h>

#include "dialogs/base/validialog.h"

// Index of the crystal-system choice: 0 unit Cartesian, 1 triclinic, 2 monoclinic,
// 3 orthorhombic, 4 trigonal rhombohedral, 5 trigonal hexagonal, 6 tetragonal, 7 hexagonal,
// 8 cubic.
int system_index_of(int xtl_system, int rhombohedral);

// Which of a, b, c, alpha, beta, gamma the choice leaves free (shown).
std::array<bool, 6> free_cell_parameters(int index, int monoclinic_setting);

// The values a choice fixes, set in cell (a, b, c, alpha, beta, gamma); the others are left.
void force_cell_of_choice(int index, int monoclinic_setting, double cell[6]);

struct TitleAxesValues {
    wxString title;
    double a = 0.0, b = 0.0, c = 0.0;
    double alpha = 0.0, beta = 0.0, gamma = 0.0;
    int system_index = 0;
    int opened_index = -1;        // the choice the dialog opened with
    int monoclinic_setting = 0;   // the free angle shown for "monoclinic"
};

// In Cartesian mode, a crystal whose axes are not unit Cartesian is offered the unit Cartesian
// cell before the dialog opens ("Axes should be unit Cartesian for QKALDEX mode - ...").
void titleaxes_offer_cartesian();

// The current crystal's title, cell and system choice; a crystal without a system starts on
// "triclinic" in the standard mode. A monoclinic crystal shows the free angle of its cell.
TitleAxesValues titleaxes_load();

// OK: title (cut to 63 characters, line breaks become blanks) and cell of the current crystal;
// in Cartesian mode a choice other than "unit Cartesian" is questioned again; then the system and
// the values it forces. In the standard mode, a stored cell that did not fit the system it keeps
// is told which of its values the system changed.
void titleaxes_store(TitleAxesValues values);

// Why OK cannot store the values (empty when it can): the cell it would store, the typed values
// with those the choice forces, is no cell.
std::string titleaxes_refusal(const TitleAxesValues& values);

class CTitleAxes : public Validialog {
public:
    // Runs the dialog for cur_crystal; true when it was closed with OK.
    bool dodialog(wxWindow* parent);

    // OK with a cell that is no cell is refused, saying why; the dialog stays open.
    bool Validate() override;

    // Show the cell fields the current choice leaves free, hide the others.
    void setcell();
    void OnSelchangeCombo1(wxCommandEvent& event);

private:
    void wxDesignerfunc();

    TitleAxesValues values;

    wxDECLARE_EVENT_TABLE();
};
