// Readers of the model sections of the crystal data file: twins, composition planes, twin parents,
// epitaxial guest crystals, the space-group record, Cartesian symmetry elements and twin scaling.
#include "blocks.h"
#include "calc_limits.h"
#include "crystal_system.h"
#include "formlist.h"
#include "kdx_format.h"
#include "kdx_read_input.h"
#include "pointgroups.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kdx {
namespace {

// The real indices line of a Cartesian twin or plane (tag line at tag_line): three values, or the
// record is not whole and leaves the twin block (told, unless a damaged number told it already).
bool read_real_indices(ReadState& rs, double& x, double& y, double& z, const char* what, int tag_line) {
    const Row r = rs.in.row({x, y, z}, uncounted);
    if (r.whole()) return true;
    if (!rs.in.section_damaged()) {
        rs.record_cut = true;
        const std::string owner = std::string("the ") + what + " of line " + std::to_string(tag_line);
        rs.note(!r.has_line() ? owner + " lacks its line of real indices: it was skipped"
                              : "line " + std::to_string(rs.in.line_number()) + " holds " +
                                    std::to_string(r.read().values) + " of the 3 indices of " + owner +
                                    ": it was skipped");
        rs.skipped_twin_block_lines.push_back(tag_line);
    }
    return false;
}

void read_twin(ReadState& rs, const TagLine& t) {
    const bool reflection = t.tag == tag_reflection_twin;
    if (rs.over(bc.ntwin + 1, twin_limit(), "twin operators")) {
        if (bc.cartesian_mode) rs.in.pass_line();  // its indices line goes with it
        return;
    }
    if (!rs.twin_words_read) rs.before_twins = {bc.twin_kind, bc.work_100, bc.edges_in_faces};
    const int i = ++bc.ntwin;
    bc.twin_state = step_requested;
    bc.twin_type[i] = reflection ? 1 : 2;
    // The tag line's values are taken before a Cartesian indices line that may be missing, so that
    // the twin is written back as it was read (a reflection with its 180 degrees).
    bc.twin_kind = t.i4;
    bc.work_100 = t.i4 == 0 ? 3 : t.i4;
    bc.twin_angle[i] = reflection ? 180.0 : t.r;
    bc.edges_in_faces = t.i5;
    rs.twin_words_read = true;
    rs.twin_words.twin_kind = t.i4;
    rs.twin_words.edges_in_faces = t.i5;
    if (!bc.cartesian_mode) {
        bc.twin_hkl[1][i] = t.i1;
        bc.twin_hkl[2][i] = t.i2;
        bc.twin_hkl[3][i] = t.i3;
    } else if (!read_real_indices(rs, bc.twin_q[1][i], bc.twin_q[2][i], bc.twin_q[3][i], "twin",
                                  rs.in.line_number())) {
        bc.ntwin = i - 1;  // no twin without its indices
    }
}

// A plane of the given kind with its own indices: h k l from the tag line, real indices from the
// next line in Cartesian mode. A Cartesian plane keeps the integer indices of its tag line too, which
// a save writes there again.
void read_composition_plane(ReadState& rs, const TagLine& t, int type) {
    if (rs.over(bc.ncplane + 1, twin_limit(), "composition planes")) {
        if (bc.cartesian_mode) rs.in.pass_line();
        return;
    }
    const int j = ++bc.ncplane;
    bc.twin_state = step_requested;
    bc.cplane_type[j] = type;
    bc.cplane_hkl[1][j] = t.i1;
    bc.cplane_hkl[2][j] = t.i2;
    bc.cplane_hkl[3][j] = t.i3;
    if (bc.cartesian_mode && !read_real_indices(rs, bc.cplane_q[1][j], bc.cplane_q[2][j], bc.cplane_q[3][j],
                                                "composition plane", rs.in.line_number()))
        bc.ncplane = j - 1;  // no plane without its indices
}

// A rhombic section. One that carries its own indices is the next plane; otherwise every twin read
// so far gives its indices to the plane of the same number, and one read before any twin gives
// no plane (it is counted, to be told).
void read_rhombic_section(ReadState& rs, const TagLine& t) {
    if (t.i4 == rhombic_own_indices) {
        if (rs.first_own_rhombic_line == 0) rs.first_own_rhombic_line = rs.in.line_number();
        read_composition_plane(rs, t, cplane_type_rhombic);
        return;
    }
    if (bc.ntwin == 0) {
        if (rs.lone_rhombic_sections++ == 0) rs.first_lone_rhombic_line = rs.in.line_number();
        return;
    }
    if (rs.over(bc.ncplane + 1, twin_limit(), "composition planes")) return;
    ++bc.ncplane;
    bc.twin_state = step_requested;
    for (int i = 1; i <= bc.ntwin; ++i) {
        bc.cplane_type[i] = cplane_type_rhombic;
        for (int c = 1; c <= 3; ++c) {
            if (bc.cartesian_mode)
                bc.cplane_q[c][i] = bc.twin_q[c][i];
            else
                bc.cplane_hkl[c][i] = bc.twin_hkl[c][i];
        }
    }
}

void read_twin_parents(ReadState& rs, const TagLine& t) {
    bc.twin_parent[1] = t.i1;
    bc.twin_parent[2] = t.i2;
    bc.twin_parent[3] = t.i3;
    bc.twin_parent[4] = t.i4;
    bc.twin_parent[5] = t.i5;
    if (bc.ntwin <= 5) return;
    for (int i = 6; i <= cap_twins; ++i)
        if (!rs.in.scan(bc.twin_parent[i])) return;
}

// The words of a line.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at == text.size()) return words;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        words.push_back(text.substr(at, end - at));
        at = end;
    }
}

