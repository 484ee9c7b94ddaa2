/*
 * Lets the user edit a z-matrix through a ten-row window onto a longer table, and shows the atom
 * positions computed from it. Data moves between three places: the controls, the screen_ copy, and
 * the table kept by the zmat functions. Commands that change or use the table first call getvals
 * to bring typed text into it, then act, then call show_table to refill the controls. The current
 * atom is screen_.first plus screen_.selected, both counted from zero, so scrolling and moving
 * adjust the two together. The listing window is separate from the dialog and is reused while it
 * stays open.
 */
#include "czmatrix.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "dialogs/base/dialog_utils.h"
#include "dialogs/base/filechooser.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "dialogs/base/text_frame.h"

// The flag, not the pointer, tells whether the results window still exists: its address is handed
// to the TextFrame, while nothing here clears g_zmattxtfrm.
bool g_zmattxtopn = false;
TextFrame* g_zmattxtfrm = nullptr;

namespace {

enum : int {
    id_orientation_first = 10110,  // 10110..10118
    id_replace = 10119,
    id_czmatrix_read = 10120,
    id_write = 10121,
    id_done = 10122,
    id_write_c = 10123,
    id_czmatrix_show = 10124,
    id_spin = 10125,
    id_czmatrix_down = 10126,
    id_insert = 10127,
    id_czmatrix_add = 10128,
    id_clear = 10129,
    id_up = 10130,
    id_czmatrix_delete = 10131,
    id_number_first = 10132,  // 10132..10141
    id_czmatrix_defaults = 18558,
};

// The listing of the converted positions: a private file of this run in the temporary folder.
std::string listing_path() {
    // The name is made once and then reused, so each Show overwrites the same file. After a
    // failure path stays empty, and the next call tries again.
    static std::string path;
    if (!path.empty()) return path;
    std::string pattern = std::string(wxFileName::GetTempDir().utf8_str()) + "/kaldex-ZMAT-XXXXXX";
    // mkstemp replaces the six X characters in place, which is why pattern is a modifiable string,
    // and creates the file. Only the name is needed, so the descriptor is closed.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return std::string();
    close(fd);
    path = pattern;
    return path;
}

bool ok_answer(const char* text) { return kaldex::ask(text, "", wxOK | wxCANCEL) == wxOK; }

}  // namespace

// The buttons with the ids id_dialog_cancel and id_dialog_help have no entry here and are left to
// the base class.
wxBEGIN_EVENT_TABLE(Czmatrix, Validialog)
    EVT_SPIN_UP(id_spin, Czmatrix::onspinup)
    EVT_SPIN_DOWN(id_spin, Czmatrix::onspindown)
    EVT_BUTTON(id_up, Czmatrix::onbutup)
    EVT_BUTTON(id_czmatrix_down, Czmatrix::onbutdown)
    EVT_BUTTON(id_insert, Czmatrix::onbutinsert)
    EVT_BUTTON(id_czmatrix_delete, Czmatrix::onbutdelete)
    EVT_BUTTON(id_replace, Czmatrix::onbutreplace)
    EVT_BUTTON(id_czmatrix_read, Czmatrix::onbutread)
    EVT_BUTTON(id_write, Czmatrix::onbutwritez)
    EVT_BUTTON(id_done, Czmatrix::onbutdone)
    EVT_BUTTON(id_write_c, Czmatrix::onbutwritec)
    EVT_BUTTON(id_czmatrix_show, Czmatrix::onbutshow)
    EVT_BUTTON(id_czmatrix_add, Czmatrix::onbutadd)
    EVT_BUTTON(id_czmatrix_defaults, Czmatrix::onbutdef)
    EVT_BUTTON(id_clear, Czmatrix::onbutclear)
    EVT_COMMAND_RANGE(id_number_first, id_number_first + zmat_screen_rows - 1, wxEVT_CHECKBOX, Czmatrix::onbutnumber)
wxEND_EVENT_TABLE()

