#include "cartesian_symmetry.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "datafiles/kdx_read_input.h"
#include "datafiles/settings_file_io.h"
#include "dialogs/base/dialog_utils.h"
#include "dialogs/base/filechooser.h"
#include "drawing/wxgen_gui.h"
#include "form_records.h"
#include "import/import_frame.h"
#include "model/blocks.h"
#include "model/crystal_system.h"
#include "model/face_forms.h"
#include "model/input_file.h"
#include "model/user_seam.h"

namespace {

constexpr int id_cartesian_symmetry_crystal = 6017;
constexpr int id_file_label = 6018;
constexpr int id_cartesian_symmetry_file = 6019;
constexpr int id_cartesian_symmetry_symmetry = 6020;
constexpr int id_browse = 6021;
constexpr int id_cartesian_symmetry_get = 6022;
constexpr int id_cartesian_symmetry_remove = 6023;

// Everything a .sym file gives, gathered before any of it reaches the model.
struct SymFile {
    std::string symbol;
    int sign_mode = 0;
    int count = 0;
    int matrices_read = 0;
    double matrix[cap_sym_matrices + 1][9] = {};
    std::vector<std::array<double, 3>> directions;
    std::vector<int> kinds;
};

void cartesian_symmetry_message(const std::string& text) { kaldex::ask(text, "Message", wxOK | wxCENTRE); }

// The lines of a .sym file, counted. A line longer than the buffer keeps its start and the rest of
// it is passed over; the first such line is told with the file and its number.
class SymLines {
public:
    SymLines(std::FILE* fp, const char* path) : fp_(fp), path_(path) {}
    bool next(char (&line)[512]) {
        bool cut = false;
        if (read_line_cut(line, sizeof line, fp_, cut) == nullptr) return false;
        ++number_;
        if (cut && !told_) {
            told_ = true;
            cartesian_symmetry_message(path_ + " has a line longer than " + std::to_string(sizeof line - 1) + " characters (line " +
                    std::to_string(number_) + ") - the rest of it is not read");
        }
        return true;
    }
    // Number of the line last read (1-based).
    int number() const { return number_; }

private:
    std::FILE* fp_;
    std::string path_;
    int number_ = 0;
    bool told_ = false;
};

// The part of the file read so far into crystal k.
void commit(const SymFile& file, int k, bool with_elements) {
    std::snprintf(bc.point_group_symbol[k], sizeof bc.point_group_symbol[k], "%s", file.symbol.c_str());
    bc.sym_sign_mode[k] = file.sign_mode;
    bc.symmat_count[k] = file.count;
    for (int i = 1; i <= file.matrices_read; ++i)
        for (int e = 0; e < 9; ++e) bc.symmat[e][i][k] = file.matrix[i][e];
    if (!with_elements) return;
    bc.nsym_elements = static_cast<int>(file.directions.size());
    for (int i = 1; i <= bc.nsym_elements; ++i) {
        for (int c = 0; c < 3; ++c) bc.symaxis_dir[i][c + 1] = file.directions[i - 1][c];
        bc.sym_element_kind[i] = file.kinds[i - 1];
    }
}

// Bytes that no text line holds (NUL and the other control characters but tab, form feed and
// vertical tab).
bool has_control_bytes(const char* line) {
    for (const char* p = line; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if ((c < ' ' && c != '\t' && c != '\f' && c != '\v' && c != '\r' && c != '\n') || c == 0x7f) return true;
    }
    return false;
}

// What the header gives: nothing, a symbol too long for the model, no matrix count after the
// symbol and the sign mode, bytes that are no text, or all of it.
enum class Header { none, long_symbol, no_count, control_bytes, damaged, read };

// The decimal numbers of a line from p on, each ending at a blank, a sign or the line's end, into
// values (up to n of them); the count read, or -1 when one is damaged or not finite. p is left
// after the last one read.
template <typename T>
int decimal_values(const char*& p, T* values, int n) {
    for (int i = 0; i < n; ++i) {
        const char* start = nullptr;
        const char* end = nullptr;
        const kdx::NumberText kind = kdx::number_text(p, std::is_integral<T>::value, start, end);
        if (kind == kdx::NumberText::none) return i;
        if (kind != kdx::NumberText::whole) return -1;
        values[i] = static_cast<T>(std::is_integral<T>::value ? std::strtol(start, nullptr, 10) : std::strtod(start, nullptr));
        p = end;
    }
    return n;
}

// The header: up to 10 non-blank characters of symbol, then the sign mode and the matrix count
// ("%10s%4d%5d").
Header read_header(const char* line, SymFile& file) {
    if (has_control_bytes(line)) return Header::control_bytes;
    const char* p = line;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    const char* end = p;
    while (*end && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n') ++end;
    if (end == p) return Header::none;
    file.symbol.assign(p, end);
    if (file.symbol.size() > pg_symbol_len - 1) return Header::long_symbol;
    int values[2] = {0, 0};
    const int read = decimal_values(end, values, 2);  // end moves on
    if (read < 0) return Header::damaged;
    if (read < 2) return Header::no_count;
    file.sign_mode = values[0];
    file.count = values[1];
    return Header::read;
}

// A matrix row: up to three decimal numbers, each ending at a blank or the line's end; -1 when a
// number is cut by other text (a letter, a comma, hexadecimal digits), is not finite, or the line
// holds bytes that are no text.
int read_row(const char* line, double (&v)[3]) {
    if (has_control_bytes(line)) return -1;
    const char* p = line;
    int n = 0;
    for (; n < 3; ++n) {
        const char* start = nullptr;
        const char* end = nullptr;
        const kdx::NumberText kind = kdx::number_text(p, false, start, end);
        if (kind == kdx::NumberText::none) break;
        if (kind != kdx::NumberText::whole || (*end && !std::isspace(static_cast<unsigned char>(*end)))) return -1;
        v[n] = std::strtod(start, nullptr);
        p = end;
    }
    return n;
}

// The matrices after the header, each a caption line and three rows; false when the file ends
// inside one, or a row holds no number (a line missing or one too many among the matrices: the
// rows after it would be read shifted), with failure saying which and where. Values a short row
// does not give keep the crystal's current ones.
bool read_matrices(SymLines& lines, SymFile& file, int k, std::string& failure) {
    char line[512];
    for (int i = 1; i <= file.count; ++i) {
        for (int e = 0; e < 9; ++e) file.matrix[i][e] = bc.symmat[e][i][k];
        bool complete = lines.next(line);  // caption of the matrix
        for (int r = 0; r < 3 && complete; ++r) {
            complete = lines.next(line);
            double v[3];
            const int n = complete ? read_row(line, v) : 0;
            if (n < 0) {
                failure = "line " + std::to_string(lines.number()) + " holds a damaged number in matrix " +
                          std::to_string(i);
                return false;
            }
            if (complete && n < 1) {
                failure = "line " + std::to_string(lines.number()) + " holds no row of matrix " + std::to_string(i) +
                          ": a line is missing or one too many among the matrices";
                return false;
            }
            for (int c = 0; c < n; ++c) file.matrix[i][r + 3 * c] = v[c];
        }
        if (!complete) {
            failure = "the file ends inside matrix " + std::to_string(i) + " of " + std::to_string(file.count) +
                      " (after line " + std::to_string(lines.number()) + ")";
            return false;
        }
        file.matrices_read = i;
    }
    return true;
}

// The SYMOP lines: direction and kind of each symmetry element. The refusal, or nullptr.
const char* read_symops(SymLines& lines, SymFile& file, const char* path) {
    char line[512];
    while (lines.next(line)) {
        if (std::strncmp(line, "SYMOP", 5) != 0) continue;
        if (has_control_bytes(line)) {
            // It would end the list where it stands: it is passed over, and told.
            cartesian_symmetry_message(std::string(path) + ": line " + std::to_string(lines.number()) +
                    ", a SYMOP line, holds bytes that are no text - it was not read");
            continue;
        }
        double direction[3] = {0.0, 0.0, 0.0};
        int kind = 0;
        const char* p = line;
        while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;  // the keyword
        const int read = decimal_values(p, direction, 3);
        const int kinds = read == 3 ? decimal_values(p, &kind, 1) : 0;
        if (read < 0 || kinds < 0) {
            // Read as its leading digits it would give another element: it is passed over, and told.
            cartesian_symmetry_message(std::string(path) + ": line " + std::to_string(lines.number()) +
                    ", a SYMOP line, holds a damaged number - it was not read");
            continue;
        }
        if (read < 3 || kinds < 1) break;
        const double x = direction[0], y = direction[1], z = direction[2];
        const double length = std::sqrt(x * x + y * y + z * z);
        if (!(length > 0.0) || !std::isfinite(length)) return "Symmetry file refused - a SYMOP direction has no length";
        if (file.directions.size() == static_cast<std::size_t>(cap_sym_elements))
            return "Symmetry file refused - it holds more than 120 SYMOP lines";
        file.directions.push_back({x / length, y / length, z / length});
        file.kinds.push_back(kind);
    }
    return nullptr;
}

// The whole file into `file`, closing it; false after its cartesian_symmetry_message.
bool read_sym_file(std::FILE* fp, const char* path, SymFile& file, int k) {
    SymLines lines(fp, path);
    char line[512];
    const bool have_header = lines.next(line);
    const Header header = have_header ? read_header(line, file) : Header::none;
    const std::string read_failed = "File read failed: " + std::string(path) + "\n";
    std::string refused;
    std::string failure;
    if (header == Header::none) refused = read_failed + "it has no header line";
    else if (header == Header::control_bytes) refused = read_failed + "its header line holds bytes that are no text";
    else if (header == Header::damaged) refused = read_failed + "its header line holds a damaged number";
    else if (header == Header::no_count) refused = read_failed + "its header line gives no matrix count";
    else if (header == Header::long_symbol) refused = "Symmetry file refused - its symbol is longer than 5 characters";
    else if (file.count > cap_sym_matrices) refused = "Symmetry file refused - it holds more than 62 matrices";
    else if (!read_matrices(lines, file, k, failure)) {
        // Nothing of a file that fails reaches the crystal: its symmetry stays whole.
        std::fclose(fp);
        cartesian_symmetry_message(read_failed + failure + " - the symmetry of the crystal is left as it was");
        return false;
    } else if (k == 1) {
        if (const char* text = read_symops(lines, file, path)) refused = text;
    }
    std::fclose(fp);
    if (!refused.empty()) cartesian_symmetry_message(refused);
    return refused.empty();
}

}  // namespace

int readcart(const char* path) {
    if (std::strcmp(path, "None") == 0) return 1;
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_sym_crystals) {
        cartesian_symmetry_message("Cartesian symmetry matrices can be kept for crystals 1 to 5 only");
        return 0;
    }
    const InputOpen open = open_input_file(path);
    std::FILE* fp = open.file;
    if (fp == nullptr) {
        cartesian_symmetry_message("File open failed: " + std::string(path) + "\n" + input_refusal_reason(open));
        return 0;
    }
    settings_util::skip_byte_order_mark(fp);
    SymFile file;
    file.symbol = bc.point_group_symbol[k];
    file.sign_mode = bc.sym_sign_mode[k];
    file.count = bc.symmat_count[k];
    if (!read_sym_file(fp, path, file, k)) return 0;
    commit(file, k, k == 1);