// The symbol of a point-group code as the table gives it, without its padding; empty for a code
// that names no point group.
std::string table_symbol(int code) {
    constexpr int alternatives[] = {111, 112, 113, 119, 126};
    int entry = code >= 1 && code <= 32 ? code : 0;
    for (int i = 0; i < 5; ++i)
        if (alternatives[i] == code) entry = 33 + i;
    std::string symbol = entry > 0 ? pg_symbols[entry] : "";
    while (!symbol.empty() && symbol.back() == ' ') symbol.pop_back();
    return symbol;
}

// A guest's point-group line holds its code, symbol and rhombohedral flag. With more words than
// that and a whole number last, the words between the code and the last two stand where no value
// does: those words (empty when there are none). The code's own symbol (or "*") right after it is
// the record's symbol: the words after its flag are values that the record does not hold.
std::string stray_words_before_symbol(const std::string& line) {
    const std::vector<std::string> words = words_of(line);
    if (words.size() <= 3) return std::string();
    if (words[1] == "*" || words[1] == table_symbol(std::atoi(words[0].c_str()))) return std::string();
    const char* start = nullptr;
    const char* end = nullptr;
    if (number_text(words.back().c_str(), true, start, end) != NumberText::whole) return std::string();
    std::string stray;
    for (std::size_t i = 1; i + 2 < words.size(); ++i) stray += (stray.empty() ? "" : " ") + words[i];
    return stray;
}

// A symbol that reads as a damaged or non-finite number ("3,2", "32e", "inf"): no point-group
// symbol has other than mirrors or slashes after its leading digits ("4mm", "2/m", "-3m").
bool number_shaped_symbol(const char* symbol) {
    const char* start = nullptr;
    const char* end = nullptr;
    const NumberText kind = number_word(symbol, false, start, end);
    if (kind == NumberText::not_finite) return true;
    if (kind != NumberText::damaged) return false;
    const char cut = *decimal_end(start, false);
    return cut != 'm' && cut != '/';
}

