// The Z-matrix molecule builder's data and geometry: the table of rows (each atom placed by a bond
// length, a bond angle and a dihedral angle to earlier atoms), its conversion to Cartesian
// positions placed by an orientation, the editing commands, the screen rows of its dialog, the
// .zmt file and the listing of the converted positions.
#pragma once

#include <string>
#include <vector>

// One row of the table; atom numbers are 1-based.
struct ZmatRow {
    char label[8];  // at most 6 characters
    int type;
    int angle_atom;
    int bond_atom;
    int dihedral_atom;
    double distance;
    double angle;     // degrees
    double dihedral;  // degrees
};

// One converted position.
struct ZmatPosition {
    double x, y, z;
    int type;
    char label[8];
};

// The table (capacity nzzmat, grown by nzzmatinc rows), its rows in use and their positions.
extern std::vector<ZmatRow> zmatrow;
extern std::vector<ZmatPosition> zinat;
extern int nzmatat;
extern int nzzmat;
constexpr int nzzmatinc = 20;
// Orientation: the position of atom 1, the first-bond vector, the plane normal.
extern double posmatrix[3][3];

// The default orientation: at the origin, first bond along x, plane normal -z.
void zmat_default_orientation(double orientation[3][3]);

// Grow both arrays by nzzmatinc rows, keeping their contents; false after a message.
bool zmat_grow();
// Make room for at least rows rows (the arrays made anew, the table emptied).
bool zmat_reserve_new(int rows);

// Check the first-bond vector and the plane normal: a vector of length 0 becomes the default, a
// normal that is not perpendicular to the vector is reset (with the warning); both become unit
// vectors. True when the normal was reset.
bool zmat_check_orientation(double orientation[3][3]);

// Convert the table into zinat, placed by posmatrix; 0 (after a message) when a row names atoms
// that are not earlier rows or that fix no direction.
int zmat2xyz();

// Editing commands on table row k (0-based).
bool zmat_insert(int k);  // an "XX" row at k, or after the last row
bool zmat_delete(int k);
bool zmat_move_up(int k);
bool zmat_move_down(int k);
void zmat_clear();

// The dialog's screen: ten rows of eight entries from the first shown table row, and the
// orientation.
constexpr int zmat_screen_rows = 10;
struct ZmatScreen {
    int first = 0;     // first table row shown
    int selected = 0;  // selected screen row
    double orientation[3][3] = {};
    // label, type, bond atom, distance, angle atom, angle, dihedral atom, dihedral
    std::string cells[zmat_screen_rows][8];
};
// Table and posmatrix -> screen.
void zmat_setvals(ZmatScreen& screen);
// Screen -> posmatrix and table; true when the plane normal was reset (the screen then shows the
// corrected orientation). False rows: a row whose label, type and bond-atom entries are all empty
// is passed over.
bool zmat_getvals(ZmatScreen& screen);

// The .zmt file: one line per row and the orientation block.
bool zmat_write_file(const std::string& path);
// Read a .zmt file into the table and posmatrix; false (table unchanged) when it cannot be opened.
bool zmat_read_file(const std::string& path);
// The listing of the table and the converted positions.
bool zmat_write_listing(const std::string& path);
