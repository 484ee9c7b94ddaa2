/*
 * Edits sixteen palette colours through three copies of the numbers. cpalet_load fills working
 * from the palette that bc.palette_select picks, dodialog copies it to fields, and validators move
 * values between fields and the text controls. On OK the values go back through setvals and
 * cpalet_store. Reading a file changes working and then fields, while Defaults resets bc first and
 * reloads from it. OnPaint draws the swatches from fields, and repaint_switch holds back swatch
 * updates while code fills the controls.
 */
#include "palette_dialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>

#include "datafiles/default_palette.h"
#include "datafiles/palette_file.h"
#include "dialogs/base/choosers.h"
#include "dialogs/base/filechooser.h"
#include "drawing/colour_gui.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "model/user_seam.h"
#include "dialogs/base/dialog_utils.h"

namespace {

constexpr int id_palette_title = 6200;
constexpr int id_palette_read = 6201;
constexpr int id_save = 6202;
constexpr int id_palette_defaults = 6273;
constexpr int id_palette_label = 9157;
constexpr int id_row_number = 6001;

// Per row: red, green and blue fields, swatch, Select button.
constexpr int row_ids[16][5] = {
    {6272, 6203, 6204, 6017, 6205}, {6206, 6207, 6208, 6018, 6209}, {6210, 6211, 6212, 6020, 6213},
    {6214, 6215, 6216, 6038, 6217}, {6218, 6219, 6220, 6055, 6221}, {6222, 6223, 6224, 6056, 6226},
    {6227, 6228, 6229, 6057, 6230}, {6231, 6232, 6233, 6058, 6234}, {6235, 6236, 6237, 6238, 6239},
    {6240, 6241, 6242, 6028, 6243}, {6244, 6245, 6246, 6032, 6247}, {6248, 6249, 6250, 6251, 6252},
    {6253, 6254, 6255, 6256, 6257}, {6258, 6259, 6260, 6047, 6261}, {6262, 6263, 6264, 6265, 6266},
    {6267, 6268, 6269, 6270, 6271},
};

// The main palette is stored at index 0; other values of palette_select use index 1.
int palette_index() { return bc.palette_select != palette_main ? 1 : 0; }

// The row of a field, swatch or Select id; -1 when none.
int row_of(int id, int first_column, int last_column) {
    // The ids follow no regular step, so the table is searched. For example, 6204 gives row 0 when
    // columns 0 to 2 are searched, but -1 when the search covers column 4 alone.
    for (int r = 0; r < 16; ++r)
        for (int c = first_column; c <= last_column; ++c)
            if (row_ids[r][c] == id) return r;
    return -1;
}

}  // namespace

// Entries are tried in order, so the three named buttons must stand before the wxID_ANY button
// entry. Behind it they would reach OnClickedBut first, which knows just the Select ids.
wxBEGIN_EVENT_TABLE(Cpalet, Validialog)
    EVT_PAINT(Cpalet::OnPaint)
    EVT_BUTTON(id_palette_read, Cpalet::OnClickedButread)
    EVT_BUTTON(id_save, Cpalet::OnClickedButsave)
    EVT_BUTTON(id_palette_defaults, Cpalet::OnButdef)
    EVT_BUTTON(wxID_ANY, Cpalet::OnClickedBut)
    EVT_TEXT(wxID_ANY, Cpalet::OnKillfocus)
wxEND_EVENT_TABLE()

PaletValues cpalet_load() {
    PaletValues v;
    // The stored tables count from 1 in both directions: rgb[0][0] comes from [1][1] and
    // rgb[15][2] from [16][3].
    for (int e = 0; e < 16; ++e)
        for (int c = 0; c < 3; ++c) v.rgb[e][c] = bc.color_palettes[palette_index()][e + 1][c + 1];
    return v;
}

// palette_index is evaluated again here, so palette_select must keep its value between load and
// store, or the colours land in the other palette.
void cpalet_store(const PaletValues& v) {
    for (int e = 0; e < 16; ++e)
        for (int c = 0; c < 3; ++c) bc.color_palettes[palette_index()][e + 1][c + 1] = v.rgb[e][c];
}