// The line with those words left out: the code, the symbol and the flag.
std::string without_stray_words(const std::string& line) {
    const std::vector<std::string> words = words_of(line);
    return words[0] + " " + words[words.size() - 2] + " " + words.back();
}

// The per-crystal values of a guest crystal while its section is read.
struct Guest {
    char title[title_len];
    char symmetry_file[path_len];
    int symmat_count, sym_sign_mode;
    double symmat[9][cap_sym_matrices + 1];
    int epi_hkl[4][4];
    double epi_q[4][4];
    int point_group;
    char point_group_symbol[pg_symbol_len];
    int xtl_rhombo, xtl_system;
    double cell[6];

    void load(int k) {
        std::memcpy(title, bc.crystal_title[k], sizeof title);
        std::memcpy(symmetry_file, bc.symmetry_file[k], sizeof symmetry_file);
        if (k <= cap_sym_crystals) {
            symmat_count = bc.symmat_count[k];
            for (int e = 0; e < 9; ++e)
                for (int m = 1; m <= cap_sym_matrices; ++m) symmat[e][m] = bc.symmat[e][m][k];
        }
        sym_sign_mode = bc.sym_sign_mode[k];
        for (int c = 1; c <= 3; ++c)
            for (int kind = 0; kind < 4; ++kind) {
                epi_hkl[c][kind] = bc.epi_hkl[c][kind][k];
                epi_q[c][kind] = bc.epi_q[c][kind][k];
            }
        point_group = bc.point_group[k];
        std::memcpy(point_group_symbol, bc.point_group_symbol[k], sizeof point_group_symbol);
        xtl_rhombo = bc.xtl_rhombo[k];
        xtl_system = bc.xtl_system[k];
        double* cells[6] = {&bc.cell_a[k], &bc.cell_b[k], &bc.cell_c[k],
                            &bc.cell_alpha[k], &bc.cell_beta[k], &bc.cell_gamma[k]};
        for (int i = 0; i < 6; ++i) cell[i] = *cells[i];
    }

    void store(int k) const {
        std::memcpy(bc.crystal_title[k], title, sizeof title);
        std::memcpy(bc.symmetry_file[k], symmetry_file, sizeof symmetry_file);
        if (k <= cap_sym_crystals) {
            bc.symmat_count[k] = symmat_count;
            for (int e = 0; e < 9; ++e)
                for (int m = 1; m <= cap_sym_matrices; ++m) bc.symmat[e][m][k] = symmat[e][m];
        }
        bc.sym_sign_mode[k] = sym_sign_mode;
        for (int c = 1; c <= 3; ++c)
            for (int kind = 0; kind < 4; ++kind) {
                bc.epi_hkl[c][kind][k] = epi_hkl[c][kind];
                bc.epi_q[c][kind][k] = epi_q[c][kind];
            }
        bc.point_group[k] = point_group;
        std::memcpy(bc.point_group_symbol[k], point_group_symbol, sizeof point_group_symbol);
        bc.xtl_rhombo[k] = xtl_rhombo;
        bc.xtl_system[k] = xtl_system;
        double* cells[6] = {&bc.cell_a[k], &bc.cell_b[k], &bc.cell_c[k],
                            &bc.cell_alpha[k], &bc.cell_beta[k], &bc.cell_gamma[k]};
        for (int i = 0; i < 6; ++i) *cells[i] = cell[i];
    }
};

void read_guest_symmetry(ReadState& rs, Guest& g, bool& stop) {
    Input& in = rs.in;
    stop = true;
    if (!in.row({RecordValue(g.symmetry_file, path_len)}, RowRule{RecordTail::ignored}).whole()) return;
    int count = 0, sign = g.sym_sign_mode;
    std::vector<RecordValue> record = {count};
    if (rs.version() >= kdx::version_symmetry_sign_from) record.emplace_back(sign);
    if (!in.row(record).whole()) return;
    g.sym_sign_mode = sign;
    count = std::max(count, 0);
    g.symmat_count = rs.over(count, cap_sym_matrices, "symmetry matrices") ? cap_sym_matrices : count;
    if (!read_symmetry_matrices(in, count, cap_sym_matrices, [&g](int e, int m, double v) { g.symmat[e][m] = v; }))
        return;
    g.xtl_system = system_cartesian;
    stop = false;
}

