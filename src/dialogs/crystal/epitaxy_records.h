// The epitaxial guests of the main crystal: the list lines, the relation editors' members with
// their check, and the list commands Add, Duplicate, Delete and Rescale as plain code.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

// The relation of one guest while an editor shows it. Vectors: 0 host face, 1 guest face,
// 2 host vector, 3 guest vector.
struct EpiRelationValues {
    explicit EpiRelationValues(bool cartesian) : cartesian(cartesian) {}

    bool cartesian;
    int hkl[4][3] = {};
    double q[4][3] = {};
    double distance = 0.0;
    int relation_type = 1;  // 0 contact, 1 interpenetration
    double trans_parallel = 0.0;
    double trans_perpendicular = 0.0;
    double distance_factor = 1.0;

    // Guest k into the members; a type never set (0) becomes 2 in the model.
    void load(int k);
    // The OK check: each failing test shows its message (zero vectors, vectors outside their
    // faces, a contact distance of 0 or less); true when all pass. Writes nothing.
    bool check() const;
    // The members into guest k (Cartesian vectors with unit length, the translation flag).
    void store(int k) const;
};

// Opening the list: with twins present, asks to delete them; false for No.
bool epitaxy_may_open();
// The list rows: the main crystal, then one per guest.
std::vector<std::string> epitaxy_lines(bool cartesian);
// The row to select after a refill (list_selection adjusted), or -1 for an empty list.
int epitaxy_selection(int rows);

// Whether the list can take no more crystal: the crystal capacity, and in Cartesian mode the
// crystals with room for symmetry matrices. A full list has shown its capacity warning.
bool epitaxy_list_full();
// Add: a new guest with a unit cell, no forms and growth times 0..1 becomes the current crystal;
// its number, or 0 after the capacity warning.
int epitaxy_add();
// After the relation editor of an added guest: Cancel drops it with any forms it was given; the
// epitaxy state follows.
void epitaxy_add_done(bool ok);
// Duplicate the crystal of the row (question first) as a new current guest: the crystal as
// copy_crystal copies it, placed on the host's (1 0 0) with a shift of 1.0 (in Cartesian mode the
// same relation as real vectors); its number, or 0 when refused (a full list, the form capacity)
// or cancelled.
int epitaxy_duplicate(int row);
// Delete the guest of the row (question first): its forms leave the form list and later guests
// move down (move_crystal); the last guest gone turns epitaxy off. True when deleted.
bool epitaxy_delete(int row);
// Rescale: multiply the central distances of the current crystal's forms by the factor typed
// (question first); a text that holds no number, a factor of 0 or less, or one that ScaleChange
// refuses for a distance, is refused with a message and changes nothing. The question shows the
// factor as typed.
bool epitaxy_rescale(const wxString& typed);
// After a guest was read from a file as crystal ncrystal: growth times and the current crystal.
void epitaxy_read_done();