void Cpalet::wxDesignerfunc(wxPanel*, bool fit, bool set_sizer) {
    const int border = wxgen.sizer_border;
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, id_palette_title, "Main Palette"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    top->Add(20, 10);
    for (auto [id, label] : {std::pair<int, const char*>{id_dialog_help, "Help"}, {id_dialog_cancel, "Cancel"},
                             {id_dialog_ok, "OK"}})
        top->Add(new wxButton(this, id, label, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    column->Add(top, 0, wxALL, border);

    auto* files = new wxBoxSizer(wxHORIZONTAL);
    files->Add(new wxButton(this, id_palette_read, "Read File...", wxDefaultPosition, wxgen_gui.wide_button_size), 0, wxALL,
               border);
    files->Add(new wxButton(this, id_save, "Save File...", wxDefaultPosition, wxgen_gui.wide_button_size), 0, wxALL,
               border);
    files->Add(20, 10);
    files->Add(new wxButton(this, id_palette_defaults, "Defaults", wxDefaultPosition, wxgen_gui.wide_button_size), 0,
               wxALL, border);
    files->Add(20, 10);
    files->Add(new wxStaticText(this, id_palette_label, "RGB values from 0 to 255"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
               border);
    column->Add(files, 0, wxALL, border);

    auto* grids = new wxBoxSizer(wxHORIZONTAL);
    // The first pass builds rows 0 to 7 and the second rows 8 to 15, side by side. A row adds six
    // cells, the same as the grid's column count; a cell more or less would shift the rows after
    // it.
    for (int half = 0; half < 2; ++half) {
        auto* grid = new wxFlexGridSizer(6);
        for (const char* heading : {"", "Red", "Green", "Blue", "", ""})
            grid->Add(new wxStaticText(this, id_palette_label, heading), 0, wxALL, border);
        for (int r = half * 8; r < half * 8 + 8; ++r) {
            grid->Add(new wxStaticText(this, id_row_number, wxString::Format("%d", r)), 0,
                      wxALIGN_CENTER_VERTICAL | wxALL, border);
            for (int c = 0; c < 3; ++c)
                grid->Add(value_field(this, row_ids[r][c], 36, "255"), 0, wxALL,
                          border);
            grid->Add(new wxStaticText(this, row_ids[r][3], "", wxDefaultPosition, wxgen_gui.small_button_size), 0,
                      wxALIGN_CENTER_VERTICAL | wxALL, border);
            grid->Add(new wxButton(this, row_ids[r][4], wxString::Format("Select %d", r), wxDefaultPosition,
                                   wxSize(72, wxgen.control_height)),
                      0, wxALL, border);
        }
        grids->Add(grid, 0, wxALL, border);
    }
    column->Add(grids, 0, wxALL, border);

    if (set_sizer) SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

bool Cpalet::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Main Palette", "STR_SETTINGS_PALETTES")) return false;
    working = cpalet_load();
    for (int e = 0; e < 16; ++e)
        for (int c = 0; c < 3; ++c) fields[e][c] = working.rgb[e][c];
    // Filling the text controls raises text events that lead to nucolor, so the switch must be off
    // before TransferDataToWindow runs below.
    repaint_switch = false;
    wxDesignerfunc(nullptr, true, true);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 3; ++c) DDX_Text(row_ids[r][c], fields[r][c], true, 0, 255);
    SetDlgItemText(id_palette_title, bc.palette_select != palette_main ? "Palette for conversion of color numbers" : "Main Palette");
    TransferDataToWindow();
    // Leaving without OK drops working, so edits and colours read from a file do not reach bc.
    if (MyShowModal() != id_dialog_ok) return false;
    setvals();
    cpalet_store(working);
    return true;
}

// Pulls the typed values into fields while the dialog stays open. The results are ignored, so a
// field that fails to transfer does not stop the ones after it.
void Cpalet::read_controls() {
    for (wxWindow* child : GetChildren())
        if (wxValidator* validator = child->GetValidator()) validator->TransferFromWindow();
}

void Cpalet::todlg() {
    for (int e = 0; e < 16; ++e)
        for (int c = 0; c < 3; ++c) fields[e][c] = working.rgb[e][c];
    // The earlier state is put back afterwards, so this call neither turns swatch updates on nor
    // off. The Refresh at the end repaints the swatches together instead of one by one.
    const bool was = repaint_switch;
    repaint_switch = false;
    TransferDataToWindow();
    repaint_switch = was;
    Refresh();
}

void Cpalet::setvals() {
    for (int e = 0; e < 16; ++e)
        for (int c = 0; c < 3; ++c) working.rgb[e][c] = fields[e][c];
}

// The switch is tested before read_controls for a reason: during a fill by code, the controls not
// yet filled still hold old numbers, and reading them would overwrite the new values in fields.
// Otherwise just the swatch's rectangle is repainted, without erasing the background.
void Cpalet::nucolor(int swatch_id) {
    if (!repaint_switch) return;
    read_controls();
    if (wxWindow* swatch = FindWindow(swatch_id)) RefreshRect(swatch->GetRect(), false);
}

// The references point into fields, so read_controls updates them with what was typed before the
// chooser opens on that colour. If choose_colour returns false, picked_color still holds the row's
// own colour and the same three numbers are written back.
void Cpalet::docolorbutton(int& red, int& green, int& blue) {
    read_controls();
    wxgen.picked_color = rgb2cref(red, green, blue);
    int chosen = 0;
    if (kaldex::choose_colour(this, wxgen.picked_color, chosen)) wxgen.picked_color = chosen;
    const unsigned colour = static_cast<unsigned>(wxgen.picked_color);
    red = cref2rgb(colour, 0);
    green = cref2rgb(colour, 1);
    blue = cref2rgb(colour, 2);
    repaint_switch = false;
    TransferDataToWindow();
    repaint_switch = true;
    Refresh();
}

// The controls are read first so that the swatches match the numbers now typed, which may not have
// been copied to fields yet.
void Cpalet::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    read_controls();
    for (int r = 0; r < 16; ++r) drawcolorbox(dc, this, fields[r][0], fields[r][1], fields[r][2], row_ids[r][3]);
}

void Cpalet::OnClickedBut(wxCommandEvent& event) {
    // Column 4 holds the Select ids: 6205 gives row 0 and 6226 gives row 5.
    const int row = row_of(event.GetId(), 4, 4);
    if (row < 0) {
        event.Skip();  // OK, Cancel and Help
        return;
    }
    docolorbutton(fields[row][0], fields[row][1], fields[row][2]);
}

// Runs when the text of a field changes, not when it loses focus. Id 6207, for example, is the
// green field of row 1, so swatch 6018 is repainted.
void Cpalet::OnKillfocus(wxCommandEvent& event) {
    const int row = row_of(event.GetId(), 0, 2);
    if (row >= 0) nucolor(row_ids[row][3]);
}

void Cpalet::OnButdef(wxCommandEvent&) {
    if (kaldex::ask("Do you want to replace the current palette colors with defaults ?", "", wxOK | wxCANCEL) != wxOK)
        return;
    // The defaults go straight into the stored palettes, so working has to be loaded again before
    // todlg shows it. A later Cancel does not bring the old colours back.
    defltpal();
    working = cpalet_load();
    todlg();
}

void Cpalet::OnClickedButread(wxCommandEvent&) {
    char path[256] = {};
    if (!getfilename(choose_to_open, "Read a Palette File", "pal", "Palette files", path, sizeof path)) return;
    std::string why;
    // The colours are read into working, so bc stays unchanged until OK. A successful read can
    // still leave text in why, which is shown after the new colours are in the fields.
    switch (read_palette_file(path, working.rgb, &why)) {
    case PaletteFileResult::ok:
        todlg();
        if (!why.empty()) kaldex::ask(std::string("Palette file ") + path + "\n" + why, "Message", wxOK);
        break;
    case PaletteFileResult::open_failed: kaldex::ask(std::string("File open failed: ") + path, "Message", wxOK); break;
    default:
        kaldex::ask(std::string("File read failed: ") + path + "\n" + why + " - the palette is left as it was",
                    "Message", wxOK);
        break;
    }
}

void Cpalet::OnClickedButsave(wxCommandEvent&) {
    // Both copies are needed before saving: controls to fields, then fields to working. The file
    // thus gets the numbers on screen, even if the dialog is cancelled afterwards.
    read_controls();
    setvals();
    kaldex::FileRequest request;
    request.title = "Save a palette file";
    request.dir = wxgen.default_dir;
    request.name = "untitled.pal";
    request.ext = "pal";
    request.filter = "Palette files (*.pal)|*.pal;*.PAL";
    request.flags = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString chosen = kaldex::select_file(request);
    if (chosen.empty()) return;
    const std::string path(chosen.utf8_str());
    save_palette_file(path.c_str(), working.rgb);
}