// One relation line: " Face h k l Vector u v w (host)" or "(guest)", real indices in Cartesian mode.
// The word after the vector names the crystal: a line without it is no relation.
bool read_relation(Input& in, Guest& g, int face_kind, int vector_kind) {
    char face[16], vector[16];
    const Row r = bc.cartesian_mode
                      ? in.row({RecordValue(face, sizeof face), g.epi_q[1][face_kind], g.epi_q[2][face_kind],
                                g.epi_q[3][face_kind], RecordValue(vector, sizeof vector), g.epi_q[1][vector_kind],
                                g.epi_q[2][vector_kind], g.epi_q[3][vector_kind]})
                      : in.row({RecordValue(face, sizeof face), g.epi_hkl[1][face_kind], g.epi_hkl[2][face_kind],
                                g.epi_hkl[3][face_kind], RecordValue(vector, sizeof vector),
                                g.epi_hkl[1][vector_kind], g.epi_hkl[2][vector_kind], g.epi_hkl[3][vector_kind]});
    return r.whole() && *skip_spaces(r.rest()) != '\0';
}

// The guest's forms after the current forms. keep: the forms go into the model. Forms past the
// capacity are warned about once and skipped. Returns false when the section stops before the
// end record; fails the read (failed set) on indices the model cannot hold.
bool read_guest_forms(ReadState& rs, int k, bool keep, bool& failed) {
    const int limit = form_limit();
    int listed = bc.nform;
    for (;;) {
        int h[3] = {0, 0, 0};
        double q[3] = {0, 0, 0}, dist = 0.0;
        const int next = bc.nform + 1;
        if (keep && next <= limit) {
            for (int i = 0; i < 3; ++i) h[i] = bc.form_hkl[next][i + 1], q[i] = bc.form_q[next][i + 1];
            dist = bc.form_dist[next];
        }
        // The end record may stop at its indices.
        const RowRule rule{RecordTail::numbers_end, RecordFill::leading, true};
        const Row r = bc.cartesian_mode ? rs.in.row({q[0], q[1], q[2], dist}, rule)
                                        : rs.in.row({h[0], h[1], h[2], dist}, rule);
        bool end = r.count() >= 3 && (bc.cartesian_mode ? is_end_q(q[0]) && is_end_q(q[1]) && is_end_q(q[2])
                                                        : h[0] == end_index && h[1] == end_index &&
                                                              h[2] == end_index);
        if (end) return true;
        if (keep && r.count() >= 3 && !bc.cartesian_mode && !miller_indices_usable(rs.in, h[0], h[1], h[2])) {
            failed = true;
            return false;
        }
        if (r.count() < 4) return false;
        ++rs.form_lines;
        if (!keep || rs.over(++listed, limit, "input forms")) continue;
        for (int i = 0; i < 3; ++i) bc.form_hkl[next][i + 1] = h[i], bc.form_q[next][i + 1] = q[i];
        bc.form_dist[next] = dist;
        bc.nform = bc.xtl_form_last[k] = next;
    }
}