void Czmatrix::wxDesignerfunc(wxWindow* panel, bool call_fit, bool set_sizer) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Seven cells make a row, and the spacers fill the unused ones. The last row is Show, its
    // text, four spacers and Help, which is seven; adding or removing a button means adjusting the
    // spacers, or everything after it shifts.
    auto* buttons = new wxFlexGridSizer(7, 2, 4);
    const auto button = [&](int id, const char* label) {
        buttons->Add(new wxButton(panel, id, label, wxDefaultPosition, standard_button_size()), 0, wxALIGN_CENTER_VERTICAL);
    };
    const auto text = [&](const char* label) {
        buttons->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    };
    button(id_czmatrix_add, "Add");
    text("converted positions to the atom list");
    button(id_replace, "Replace");
    text("every atom record in the list");
    buttons->AddSpacer(10);
    // The button labelled Done carries the cancel id, so closing the dialog this way does not
    // count as OK.
    button(id_dialog_cancel, "Done");
    buttons->AddSpacer(10);
    button(id_czmatrix_read, "Read");
    text("z-matrix file");
    button(id_write, "Write");
    text("z-matrix file");
    for (int i = 0; i < 3; ++i) buttons->AddSpacer(10);
    button(id_czmatrix_show, "Show");
    text("results in window");
    for (int i = 0; i < 4; ++i) buttons->AddSpacer(10);
    button(id_dialog_help, "Help");
    column->Add(buttons, 0, wxALL, 5);

    column->Add(new wxStaticText(panel, wxID_ANY, "Orientation"), 0, wxLEFT | wxTOP, 5);
    auto* orientation = new wxFlexGridSizer(4, 2, 4);
    const char* labels[3] = {"Atom 1 position", "Vector from atom 1 to atom 2",
                             "Normal of the plane of atoms 1, 2 and 3   "};
    for (int r = 0; r < 3; ++r) {
        orientation->Add(new wxStaticText(panel, wxID_ANY, labels[r]), 0, wxALIGN_CENTER_VERTICAL);
        for (int c = 0; c < 3; ++c) {
            // Fields are numbered row by row: row 2, column 1 is index 7, which show_orientation
            // and getvals turn back into [7 / 3][7 % 3], that is [2][1].
            orientation_[3 * r + c] = new wxTextCtrl(panel, id_orientation_first + 3 * r + c, "", wxDefaultPosition,
                                                     wxSize(dlgtextwid(panel, "12.3456xx"), -1));
            orientation->Add(orientation_[3 * r + c], 0);
        }
    }
    auto* orientation_row = new wxBoxSizer(wxHORIZONTAL);
    orientation_row->Add(orientation, 0, wxALL, 5);
    orientation_row->Add(new wxButton(panel, id_czmatrix_defaults, "Defaults"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(orientation_row, 0);

    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    heading->Add(new wxStaticText(panel, wxID_ANY, "Z-Matrix"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    heading->Add(new wxButton(panel, id_clear, "Clear", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, 5);
    column->Add(heading, 0);
    auto* selection = new wxBoxSizer(wxHORIZONTAL);
    selection->Add(new wxStaticText(panel, wxID_ANY, "Selection:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    selection->Add(new wxButton(panel, id_up, " Move Up "), 0, wxALL, 2);
    selection->Add(new wxButton(panel, id_czmatrix_down, " Move Down "), 0, wxALL, 2);
    selection->Add(new wxButton(panel, id_insert, " Insert "), 0, wxALL, 2);
    selection->Add(new wxButton(panel, id_czmatrix_delete, " Delete "), 0, wxALL, 2);
    column->Add(selection, 0);

    auto* grid = new wxFlexGridSizer(9, 2, 2);
    const char* top[9] = {"", "", "", "Bond", "Bond", "Angle", "Angle", "Dihedral", "Dihedral"};
    const char* second[9] = {"No.", "Label", "Type", "Connect", "Distance", "Connect", "Angle", "Connect", "Angle"};
    for (const char* t : top) grid->Add(new wxStaticText(panel, wxID_ANY, t));
    for (const char* t : second) grid->Add(new wxStaticText(panel, wxID_ANY, t));
    // These widths follow the headings after "No.", and the same index runs through cells_: 0
    // label, 1 type, then pairs of connected atom and value for bond (2, 3), angle (4, 5) and
    // dihedral (6, 7).
    const int widths[8] = {dlgtextwid(panel, "WWWWWWxx"),  dlgtextwid(panel, "9999xx"), dlgtextwid(panel, "9999xx"),
                           dlgtextwid(panel, "12.3456xx"), dlgtextwid(panel, "9999xx"), dlgtextwid(panel, "12.3456xx"),
                           dlgtextwid(panel, "9999xx"),    dlgtextwid(panel, "12.3456xx")};
    for (int r = 0; r < zmat_screen_rows; ++r) {
        numbers_[r] = new wxCheckBox(panel, id_number_first + r, "999", wxDefaultPosition,
                                     wxSize(dlgtextwid(panel, "999xxx"), -1));
        grid->Add(numbers_[r], 0, wxALIGN_CENTER_VERTICAL);
        for (int c = 0; c < 8; ++c) {
            cells_[r][c] = new wxTextCtrl(panel, 10133 + r + c, "", wxDefaultPosition, wxSize(widths[c], -1));
            grid->Add(cells_[r][c], 0);
        }
    }
    auto* table = new wxBoxSizer(wxHORIZONTAL);
    table->Add(grid, 0, wxALL, 5);
    // The position of the spin button is not read; its up and down events move screen_.first
    // instead.
    auto* spin = new wxSpinButton(panel, id_spin, wxDefaultPosition, wxSize(-1, 80), wxSP_VERTICAL);
    spin->SetRange(0, 100);
    table->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(table, 0);

    // call_fit has an effect only together with set_sizer.
    if (set_sizer) {
        panel->SetSizer(column);
        if (call_fit) column->SetSizeHints(panel);
    }
}

bool Czmatrix::create(wxWindow* parent) {
    static bool first_opening = true;
    screen_.first = 0;
    screen_.selected = 0;
    // An empty capacity is grown before the window is built, so that setvals has rows to show.
    if (nzzmat == 0 && !zmat_grow()) return false;
    if (!initvalidialog(parent, this, "Construct Molecule from Z-matrix", "ZMATRIX")) return false;
    // The default orientation is set at the first successful opening only; later openings start
    // from what posmatrix holds by then.
    if (first_opening) zmat_default_orientation(posmatrix);
    first_opening = false;
    wxDesignerfunc(this, true, true);
    // Both calls write to controls, so they have to follow wxDesignerfunc.
    setvals();
    drawdialog();
    return true;
}

bool Czmatrix::dodialog(wxWindow* parent) {
    if (!create(parent)) return false;
    return MyShowModal() == id_dialog_ok;
}

void Czmatrix::show_orientation() {
    for (int i = 0; i < 9; ++i) {
        char text[32];
        // %g prints six significant digits, so 0.3333333333 appears as 0.333333, and getvals later
        // reads that text back.
        std::snprintf(text, sizeof text, "%g", screen_.orientation[i / 3][i % 3]);
        orientation_[i]->ChangeValue(text);
    }
}

void Czmatrix::setvals() {
    // The table fills screen_ first and the controls are filled from it. ChangeValue, unlike
    // SetValue, sends no text event. Anything typed since the last getvals is overwritten.
    zmat_setvals(screen_);
    show_orientation();
    for (int r = 0; r < zmat_screen_rows; ++r)
        for (int c = 0; c < 8; ++c) cells_[r][c]->ChangeValue(wxString::FromUTF8(screen_.cells[r][c]));
}

bool Czmatrix::getvals() {
    for (int i = 0; i < 9; ++i) {
        // An entry that is not a number keeps its value.
        double v = 0.0;
        if (orientation_[i]->GetValue().ToCDouble(&v)) screen_.orientation[i / 3][i % 3] = v;
    }
    for (int r = 0; r < zmat_screen_rows; ++r)
        for (int c = 0; c < 8; ++c) screen_.cells[r][c] = std::string(cells_[r][c]->GetValue().utf8_str());
    // When the plane normal was reset, the orientation fields still show the typed numbers, so
    // they are rewritten from screen_.
    const bool reset = zmat_getvals(screen_);
    if (reset) {
        show_orientation();
        drawdialog();
        Refresh();
    }
    return reset;
}

void Czmatrix::drawdialog() {
    for (int r = 0; r < zmat_screen_rows; ++r) {
        const int row = screen_.first + r + 1;
        numbers_[r]->SetLabel(wxString::Format("%d", row));
        // Exactly one box stays ticked, so the boxes act like radio buttons. SetValue sends no
        // checkbox event and therefore does not call onbutnumber again.
        numbers_[r]->SetValue(r == screen_.selected);
        // Row 1 has no atoms to connect to, row 2 no angle, row 3 no dihedral.
        const int shown = row == 1 ? 2 : row == 2 ? 4 : row == 3 ? 6 : 8;
        // Label and type are shown for every atom, hence the start at 2. The hidden columns depend
        // on the atom number, not the screen row: with first = 2 the top row is atom 3 and shows
        // cells 0 to 5, so each scroll has to set them anew.
        for (int c = 2; c < 8; ++c) cells_[r][c]->Show(c < shown);
    }
    Layout();
}

void Czmatrix::show_table() {
    setvals();
    drawdialog();
    Refresh();
}

void Czmatrix::onbutnumber(wxCommandEvent& event) {
    int r = event.GetId() - id_number_first;
    // A click below the last atom selects the last atom: with 3 atoms and first = 0, box index 6
    // becomes 2. An empty table gives -1, which the next line raises to 0. The cells are not
    // refilled, so typed text stays.
    if (r > nzmatat - screen_.first - 1) r = nzmatat - screen_.first - 1;
    screen_.selected = r < 0 ? 0 : r;
    drawdialog();
    Refresh();
}

void Czmatrix::scroll_down() {
    // The row about to appear has index first + zmat_screen_rows and must lie within the capacity
    // nzzmat. With ten rows, first = 10 and a capacity of 20, row 20 is needed and the table grows
    // first.
    if (screen_.first + zmat_screen_rows >= nzzmat && !zmat_grow()) return;
    ++screen_.first;
    // Going up one screen row keeps the same atom selected; from the top row the selection passes
    // to the next atom.
    if (screen_.selected > 0) --screen_.selected;
}

void Czmatrix::onspindown(wxSpinEvent&) {
    // Scrolling ends when the last atom is in the top row.
    if (screen_.first >= nzmatat - 1) return;
    getvals();
    scroll_down();
    show_table();
}

void Czmatrix::onspinup(wxSpinEvent&) {
    if (screen_.first < 1) return;
    // The typed text belongs to the rows at the old screen_.first, so it must be read before first
    // changes.
    getvals();
    --screen_.first;
    if (screen_.selected < zmat_screen_rows - 1) ++screen_.selected;
    show_table();
}

void Czmatrix::onbutup(wxCommandEvent&) {
    getvals();
    const int k = current_row();
    // The selection follows the moved atom, and from the top screen row the view scrolls instead.
    // At row 0 of the table, first stays non-negative only if zmat_move_up returns false.
    if (zmat_move_up(k)) {
        if (screen_.selected > 0) --screen_.selected;
        else --screen_.first;
    }
    show_table();
}

void Czmatrix::onbutdown(wxCommandEvent&) {
    getvals();
    const int k = current_row();
    if (zmat_move_down(k)) {
        // On the bottom row scroll_down also lowers selected, which the second step makes up for.
        // With ten rows, first 0 and selected 9 become first 1 and selected 9, so the current row
        // goes from 9 to 10.
        if (screen_.selected < zmat_screen_rows - 1) ++screen_.selected;
        else scroll_down(), ++screen_.selected;
    }
    show_table();
}

void Czmatrix::onbutinsert(wxCommandEvent&) {
    // Room for one more atom is secured before anything is changed; if the table cannot grow, the
    // command ends with the screen as it was.
    if (nzmatat >= nzzmat && !zmat_grow()) return;
    getvals();
    zmat_insert(current_row());
    show_table();
}

void Czmatrix::onbutdelete(wxCommandEvent&) {
    getvals();
    const int k = current_row();
    char question[64];
    // Rows count from 0 in the table but from 1 on the screen, so the question names k + 1.
    std::snprintf(question, sizeof question, "Delete atom number %d?", k + 1);
    if (ok_answer(question)) zmat_delete(k);
    show_table();
}

void Czmatrix::onbutclear(wxCommandEvent&) {
    // Both questions must be answered with OK. The typed text is not read first, since the whole
    // table is about to be emptied.
    if (!ok_answer("Delete ALL Z-matrix elements?")) return;
    if (!ok_answer("Are you absolutely sure you want to delete ALL Z-matrix elements?")) return;
    zmat_clear();
    screen_.selected = 0;
    show_table();
}

void Czmatrix::onbutdef(wxCommandEvent&) {
    // Only screen_ and the nine orientation fields change here, so typed text in the cells
    // survives. The defaults are passed on at the next getvals.
    zmat_default_orientation(screen_.orientation);
    show_orientation();
}

void Czmatrix::onbutread(wxCommandEvent&) {
    char name[256] = {};
    if (getfilename(choose_to_open, "Read a Z-Matrix File", "zmt", "Z-Matrix files", name, sizeof name)) zmat_read_file(name);
    // The view returns to the first atom and is refilled from the table even when the file chooser
    // was cancelled.
    screen_.first = 0;
    screen_.selected = 0;
    show_table();
}

void Czmatrix::onbutwritez(wxCommandEvent&) {
    // Without this the file would lack whatever was typed since the last command.
    getvals();
    char name[256] = {};
    if (getfilename(choose_to_write, "Write a Z-Matrix File", "zmt", "Z-Matrix files", name, sizeof name)) zmat_write_file(name);
}

void Czmatrix::onbutshow(wxCommandEvent&) {
    getvals();
    // With no converted positions there is nothing to list, and an open results window keeps its
    // old text.
    if (zmat2xyz() == 0) return;
    const std::string path = listing_path();
    if (path.empty() || !zmat_write_listing(path)) {
        kaldex::ask("Error opening ZMAT.ZTD file", "Error", wxOK | wxCENTRE);
        return;
    }
    // The listing has just been rewritten under the same name, so an open window only needs to
    // read it again.
    if (g_zmattxtopn && g_zmattxtfrm != nullptr) {
        g_zmattxtfrm->readnewfile(wxString::FromUTF8(path));
        return;
    }
    _winpos& place = wxgen.zmatrix_text_window_pos;
    // The parent is the dialog's own parent, because a child of the dialog would be destroyed with
    // it. The frame also receives the addresses of the stored position and size.
    g_zmattxtfrm = new TextFrame({&place.x, &place.y, &place.width, &place.height}, &g_zmattxtopn,
                                 wxString::FromUTF8(path), GetParent(), wxID_ANY,
                                 "Z-matrix and converted atom positions (ZMAT.ztd)");
    g_zmattxtfrm->Show(true);
}