    // A standard crystal on the unit cube (a cubic one typed with a = 1) has Cartesian axes already.
    const double cell[6] = {bc.cell_a[k], bc.cell_b[k], bc.cell_c[k], bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    if (cell_fits_system(system_cartesian, 0, cell)) bc.xtl_system[k] = system_cartesian;
    if (bc.xtl_system[k] != system_cartesian &&
        kaldex::ask("Structure axes should be Cartesian - do you want to convert ?", "", wxYES_NO) == wxYES) {
        bc.cell_a[k] = bc.cell_b[k] = bc.cell_c[k] = 1.0;
        bc.cell_alpha[k] = bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
        bc.xtl_system[k] = system_cartesian;
    }
    return 1;
}

wxString cartesian_symmetry_line() {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return wxString();
    const int count = k <= cap_sym_crystals ? bc.symmat_count[k] : 0;
    return wxString::Format("Symbol: %s - %s  - matrices: %d",
                            field_text(bc.point_group_symbol[k], sizeof bc.point_group_symbol[k]),
                            bc.sym_sign_mode[k] != sign_mode_both ? "acentric" : "centric", count);
}

wxBEGIN_EVENT_TABLE(Csymct, Validialog)
    EVT_BUTTON(id_dialog_ok, Csymct::OnClickedButOK)
    EVT_BUTTON(id_browse, Csymct::OnClickedButbrowse)
    EVT_BUTTON(id_cartesian_symmetry_get, Csymct::OnClickedButgetsym)
    EVT_BUTTON(id_cartesian_symmetry_remove, Csymct::OnClickedButremove)
wxEND_EVENT_TABLE()

void Csymct::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* lines = new wxBoxSizer(wxVERTICAL);
    lines->Add(new wxStaticText(this, id_cartesian_symmetry_crystal, "Static0", wxDefaultPosition, wxSize(240, -1)), 0, wxALL, 5);
    auto* file_row = new wxBoxSizer(wxHORIZONTAL);
    file_row->Add(new wxStaticText(this, id_file_label, "File name:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    file_row->Add(new wxTextCtrl(this, id_cartesian_symmetry_file, "IDC_EDIT1", wxDefaultPosition, wxSize(218, -1)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    lines->Add(file_row, 0, wxALL, 0);
    lines->Add(new wxStaticText(this, id_cartesian_symmetry_symmetry, "Static2", wxDefaultPosition, wxSize(240, -1)), 0, wxALL, 5);
    top->Add(lines, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (auto [id, label] : {std::pair{id_dialog_ok, "OK"}, std::pair{id_dialog_cancel, "Cancel"},
                             std::pair{id_dialog_help, "Help"}})
        buttons->Add(new wxButton(this, id, label, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    top->Add(buttons, 0, wxALL, 5);
    column->Add(top, 0, wxALL, 0);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, label] : {std::pair{id_browse, "Browse..."}, std::pair{id_cartesian_symmetry_get, "Get Symmetry..."},
                             std::pair{id_cartesian_symmetry_remove, "Remove Symmetry"}})
        bottom->Add(new wxButton(this, id, label, wxDefaultPosition, wxgen_gui.wide_button_size), 0, wxALL, border);
    column->Add(bottom, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Csymct::OnInitDialog() {
    SetDlgItemText(id_cartesian_symmetry_crystal, crystal_label(bc.cur_crystal));
    SetDlgItemText(id_cartesian_symmetry_symmetry, cartesian_symmetry_line());
}

bool Csymct::store_file_name() {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return false;
    if (!field_fits(file_text, sizeof bc.symmetry_file[k])) {
        kaldex::ask("File name is too long - at most 255 characters", "Message", wxOK);
        return false;
    }
    store_field_text(bc.symmetry_file[k], sizeof bc.symmetry_file[k], file_text);
    return true;
}

void Csymct::OnClickedButbrowse(wxCommandEvent& WXUNUSED(event)) {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return;
    char chosen[path_len] = {};
    if (!getfilename(choose_to_open, "Open a Cartesian symmetry file", "sym", "Symmetry files", chosen, sizeof chosen)) return;
    std::memcpy(bc.symmetry_file[k], chosen, sizeof bc.symmetry_file[k]);
    readcart(bc.symmetry_file[k]);
    file_read = true;
    file_text = field_text(bc.symmetry_file[k], sizeof bc.symmetry_file[k]);
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
}

void Csymct::OnClickedButgetsym(wxCommandEvent& WXUNUSED(event)) {
    TransferDataFromWindow();
    if (!store_file_name()) return;
    const int k = bc.cur_crystal;
    if (bc.symmetry_file[k][0] == '\0') {
        kaldex::ask("No file selected - enter File name or hit Browse", "Message", wxOK | wxCENTRE);
        return;
    }
    readcart(bc.symmetry_file[k]);
    file_read = true;
    file_text = field_text(bc.symmetry_file[k], sizeof bc.symmetry_file[k]);
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
}

void Csymct::OnClickedButremove(wxCommandEvent& WXUNUSED(event)) {
    conform();
    const int k = bc.cur_crystal;
    if (k >= 1 && k <= cap_crystals) file_text = field_text(bc.symmetry_file[k], sizeof bc.symmetry_file[k]);
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
}

void Csymct::OnClickedButOK(wxCommandEvent& WXUNUSED(event)) {
    if (!Validate() || !TransferDataFromWindow()) return;
    if (!field_fits(file_text, path_len)) {
        kaldex::ask("File name is too long - at most 255 characters", "Message", wxOK);
        return;
    }
    EndModal(id_dialog_ok);
}

int Csymct::dodialog(wxWindow* parent) {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return 0;
    file_read = false;
    file_text = field_text(bc.symmetry_file[k], sizeof bc.symmetry_file[k]);
    if (!initvalidialog(parent, this, "Symmetry - Cartesian Matrices", "STR_INPUT1_SYMCART")) return 0;
    wxDesignerfunc();
    OnInitDialog();
    DDX_Text(id_cartesian_symmetry_file, &file_text, false, path_len - 1);
    if (MyShowModal() != id_dialog_ok) return 0;
    if (!store_file_name()) return 0;
    if (file_read) return 1;
    return readcart(bc.symmetry_file[k]);
}