// A -666 section: one more crystal, an epitaxial guest. A guest beyond the capacities is read
// and dropped. False when the guest's title line is missing.
bool read_guest(ReadState& rs, const TagLine& t) {
    Input& in = rs.in;
    const int k = bc.ncrystal + 1;
    bool keep = !rs.over(k, crystal_limit(), "epitaxial crystals");
    if (keep && bc.cartesian_mode) keep = !rs.over(k, cap_sym_crystals, "Cartesian crystals");

    Guest g;
    std::memset(&g, 0, sizeof g);
    // What taking the guest changes, for a guest that turns out to have no usable cell.
    const int epitaxy_before = bc.epitaxy_state, twin_kind_before = bc.twin_kind;
    const int stnet_before = bc.stnet_symbols, edges_before = bc.edges_in_faces, cur_before = bc.cur_crystal;
    const int tag_line_number = in.line_number();
    if (keep && !rs.guest_words_kept) {
        rs.guest_words_kept = true;
        rs.before_guests = {bc.twin_kind, bc.edges_in_faces, bc.stnet_symbols};
    }
    if (keep) {
        bc.epitaxy_state = step_requested;
        bc.ncrystal = bc.cur_crystal = k;
        bc.epi_contact_type[k] = t.i1;
        bc.twin_kind = t.i2;
        bc.stnet_symbols = t.i4;
        bc.edges_in_faces = t.i5;
        bc.xtl_form_first[k] = bc.nform + 1;
        bc.xtl_form_last[k] = bc.nform;
        g.load(k);
        rs.guest_read = true;
    }

    const char* title = in.line();
    if (!title) return false;
    std::memset(g.title, 0, sizeof g.title);
    std::strncpy(g.title, title, title_len - 1);

    // A section that stops before the guest's cell is whole leaves no guest: a cell or symmetry the
    // file does not give would be written into the next save, which would not read back the same.
    // A section that a damaged number cuts leaves none either: its forms may be cut short.
    bool cell_read = false;
    auto done = [&]() {
        if (!keep) return true;
        if (!cell_read || in.section_damaged()) {
            bc.nform = bc.xtl_form_first[k] - 1;
            rs.guest_forms_unread = true;
            bc.ncrystal = k - 1;
            bc.cur_crystal = cur_before;
            bc.epitaxy_state = epitaxy_before;
            bc.twin_kind = twin_kind_before;
            bc.stnet_symbols = stnet_before;
            bc.edges_in_faces = edges_before;
            if (!in.section_damaged())
                rs.note("the epitaxial crystal of line " + std::to_string(tag_line_number) +
                        " stops before its cell and was left out");
            else if (!rs.quiet && !in.damages().empty()) {
                const Input::Damage& d = in.damages().back();
                rs.note("line " + std::to_string(d.line) + " holds " + d.what() +
                        ": the epitaxial crystal of line " + std::to_string(tag_line_number) +
                        " was left out with it");
                rs.damages_noted = in.damages().size();
            }
            return true;
        }
        g.store(k);
        return true;
    };

    if (bc.cartesian_mode) {
        bool stop = false;
        read_guest_symmetry(rs, g, stop);
        if (stop) return done();
    }
    if (!read_relation(in, g, 0, 2) || !read_relation(in, g, 1, 3)) return done();

    if (keep) bc.nsecface = 0;
    const Row whole = in.row({}, RowRule{RecordTail::ignored});
    // Bytes that are no text would be read as the symbol, and the rhombohedral flag from the symbol:
    // they are read as blanks, and told.
    std::string blanked = whole.rest() != nullptr ? whole.rest() : "";
    const bool control_bytes = whole.rest() != nullptr && in.line_has_control_bytes();
    if (control_bytes) {
        for (char& c : blanked)
            if (std::iscntrl(static_cast<unsigned char>(c))) c = ' ';
        if (keep && !rs.quiet)
            rs.note("line " + std::to_string(in.line_number()) + ", the point group of the epitaxial crystal of line " +
                    std::to_string(tag_line_number) + ", holds bytes that are no text: they were read as blanks");
    }
    // Words between the code and the last two (stray text before the symbol, "11 # 32 1") would be
    // read as the symbol and the flag: they are passed over, and told.
    const std::string stray = stray_words_before_symbol(blanked);
    if (!stray.empty()) {
        if (keep && !rs.quiet)
            rs.note("line " + std::to_string(in.line_number()) + ", the point group of the epitaxial crystal of line " +
                    std::to_string(tag_line_number) + ", holds the stray text " + stray + " before its symbol: it was "
                    "passed over");
        blanked = without_stray_words(blanked);
    }
    const RecordValue point_group[] = {g.point_group, RecordValue(g.point_group_symbol, pg_symbol_len), g.xtl_rhombo};
    const Row sym = whole.has_line() ? in.row_of(blanked.c_str(), point_group, 3,
                                                 RowRule{RecordTail::numbers_end, RecordFill::leading, true})
                                     : Row();
    if (keep && sym.count() >= 1 && !point_group_code(g.point_group))
        return refuse(in, "point group " + std::to_string(g.point_group));
    if (sym.count() >= 2 && std::strcmp(g.point_group_symbol, "*") == 0) g.point_group_symbol[0] = '\0';
    // A standard symbol that reads as a damaged number is not taken: the code's symbol stands for it.
    if (sym.count() >= 2 && !bc.cartesian_mode && number_shaped_symbol(g.point_group_symbol)) {
        const std::string symbol = table_symbol(g.point_group);
        if (keep && !rs.quiet)
            rs.note("line " + std::to_string(in.line_number()) + " holds the point-group symbol " +
                    g.point_group_symbol + ", which is no point-group symbol: " +
                    (symbol.empty() ? "it was left empty, as its code " + std::to_string(g.point_group) +
                                          " names no point group"
                                    : "the symbol " + symbol + " of its code " + std::to_string(g.point_group) +
                                          " was taken"));
        std::snprintf(g.point_group_symbol, sizeof g.point_group_symbol, "%s", symbol.c_str());
    }
    if (sym.count() < 3) return done();
    if (!in.row({g.cell[0], g.cell[1], g.cell[2]}).whole()) return done();
    if (!in.row({g.cell[3], g.cell[4], g.cell[5]}).whole()) return done();
    if (keep && !rs.quiet) {
        const std::string note = unusable_cell_note(g.cell, k);
        if (!note.empty()) rs.note(note);
    }
    if (!bc.cartesian_mode) g.xtl_system = system_of_crystal(g.point_group, g.xtl_rhombo, g.cell);
    cell_read = true;

    bool failed = false;
    if (!read_guest_forms(rs, k, keep, failed)) return failed ? false : done();

    // The translation line is taken whole or not at all: without it the guest stands at the distance
    // of its tag line, with no translation.
    double offset = 0.0, par = 0.0, perp = 0.0;
    const Row tr = in.row({offset, par, perp}, uncounted);
    rs.record_cut = !tr.whole() && !in.section_damaged();
    if (keep && rs.record_cut && !rs.quiet)
        rs.note("the translation line of the epitaxial crystal of line " + std::to_string(tag_line_number) +
                (tr.read().values == 0 ? " is missing"
                                       : " (line " + std::to_string(in.line_number()) + ") holds " +
                                             std::to_string(tr.read().values) + " of its 3 values") +
                ": the crystal was taken without translations, at the distance its tag line gives");
    if (!tr.whole()) offset = par = perp = 0.0;
    if (keep) {
        bc.epi_translation_par[k] = par;
        bc.epi_translation_perp[k] = perp;
        bc.epi_dist[k] = t.r + offset;
        bc.epi_flag_a[k] = (par != 0.0 || perp != 0.0) ? 1 : 0;
    }
    return done();
}

