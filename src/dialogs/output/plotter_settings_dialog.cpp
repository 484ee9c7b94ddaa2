#include "plotter_settings_dialog.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/kdx_read_input.h"
#include "datafiles/settings_file_io.h"
#include "drawing/wxgen_gui.h"
#include "import/import_frame.h"
#include "model/blocks.h"
#include "model/constants.h"
#include "model/input_file.h"
#include "model/user_seam.h"
#include "output_frame.h"
#include "plotter_commands_dialog.h"
#include "dialogs/base/dialog_utils.h"

namespace {
constexpr int id_plotter_settings_kind = 18468;
constexpr int id_plotter_settings_get = 18535;
constexpr int id_plotter_settings_name = 18515;
constexpr int id_commands = 18519;
constexpr int id_pen_change = 18480;
constexpr int id_single_pen = 18516;
constexpr int id_border = 18514;
constexpr int id_speed = 18517;

// Copy text into a field of size bytes, cut to fit.
template <std::size_t N>
void set_word(char (&field)[N], const std::string& text) {
    std::snprintf(field, N, "%.*s", static_cast<int>(N - 1), text.c_str());
}

// The next word of the file (white space separates words, line ends included); false at the end.
bool next_word(FILE* f, std::string& word) {
    word.clear();
    int c;
    while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {}
    while (c != EOF && !std::isspace(c)) {
        if (word.size() < 256) word += static_cast<char>(c);
        c = std::fgetc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    return !word.empty();
}

// How the word reads as a decimal number (the whole word or nothing).
kdx::NumberText number_kind(const std::string& word, bool integer) {
    const char* start = nullptr;
    const char* end = nullptr;
    const kdx::NumberText kind = kdx::number_text(word.c_str(), integer, start, end);
    return kind == kdx::NumberText::whole && *end != '\0' ? kdx::NumberText::damaged : kind;
}

bool to_double(const std::string& word, double& value) {
    if (number_kind(word, false) != kdx::NumberText::whole) return false;
    value = std::strtod(word.c_str(), nullptr);
    return true;
}

// A word that begins as a number and goes on with other bytes (a control byte, a letter, a comma,
// hexadecimal digits inside it), or a number that is not finite.
bool damaged_number(const std::string& word) {
    const kdx::NumberText kind = number_kind(word, false);
    return kind == kdx::NumberText::damaged || kind == kdx::NumberText::not_finite;
}

// The word as it may be plotter_settings_shown: bytes that are no text as "?".
std::string plotter_settings_shown(const std::string& word) {
    std::string text = word;
    for (char& c : text)
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    return text;
}

bool to_int(const std::string& word, int& value) {
    if (number_kind(word, true) != kdx::NumberText::whole) return false;
    value = static_cast<int>(std::strtol(word.c_str(), nullptr, 10));
    return true;
}

// Read up to n numbers of one line of the block; false when the first fails. A number that other
// bytes cut is no value: the line's values are then not taken (kept false) and damaged names it.
bool read_numbers(FILE* f, double* out, int n, bool& kept, std::string& damaged) {
    std::string word;
    kept = true;
    for (int i = 0; i < n; ++i) {
        if (!next_word(f, word)) return i > 0;
        if (damaged_number(word)) {
            kept = false;
            if (damaged.empty()) damaged = plotter_settings_shown(word);
            continue;
        }
        if (!to_double(word, out[i])) return i > 0;
    }
    return true;
}

// A plotter's block as read: each part is present once its line has been read.
struct PlotterBlock {
    std::optional<std::string> name;
    std::optional<std::array<double, 3>> centre;  // centre x, y and units per inch
    std::optional<std::array<double, 2>> finish;
    std::optional<int> pen_type;
    std::vector<std::string> commands;  // move, draw, terminator, raise, speed, pen select
    std::optional<std::string> start, end;
    std::string notes;
};

// The block's lines in order into block; a line's values are taken once the line is read. A line
// whose number other bytes cut is passed over, and named in notes. False when a line fails.
bool read_block(FILE* f, PlotterBlock& block) {
    std::string word;
    std::string damaged;
    bool kept = true;
    if (!next_word(f, word)) return false;
    block.name = word;
    std::array<double, 3> centre{wxgen.plotter_center_x, wxgen.plotter_center_y, wxgen.plotter_units_per_inch};
    if (!read_numbers(f, centre.data(), 3, kept, damaged)) return false;
    if (kept) block.centre = centre;
    std::array<double, 2> finish{wxgen.plotter_finish_x, wxgen.plotter_finish_y};
    if (!read_numbers(f, finish.data(), 2, kept, damaged)) return false;
    if (kept) block.finish = finish;
    if (!damaged.empty())
        block.notes = "the number \"" + damaged + "\" of the block " + *block.name +
                      " holds bytes that are no number: the values of its line were not read";
    int pen_type = 0;
    if (!next_word(f, word) || !to_int(word, pen_type)) return false;
    std::string command;
    while (block.commands.size() < 6 && next_word(f, command)) block.commands.push_back(command);
    block.pen_type = pen_type;
    if (!next_word(f, word)) return false;
    block.start = word;
    if (next_word(f, word)) block.end = word;
    return true;
}

// The parts of the block that were read, into the settings.
void store_block(const PlotterBlock& block) {
    if (block.name) set_word(wxgen.plotter_name, *block.name);
    if (block.centre) {
        wxgen.plotter_center_x = (*block.centre)[0];
        wxgen.plotter_center_y = (*block.centre)[1];
        wxgen.plotter_units_per_inch = (*block.centre)[2];
    }
    if (block.finish) {
        wxgen.plotter_finish_x = (*block.finish)[0];
        wxgen.plotter_finish_y = (*block.finish)[1];
    }
    if (!block.pen_type) return;
    wxgen.plotter_pen_type = *block.pen_type;
    char* const words[] = {wxgen.hpgl_move, wxgen.hpgl_draw, wxgen.hpgl_terminator, wxgen.hpgl_raise,
                           wxgen.hpgl_speed, wxgen.hpgl_pen_select};
    const std::size_t sizes[] = {sizeof wxgen.hpgl_move, sizeof wxgen.hpgl_draw, sizeof wxgen.hpgl_terminator,
                                 sizeof wxgen.hpgl_raise, sizeof wxgen.hpgl_speed, sizeof wxgen.hpgl_pen_select};
    for (std::size_t i = 0; i < block.commands.size(); ++i)
        std::snprintf(words[i], sizes[i], "%.*s", static_cast<int>(sizes[i] - 1), block.commands[i].c_str());
    if (block.start) set_word(wxgen.hpgl_start, *block.start);
    if (block.end) set_word(wxgen.hpgl_end, *block.end);
}

void pplot_error(const char* text) { kaldex::ask(text, "Error", wxOK); }
}  // namespace

wxBEGIN_EVENT_TABLE(Cppset, Validialog)
    EVT_BUTTON(id_commands, Cppset::OnClickedButcommand)
    EVT_BUTTON(id_plotter_settings_get, Cppset::OnClickedButget)
wxEND_EVENT_TABLE()

int plotter_kind_of_settings() {
    if (wxgen.plotter_pen_type == pen_type_none) return plotter_kind_none;
    const std::string name(wxgen.plotter_name, strnlen(wxgen.plotter_name, sizeof wxgen.plotter_name));
    if (name == "HP7475A" || name == "HPGL") return plotter_kind_hpgl;
    if (name == "APPLE410") return plotter_kind_apple410;
    if (name == "COMREX") return plotter_kind_comrex;
    return plotter_kind_other;
}

PpsetValues cppset_load() {
    wxgen.plotter_kind = plotter_kind_of_settings();
    PpsetValues v;
    v.blank_border = wxgen.plotter_blank_border;
    v.name = wxString::FromUTF8(std::string(wxgen.plotter_name, strnlen(wxgen.plotter_name, sizeof wxgen.plotter_name)));
    v.single_pen = wxgen.single_pen_number;
    v.speed = wxgen.plotter_speed;
    v.kind = wxgen.plotter_kind;
    v.pen_change = wxgen.pen_change_mode;
    return v;
}

void cppset_store(const PpsetValues& v) {
    wxgen.plotter_blank_border = v.blank_border;
    wxgen.single_pen_number = v.single_pen;
    wxgen.plotter_speed = v.speed;
    wxgen.pen_change_mode = v.pen_change;
    if (v.kind == plotter_kind_none) {
        wxgen.plotter_pen_type = pen_type_none;
        set_word(wxgen.plotter_name, "None");
    } else if (v.kind == plotter_kind_other) {
        set_word(wxgen.plotter_name, std::string(v.name.utf8_str()));
    }
}

PplotResult read_pplot(const char* path, int kind, std::string* cut) {
    FILE* file = open_regular_file(path);
    if (!file) return PplotResult::open_failed;
    settings_util::skip_byte_order_mark(file);
    settings_util::WholeLines text(file);
    std::fclose(file);
    PlotterBlock block;
    const auto read = [kind, &block](FILE* f) {
        block = PlotterBlock{};
        bool ok = kind >= plotter_kind_hpgl && kind <= plotter_kind_comrex;
        // The blocks before the wanted one are passed over line by line, a long line as one line.
        char line[128];
        bool cut_long = false;
        for (int i = 0; ok && i < 5 * kind; ++i) ok = read_line_cut(line, sizeof line, f, cut_long) != nullptr;
        return ok && read_block(f, block);
    };
    // A last line without a line end is read whole when it is; else it was cut by the end of the file
    // and is not read.
    std::FILE* lines = settings_util::text_to_read(text, read);
    const bool ok = lines != nullptr && read(lines);
    store_block(block);
    std::string notes = block.notes;
    if (text.cut_line_wanted()) notes = text.cut_line_text() + (notes.empty() ? "" : "; " + notes);
    if (cut != nullptr) *cut = notes.empty() ? std::string() : "PPLOT " + std::string(path) + ": " + notes;
    return ok ? PplotResult::loaded : PplotResult::read_failed;
}

void getpltr_kind(int kind) {
    if (kind == wxgen.plotter_kind) return;
    wxgen.plotter_kind = kind;
    if (kind == plotter_kind_none) {
        wxgen.plotter_pen_type = pen_type_none;
        return;
    }
    char path[256];
    std::string cut;
    const PplotResult result = makerootpath(path, "PPLOT") ? read_pplot(path, kind, &cut) : PplotResult::open_failed;
    if (result == PplotResult::open_failed) pplot_error("Error opening PPLOT");
    if (result == PplotResult::read_failed)
        pplot_error(cut.empty() ? "Error reading PPLOT" : ("Error reading " + cut).c_str());
    if (result == PplotResult::loaded && !cut.empty()) kaldex::ask("Warning - " + cut, "Warning", wxOK);
}

void Cppset::wxDesignerfunc(wxPanel*, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    const wxString kinds[] = {"HPGL plotter", "Apple 410", "Comrex", "Other - name:", "No plotter"};
    first->Add(new wxRadioBox(this, id_plotter_settings_kind, "Current plotter", wxDefaultPosition, wxDefaultSize, 5, kinds, 1,
                              wxRA_SPECIFY_COLS),
               0, wxALL, 4);
    auto* get = new wxBoxSizer(wxVERTICAL);
    get->AddSpacer(10);
    get->Add(new wxButton(this, id_plotter_settings_get, "Get Data...", wxDefaultPosition, wxgen_gui.wide_button_size), 0, wxALL, 4);
    get->AddSpacer(10);
    get->Add(new wxTextCtrl(this, id_plotter_settings_name, "", wxDefaultPosition, wxSize(98, -1)), 0, wxALL, 4);
    first->Add(get);
    first->AddSpacer(50);
    auto* buttons = make_button_column(this);
    buttons->AddSpacer(10);
    buttons->Add(new wxButton(this, id_commands, "Commands...", wxDefaultPosition, wxgen_gui.wide_button_size), 0,
                 wxALL, 2);
    first->Add(buttons, 0, wxALL, 4);
    column->Add(first);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    const wxString modes[] = {"Use single pen - number:", "Change pens manually", "Change pens automatically"};
    second->Add(new wxRadioBox(this, id_pen_change, "Pen-change mode", wxDefaultPosition, wxDefaultSize, 3, modes, 1,
                               wxRA_SPECIFY_COLS),
                0, wxALL, 4);
    second->Add(value_field(this, id_single_pen, 40, "99"), 0, wxALL, 4);
    auto* grid = new wxFlexGridSizer(2, 2, 4);
    grid->Add(new wxStaticText(this, 18471, "Blank border:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, id_border, "", wxDefaultPosition, wxSize(60, -1)));
    grid->Add(new wxStaticText(this, 18471, "Speed number:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, id_speed, "", wxDefaultPosition, wxSize(60, -1)));
    second->Add(grid, 0, wxALL, 4);
    column->Add(second);
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

void Cppset::getpltr() {
    TransferDataFromWindow();
    getpltr_kind(values.kind);
}

void Cppset::OnClickedButget(wxCommandEvent&) {
    getpltr();
    Refresh(true);
}

void Cppset::OnClickedButcommand(wxCommandEvent&) {
    Cppcomm dialog;
    dialog.dodialog(this);
}

bool Cppset::dodialog(wxWindow* parent) {
    values = cppset_load();
    if (!initvalidialog(parent, this, "Pen Plotter Settings", "STR_PPSETTINGS")) return false;
    wxDesignerfunc(nullptr, true);
    DDX_Radio(id_plotter_settings_kind, values.kind);
    DDX_Text(id_plotter_settings_name, &values.name, false, 63);
    DDX_Radio(id_pen_change, values.pen_change);
    DDX_Text(id_single_pen, values.single_pen, false, 0, 0);
    DDX_Text(id_border, values.blank_border, false, 0, 0);
    DDX_Text(id_speed, values.speed, false, 0, 0);
    TransferDataToWindow();
    if (MyShowModal() != id_dialog_ok) return false;
    cppset_store(values);
    return true;
}