void read_space_group(ReadState& rs, const TagLine& t) {
    // Taken with or without guests: the record is crystal 1's, and a file that drops it would
    // leave the previous file's space group behind.
    bc.spgp_number_value = t.i1;
    bc.spgp_selector = 0;
    bc.spgp_option_a = t.i3;
    bc.spgp_option_b = t.i4;
    bc.spgp_k = t.r;
    bc.spgp_max_forms = t.i5;
    char number[spgp_text_len] = {}, hm[spgp_text_len] = {}, hall[spgp_text_len] = {};
    int widths[3] = {bc.spgp_widths[1], bc.spgp_widths[2], bc.spgp_widths[3]};
    const Row r = rs.in.row({RecordValue(number, sizeof number), RecordValue(hm, sizeof hm),
                             RecordValue(hall, sizeof hall), widths[0], widths[1], widths[2]},
                            RowRule{RecordTail::numbers_end, RecordFill::leading, true});
    if (r.count() >= 1 && damaged_space_group_number(number)) {
        if (!rs.quiet)
            rs.note("line " + std::to_string(rs.in.line_number()) + " holds the space-group number " + number +
                    ", which is no whole number: the space group was kept without its number text");
        number[0] = '\0';
    }
    char* texts[3] = {bc.spgp_number, bc.spgp_hm, bc.spgp_hall};
    const char* words[3] = {number, hm, hall};
    for (int i = 0; i < 3 && i < r.count(); ++i) {
        std::memset(texts[i], 0, spgp_text_len);
        std::strcpy(texts[i], words[i]);
    }
    for (int i = 0; i < 3 && 3 + i < r.count(); ++i) bc.spgp_widths[i + 1] = widths[i];
}

void read_symmetry_operators(ReadState& rs, const TagLine& t) {
    const int tag_line = rs.in.line_number();
    int count = std::max(t.i1, 0);
    bc.nsym_elements = rs.over(count, cap_sym_elements, "symmetry elements") ? cap_sym_elements : count;
    for (int i = 1; i <= count; ++i) {
        double dir[3] = {0, 0, 0};
        int kind = 0;
        bool kept = i <= cap_sym_elements;
        if (kept) dir[0] = bc.symaxis_dir[i][1], dir[1] = bc.symaxis_dir[i][2], dir[2] = bc.symaxis_dir[i][3],
                  kind = bc.sym_element_kind[i];
        const Row r = rs.in.row({dir[0], dir[1], dir[2], kind}, uncounted);
        if (!r.whole()) {
            // An element the file does not hold whole is no element: the list ends before it.
            bc.nsym_elements = std::min(bc.nsym_elements, i - 1);
            if (!rs.in.section_damaged())
                note_records_lost(rs, tag_line, "symmetry element", count, i - 1,
                                  r.has_line() ? rs.in.line_number() : 0);
            return;
        }
        if (kept) {
            for (int c = 0; c < 3; ++c) bc.symaxis_dir[i][c + 1] = dir[c];
            bc.sym_element_kind[i] = kind;
        }
    }
}

}  // namespace

bool twin_parents_usable(const Input& in) {
    const int count = bounded(bc.ntwin, cap_twins);
    for (int i = 1; i <= count; ++i) {
        const int parent = bc.twin_parent[i];
        if (parent < 0 || parent > count)
            return refuse(in, "parent twin " + std::to_string(parent) + " of twin " + std::to_string(i), false);
    }
    return true;
}

bool read_model_section(ReadState& rs, const TagLine& t) {
    switch (t.tag) {
    case tag_reflection_twin:
    case tag_rotation_twin: read_twin(rs, t); break;
    case tag_rhombic_section: read_rhombic_section(rs, t); break;
    case tag_composition_plane: read_composition_plane(rs, t, cplane_type_indexed); break;
    case tag_twin_parents: read_twin_parents(rs, t); break;
    case tag_epitaxy: return read_guest(rs, t);
    case tag_space_group: read_space_group(rs, t); break;
    case tag_symmetry_operators: read_symmetry_operators(rs, t); break;
    case tag_twin_scaling:
        bc.twin_scaling_on = t.i1;
        bc.twin_scale_step = t.r;
        for (int i = 1; i <= cap_twins; ++i) bc.twin_scale[i] = 1.0 - i * bc.twin_scale_step;
        break;
    default: break;
    }
    return true;
}

}  // namespace kdx
