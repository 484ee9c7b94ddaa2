#include "cif.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <sys/mman.h>
#include <sys/stat.h>

#include "blocks.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "number_text.h"
#include "record_line.h"
#include "sg_import.h"
#include "structure_text.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

// Classes of bytes, looked up once per character of the file: the CIF white space, and the
// bytes that can open a comment, a quoted value, a text field or a block header.
// How a token's first byte settles its kind: the first three open a word.
enum TokenStart : unsigned char { word_start, tag_start, reserved_start, quote_start, semicolon_start, comment_start };

struct ByteTable {
    bool blank[256] = {};
    bool special[256] = {};
    TokenStart token_start[256] = {};
    constexpr ByteTable() {
        for (unsigned char c : {' ', '\t', '\n', '\r', '\v', '\f'}) blank[c] = true;
        for (unsigned char c : {'#', '\'', '"', ';', 'd', 'D'}) special[c] = true;
        token_start[static_cast<unsigned char>('_')] = tag_start;
        for (unsigned char c : {'d', 'D', 'l', 'L', 's', 'S', 'g', 'G'}) token_start[c] = reserved_start;
        for (unsigned char c : {'\'', '"'}) token_start[c] = quote_start;
        token_start[static_cast<unsigned char>(';')] = semicolon_start;
        token_start[static_cast<unsigned char>('#')] = comment_start;
    }
};
constexpr ByteTable byte_table;

bool is_white_space(char c) { return byte_table.blank[static_cast<unsigned char>(c)]; }
bool is_special(char c) { return byte_table.special[static_cast<unsigned char>(c)]; }

#if defined(__SSE2__)
// Bit i set when p[i] is white space, for the sixteen bytes at p: tab, line feed, vertical tab,
// form feed and carriage return are the bytes 9 to 13.
unsigned blank_mask(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i from_tab = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(from_tab, _mm_set1_epi8('\r' - '\t')), from_tab);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')))));
}
#endif

// The first white-space byte from p on, or end; sixteen bytes at a time where the processor
// compares them in one step.
const char* skip_word(const char* p, const char* end) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const unsigned mask = blank_mask(p);
        if (mask != 0) return p + __builtin_ctz(mask);
    }
#endif
    while (p < end && !is_white_space(*p)) ++p;
    return p;
}

// The first byte from p on that is no white space, or end.
const char* skip_white_space(const char* p, const char* end) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const unsigned mask = ~blank_mask(p) & 0xffffu;
        if (mask != 0) return p + __builtin_ctz(mask);
    }
#endif
    while (p < end && is_white_space(*p)) ++p;
    return p;
}

// ASCII lower case without the locale lookup of std::tolower: it runs for every token.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (ascii_lower(text[i]) != ascii_lower(prefix[i])) return false;
    return true;
}

bool equal_nocase(std::string_view a, std::string_view b) { return a.size() == b.size() && starts_with_nocase(a, b); }

// Reads CIF 1.1 tokens one at a time from a whole file in memory.
class CifLexer {
public:
    struct Token {
        CifToken::Kind kind = CifToken::other;
        std::string_view text;
        bool quoted = false;
        bool end = true;
    };

    explicit CifLexer(std::string_view text, std::size_t from = 0)
        : begin_(text.data()), end_(text.data() + text.size()), p_(begin_ + std::min(from, text.size())) {}

    // Go on reading at offset at.
    void skip_to(std::size_t at) {
        p_ = std::max(begin_ + std::min(at, static_cast<std::size_t>(end_ - begin_)), p_);
    }

    Token next() {
#if defined(__SSE2__)
        // Most tokens are words that start and end within 32 bytes of where the last one ended:
        // one comparison of those bytes finds both ends.
        if (end_ - p_ >= 32) {
            const std::uint64_t blanks = blank_mask(p_) | std::uint64_t{blank_mask(p_ + 16)} << 16;
            const int start = __builtin_ctzll(~blanks);  // 32 when all are blank
            const std::uint64_t word_and_after = blanks >> start;
            if (word_and_after != 0 && starts_word(p_[start]))
                return word(p_ + start, p_ + start + __builtin_ctzll(word_and_after));
        }
#endif
        return any_token();
    }

private:
    // The next token, whatever it is and wherever it ends.
    Token any_token() {
        // White space and comments.
        const char* p = skip_white_space(p_, end_);
        while (p < end_ && *p == '#') {
            while (p < end_ && *p != '\n' && *p != '\r') ++p;
            p = skip_white_space(p, end_);
        }
        p_ = p;
        if (p == end_) return Token{};
        const char c = *p;
        const TokenStart start = byte_table.token_start[static_cast<unsigned char>(c)];
        if (start == quote_start) return {CifToken::value, quoted(c), true, false};
        if (start == semicolon_start && (p == begin_ || p[-1] == '\n' || p[-1] == '\r'))
            return {CifToken::value, text_field(), true, false};
        return word(p, skip_word(p + 1, end_));
    }

    static bool starts_word(char c) { return byte_table.token_start[static_cast<unsigned char>(c)] <= reserved_start; }

    // The word from p to word_end, which the reading goes on after.
    Token word(const char* p, const char* word_end) {
        p_ = word_end;
        const std::string_view text(p, static_cast<std::size_t>(word_end - p));
        // Only words of at least five characters starting with d, l, s, g (any case) can be
        // reserved words; everything else is settled by its first character.
        const TokenStart start = byte_table.token_start[static_cast<unsigned char>(*p)];
        if (start == tag_start) return {CifToken::tag, text, false, false};
        if (start == reserved_start && text.size() >= 5) return reserved_or_value(text);
        return {CifToken::value, text, false, false};
    }

    // A word of five characters or more starting with d, l, s or g: a block header, "loop_",
    // another reserved word or a value.
    static Token reserved_or_value(std::string_view word) {
        if (starts_with_nocase(word, "data_")) return {CifToken::block, word.substr(5), false, false};
        if (equal_nocase(word, "loop_")) return {CifToken::loop, word, false, false};
        if (starts_with_nocase(word, "save_") || equal_nocase(word, "global_") || equal_nocase(word, "stop_"))
            return {CifToken::other, word, false, false};
        return {CifToken::value, word, false, false};
    }

    // A text field: from after the opening ';' to the line end before the closing ';' line.
    std::string_view text_field() {
        const char* const start = p_ + 1;
        for (const char* p = start; p < end_; ++p) {
            if (*p == ';' && (p[-1] == '\n' || p[-1] == '\r')) {
                const char* last = p;
                if (last > start && last[-1] == '\n') --last;
                if (last > start && last[-1] == '\r') --last;
                p_ = p + 1;
                return std::string_view(start, static_cast<std::size_t>(last - start));
            }
        }
        p_ = end_;
        return std::string_view(start, static_cast<std::size_t>(end_ - start));
    }

    // A quoted value: closed by the same quote followed by white space or the end; a value left
    // open at its line end is taken to the line end.
    std::string_view quoted(char q) {
        const char* const start = p_ + 1;
        const char* p = start;
        for (; p < end_ && *p != '\n' && *p != '\r'; ++p) {
            if (*p == q && (p + 1 == end_ || is_white_space(p[1]))) {
                p_ = p + 1;
                return std::string_view(start, static_cast<std::size_t>(p - start));
            }
        }
        p_ = p;
        return std::string_view(start, static_cast<std::size_t>(p - start));
    }

    const char* begin_;
    const char* end_;
    const char* p_;
};

// A value of a tag or loop column: "?" and "." mean no value.
bool is_null(const CifLexer::Token& t) { return !t.quoted && (t.text == "?" || t.text == "."); }

// value without surrounding white space into dst, cut to its field and at a NUL byte.
void set_text(char* dst, std::size_t size, std::string_view value) {
    const std::size_t b = value.find_first_not_of(" \t\r\n");
    const std::size_t e = value.find_last_not_of(" \t\r\n");
    value = b == std::string_view::npos ? std::string_view() : value.substr(b, e - b + 1);
    value = value.substr(0, std::min(value.find('\0'), size - 1));
    *std::copy(value.begin(), value.end(), dst) = '\0';
}

// A value up to its first "(" (a standard uncertainty), in a terminated buffer for the C
// conversions; a longer value than any number is cut.
struct NumberText {
    char text[64];
    explicit NumberText(std::string_view value) {
        const std::size_t paren = value.find('(');
        if (paren != std::string_view::npos) value = value.substr(0, paren);
        const std::size_t n = std::min(value.size(), sizeof text - 1);
        std::memcpy(text, value.data(), n);
        text[n] = '\0';
    }
};

// The number of a text as strtod reads it in the C locale. A decimal number is read by from_chars,
// which rounds as strtod does and is many times quicker; a sign '+', blanks, hexadecimal, words
// and numbers out of range are left to strtod.
double c_number(const char* text) {
    const char* digits = text + (text[0] == '-');
    const bool decimal = (std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.') &&
                         !(digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
    if (decimal) {
        double v = 0.0;
        if (std::from_chars(text, text + std::strlen(text), v).ec == std::errc()) return v;
    }
    return std::strtod(text, nullptr);
}

// The number of a value, cut at its first "(": "?" and "." give 0.
double number(std::string_view value) {
    const double v = c_number(NumberText(value).text);
    return std::isfinite(v) ? v : 0.0;
}

// The integer of a value, cut at its first "("; no digits give 0.
int integer(std::string_view value) {
    const long v = std::strtol(NumberText(value).text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, -2147483647L, 2147483647L));
}

// A space-group number: a whole number, perhaps written as a real ("136.0", "136.") and followed
// by its uncertainty ("136(0)") or a setting ("136:2"). False for any other text ("13.6", "1,36",
// "136q", "inf", "13 6").
bool space_group_number(std::string_view value, int& number_read) {
    const std::string text(value.substr(0, value.find_first_of(":(")));
    const char* start = nullptr;
    const char* end = nullptr;
    if (kdx::number_word(text.c_str(), false, start, end) != kdx::NumberText::whole || *kdx::skip_spaces(end) != '\0')
        return false;
    const double v = std::strtod(start, nullptr);
    if (v != std::floor(v) || std::fabs(v) > 2147483647.0) return false;
    number_read = static_cast<int>(v);
    return true;
}

// Single items the reader takes, by tag (compared whole, ignoring case).
enum Item {
    cell_a, cell_b, cell_c, cell_a_nm, cell_b_nm, cell_c_nm, cell_a_pm, cell_b_pm, cell_c_pm,
    cell_alpha, cell_beta, cell_gamma, cell_setting, symop_xyz, name_hall, name_hm, sg_number_item,
    fract_first, fract_last = fract_first + 8, fract_vector_first, fract_vector_last = fract_vector_first + 2,
};
// A tag the reader takes, in lower case, and its item or column.
struct TagName {
    std::string_view tag;
    int value;
};
constexpr TagName item_names[] = {
    {"_cell_length_a", cell_a}, {"_cell.length_a", cell_a},
    {"_cell_length_b", cell_b}, {"_cell.length_b", cell_b},
    {"_cell_length_c", cell_c}, {"_cell.length_c", cell_c},
    {"_cell_length_a_nm", cell_a_nm}, {"_cell_length_b_nm", cell_b_nm}, {"_cell_length_c_nm", cell_c_nm},
    {"_cell_length_a_pm", cell_a_pm}, {"_cell_length_b_pm", cell_b_pm}, {"_cell_length_c_pm", cell_c_pm},
    {"_cell_angle_alpha", cell_alpha}, {"_cell.angle_alpha", cell_alpha},
    {"_cell_angle_beta", cell_beta}, {"_cell.angle_beta", cell_beta},
    {"_cell_angle_gamma", cell_gamma}, {"_cell.angle_gamma", cell_gamma},
    {"_symmetry_cell_setting", cell_setting}, {"_space_group_crystal_system", cell_setting},
    {"_space_group.crystal_system", cell_setting},
    {"_symmetry_equiv_pos_as_xyz", symop_xyz}, {"_space_group_symop_operation_xyz", symop_xyz},
    {"_symmetry_equiv.pos_as_xyz", symop_xyz}, {"_space_group_symop.operation_xyz", symop_xyz},
    {"_symmetry_space_group_name_hall", name_hall}, {"_symmetry.space_group_name_hall", name_hall},
    {"_space_group_name_hall", name_hall}, {"_space_group.name_hall", name_hall},
    {"_symmetry_space_group_name_h-m", name_hm}, {"_symmetry.space_group_name_h-m", name_hm},
    {"_space_group_name_h-m_alt", name_hm}, {"_space_group.name_h-m_alt", name_hm},
    {"_symmetry_int_tables_number", sg_number_item}, {"_symmetry.int_tables_number", sg_number_item},
    {"_space_group_it_number", sg_number_item}, {"_space_group.it_number", sg_number_item},
    {"_atom_sites.fract_transf_matrix[1][1]", fract_first + 0},
    {"_atom_sites.fract_transf_matrix[1][2]", fract_first + 1},
    {"_atom_sites.fract_transf_matrix[1][3]", fract_first + 2},
    {"_atom_sites.fract_transf_matrix[2][1]", fract_first + 3},
    {"_atom_sites.fract_transf_matrix[2][2]", fract_first + 4},
    {"_atom_sites.fract_transf_matrix[2][3]", fract_first + 5},
    {"_atom_sites.fract_transf_matrix[3][1]", fract_first + 6},
    {"_atom_sites.fract_transf_matrix[3][2]", fract_first + 7},
    {"_atom_sites.fract_transf_matrix[3][3]", fract_first + 8},
    {"_atom_sites.fract_transf_vector[1]", fract_vector_first + 0},
    {"_atom_sites.fract_transf_vector[2]", fract_vector_first + 1},
    {"_atom_sites.fract_transf_vector[3]", fract_vector_first + 2},
};

// The values of a table of tags, looked up whole ignoring case; -1 for a tag the table does not
// name. The slots are found by a hash of the length and a few letters, so most tags of a file,
// which the table does not name, are settled without a comparison.
class TagTable {
public:
    template <std::size_t N>
    explicit TagTable(const TagName (&names)[N]) {
        static_assert(2 * N <= slot_count, "a table at most half full");
        for (const TagName& n : names) {
            std::size_t i = slot_of(n.tag);
            while (!slots_[i].tag.empty()) i = (i + 1) % slot_count;
            slots_[i] = n;
        }
    }
    int operator()(std::string_view tag) const {
        // Files mostly write tags in lower case, as the table holds them: compared as they stand first.
        for (std::size_t i = slot_of(tag); !slots_[i].tag.empty(); i = (i + 1) % slot_count)
            if (tag == slots_[i].tag || equal_nocase(tag, slots_[i].tag)) return slots_[i].value;
        return -1;
    }

private:
    static constexpr std::size_t slot_count = 256;

    // From the length, the sixth letter and the last four, ignoring case.
    static std::size_t slot_of(std::string_view tag) {
        const std::size_t n = tag.size();
        std::size_t h = n;
        if (n > 5) h = h * 31 + static_cast<unsigned char>(ascii_lower(tag[5]));
        for (std::size_t i = n - std::min<std::size_t>(n, 4); i < n; ++i)
            h = h * 31 + static_cast<unsigned char>(ascii_lower(tag[i]));
        return h % slot_count;
    }

    TagName slots_[slot_count] = {};
};

int item_of(std::string_view tag) {
    static const TagTable items(item_names);
    return items(tag);
}

// Loop columns the reader takes. Runs of columns read alike (coordinates, tensor coefficients,
// the fractionalisation) keep their order. Those from symop_column on go to the block, not to an atom.
enum CifColumn {
    site_label, site_type, site_x, site_y, site_z, site_u_iso, site_b_iso, site_wyckoff, site_occupancy,
    site_disorder_group,
    aniso_u_label, aniso_u_first, aniso_u_last = aniso_u_first + 5,
    aniso_beta_label, aniso_beta_first, aniso_beta_last = aniso_beta_first + 5,
    mm_label, mm_type, mm_x, mm_y, mm_z, mm_group, mm_residue, mm_chain, mm_auth_seq, mm_label_seq, mm_serial,
    symop_column, fract_column_first, fract_column_last = fract_column_first + 8, fract_vector_column_first,
    fract_vector_column_last = fract_vector_column_first + 2, face_h, face_k, face_l, face_distance,
    symop_site_id,
};
constexpr TagName cif_column_names[] = {
    {"_atom_site_label", site_label}, {"_atom_site_type_symbol", site_type},
    {"_atom_site_fract_x", site_x}, {"_atom_site_fract_y", site_y}, {"_atom_site_fract_z", site_z},
    {"_atom_site_u_iso_or_equiv", site_u_iso}, {"_atom_site_b_iso_or_equiv", site_b_iso},
    {"_atom_site_wyckoff_symbol", site_wyckoff}, {"_atom_site_occupancy", site_occupancy},
    {"_atom_site_disorder_group", site_disorder_group},
    {"_atom_site_aniso_label", aniso_u_label},
    {"_atom_site_aniso_u_11", CifColumn(aniso_u_first + 0)}, {"_atom_site_aniso_u_22", CifColumn(aniso_u_first + 1)},
    {"_atom_site_aniso_u_33", CifColumn(aniso_u_first + 2)}, {"_atom_site_aniso_u_12", CifColumn(aniso_u_first + 3)},
    {"_atom_site_aniso_u_13", CifColumn(aniso_u_first + 4)}, {"_atom_site_aniso_u_23", CifColumn(aniso_u_first + 5)},
    {"_xact_atom_site_aniso_label", aniso_beta_label},
    {"_xact_atom_site_aniso_beta_11", CifColumn(aniso_beta_first + 0)},
    {"_xact_atom_site_aniso_beta_22", CifColumn(aniso_beta_first + 1)},
    {"_xact_atom_site_aniso_beta_33", CifColumn(aniso_beta_first + 2)},
    {"_xact_atom_site_aniso_beta_12", CifColumn(aniso_beta_first + 3)},
    {"_xact_atom_site_aniso_beta_13", CifColumn(aniso_beta_first + 4)},
    {"_xact_atom_site_aniso_beta_23", CifColumn(aniso_beta_first + 5)},
    {"_atom_site.label_atom_id", mm_label}, {"_atom_site.type_symbol", mm_type},
    {"_atom_site.cartn_x", mm_x}, {"_atom_site.cartn_y", mm_y}, {"_atom_site.cartn_z", mm_z},
    {"_atom_site.group_pdb", mm_group}, {"_atom_site.label_comp_id", mm_residue},
    {"_atom_site.label_asym_id", mm_chain}, {"_atom_site.auth_seq_id", mm_auth_seq},
    {"_atom_site.label_seq_id", mm_label_seq}, {"_atom_site.id", mm_serial},
    {"_symmetry_equiv_pos_as_xyz", symop_column}, {"_space_group_symop_operation_xyz", symop_column},
    {"_space_group_symop.operation_xyz", symop_column}, {"_symmetry_equiv.pos_as_xyz", symop_column},
    {"_atom_sites.fract_transf_matrix[1][1]", CifColumn(fract_column_first + 0)},
    {"_atom_sites.fract_transf_matrix[1][2]", CifColumn(fract_column_first + 1)},
    {"_atom_sites.fract_transf_matrix[1][3]", CifColumn(fract_column_first + 2)},
    {"_atom_sites.fract_transf_matrix[2][1]", CifColumn(fract_column_first + 3)},
    {"_atom_sites.fract_transf_matrix[2][2]", CifColumn(fract_column_first + 4)},
    {"_atom_sites.fract_transf_matrix[2][3]", CifColumn(fract_column_first + 5)},
    {"_atom_sites.fract_transf_matrix[3][1]", CifColumn(fract_column_first + 6)},
    {"_atom_sites.fract_transf_matrix[3][2]", CifColumn(fract_column_first + 7)},
    {"_atom_sites.fract_transf_matrix[3][3]", CifColumn(fract_column_first + 8)},
    {"_atom_sites.fract_transf_vector[1]", CifColumn(fract_vector_column_first + 0)},
    {"_atom_sites.fract_transf_vector[2]", CifColumn(fract_vector_column_first + 1)},
    {"_atom_sites.fract_transf_vector[3]", CifColumn(fract_vector_column_first + 2)},
    {"_exptl_crystal_face_index_h", face_h}, {"_exptl_crystal_face_index_k", face_k},
    {"_exptl_crystal_face_index_l", face_l}, {"_exptl_crystal_face_perp_dist", face_distance},
    {"_symmetry_equiv_pos_site_id", symop_site_id},
};

// The column a loop tag names; -1 for a column the reader passes over.
int column_of(std::string_view tag) {
    static const TagTable columns(cif_column_names);
    return columns(tag);
}

// State of reading the chosen block.
struct CifState {
    _lsymm record{};
    bool angle_given[3] = {};
    double h = 0.0, k = 0.0, l = 0.0;  // face indices, kept from row to row and loop to loop
    bool cartesian = false;
    bool is_csd = false;
    // The block's contents as read, and the offset of their first byte in limpfile: a refused
    // cell word is told with its line.
    const char* text = nullptr;
    long long text_at = 0;
};

// A cell value, or false when it is no number (told with its line).
bool cell_value(const CifState& st, const CifLexer::Token& value, double& number_read) {
    if (is_null(value)) {
        number_read = 0.0;
        return true;
    }
    if (!reader::is_cell_number(value.text)) {
        const long long at = st.text_at + (st.text != nullptr ? value.text.data() - st.text : 0);
        const long line = limpfile != nullptr ? import_line_of(limpfile, static_cast<long>(at)) : 0;
        reader::refuse_cell_word(value.text, line);
        return false;
    }
    number_read = number(value.text);
    return true;
}

// An operator: a word that is not quoted holds no blanks to drop.
void take_operator(_lsymm& r, const CifLexer::Token& value) {
    if (is_null(value)) return;
    if (value.quoted)
        import_operator(value.text);
    else
        import_operator_word(value.text);
    r.has_operators = true;
}

void take_item(CifState& st, int item, const CifLexer::Token& value) {
    _lsymm& r = st.record;
    const std::string_view v = value.text;
    double cell = 0.0;
    if (item >= cell_a && item <= cell_gamma && !cell_value(st, value, cell)) return;
    switch (item) {
        case cell_a: case cell_b: case cell_c: r.cell[item - cell_a] = cell; break;
        case cell_a_nm: case cell_b_nm: case cell_c_nm: r.cell[item - cell_a_nm] = cell * 10.0; break;
        case cell_a_pm: case cell_b_pm: case cell_c_pm: r.cell[item - cell_a_pm] = cell / 100.0; break;
        case cell_alpha: case cell_beta: case cell_gamma:
            if (is_null(value)) break;
            r.cell[3 + item - cell_alpha] = cell;
            st.angle_given[item - cell_alpha] = true;
            break;
        case cell_setting: {
            static constexpr struct {
                const char* name;
                int system;
            } systems[] = {{"triclinic", system_triclinic},   {"monoclinic", system_monoclinic},
                           {"orthorhombic", system_orthorhombic}, {"trigonal", system_trigonal},
                           {"rhombohedral", system_trigonal},    {"tetragonal", system_tetragonal},
                           {"hexagonal", system_hexagonal},      {"cubic", system_cubic}};
            for (const auto& s : systems)
                if (equal_nocase(v, s.name)) r.system = s.system;
            break;
        }
        case symop_xyz: take_operator(r, value); break;
        case name_hall:
            if (!is_null(value)) take_symbol(r.hall_symbol, sizeof r.hall_symbol, std::string(v), "Hall symbol");
            break;
        case name_hm:
            if (is_null(value)) break;
            take_symbol(r.spgp_symbol, sizeof r.spgp_symbol, std::string(v), "space-group symbol");
            // The macromolecular "H 3", "H 3 2": rhombohedral groups on hexagonal axes.
            if ((r.spgp_symbol[0] == 'H' || r.spgp_symbol[0] == 'h') && r.spgp_symbol[1] == ' ') {
                const std::string hexagonal = "R" + std::string(r.spgp_symbol + 1) + ":H";
                set_text(r.spgp_symbol, sizeof r.spgp_symbol, hexagonal);
            }
            break;
        case sg_number_item: {
            if (is_null(value)) break;
            if (!space_group_number(v, r.sg_number))
                message_box("The space-group number '" + std::string(v.substr(0, 40)) + "' in " + import_file_name() +
                            " is no whole number and cannot be read - it is ignored");
            break;
        }
        default:
            if (item >= fract_first && item <= fract_last) {
                const int i = (item - fract_first) / 3, j = (item - fract_first) % 3;
                r.fract_matrix[3 * j + i] = number(v);
                if (item == fract_first) r.has_fract_matrix = true;
            } else if (item >= fract_vector_first && item <= fract_vector_last) {
                r.fract_vector[item - fract_vector_first] = number(v);
            }
            break;
    }
}

// One loop: its columns in order (-1 for one passed over), how many the reader takes, whether
// they all go to the block (operators, the fractionalisation, forms: no atom in a row) and
// whether the molecule warning has been given for it.
struct Loop {
    std::vector<int> columns;
    int recognised = 0;
    bool block_only = true;
    bool pdb_warned = false;
};

// What one row of an atom loop gives.
struct Row {
    _impat atom{};
    _aniso aniso{};
    _pdbat pdb{};
    bool has_label = false, has_aniso = false, beta = false, has_pdb = false, cartesian = false;
    Row() {
        atom.displacement_kind = -1;
        atom.multiplicity = 1;
        atom.occupancy = 1.0;
        pdb.record_type = 1;
    }
};

bool in(int column, int first, int last) { return column >= first && column <= last; }

// The site itself, fractional or Cartesian. False when the row is a site to pass over.
bool take_site_column(Row& r, int column, std::string_view v) {
    _impat& atom = r.atom;
    if (column == site_label || column == mm_label) {
        set_text(atom.label, sizeof atom.label, v);
        set_text(atom.name, sizeof atom.name, v);
        r.has_label = true;
    } else if (column == site_type || column == mm_type) {
        set_text(atom.type_symbol, sizeof atom.type_symbol, v);
    } else if (in(column, site_x, site_z) || in(column, mm_x, mm_z)) {
        const int axis = column >= mm_x ? column - mm_x : column - site_x;
        (axis == 0 ? atom.x : axis == 1 ? atom.y : atom.z) = number(v);
        if (column >= mm_x) r.cartesian = true;
    } else if (column == site_u_iso || column == site_b_iso) {
        atom.displacement[0] = number(v);
        atom.displacement_kind = column == site_u_iso ? 10 : 6;
        atom.displacement_given = true;
    } else if (column == site_wyckoff) {
        set_text(atom.wyckoff, sizeof atom.wyckoff, v);
    } else if (column == site_occupancy) {
        atom.occupancy = number(v);
    } else if (column == site_disorder_group) {
        if (!v.empty() && v[0] != '.' && integer(v) > 1) return false;
    }
    return true;
}

// Displacement tensors and the macromolecular columns.
void take_aniso_or_pdb_column(Row& r, int column, std::string_view v) {
    if (column == aniso_u_label || column == aniso_beta_label) {
        set_text(r.aniso.label, sizeof r.aniso.label, v);
        r.has_aniso = true;
    } else if (in(column, aniso_u_first, aniso_u_last)) {
        r.aniso.coefficients[column - aniso_u_first] = number(v);
    } else if (in(column, aniso_beta_first, aniso_beta_last)) {
        r.aniso.coefficients[column - aniso_beta_first] = number(v);
        r.beta = true;
    } else if (in(column, mm_group, mm_serial)) {
        _pdbat& pdb = r.pdb;
        r.has_pdb = true;
        if (column == mm_group && starts_with_nocase(v, "HETA")) pdb.record_type = 2;
        if (column == mm_residue) set_text(pdb.residue, sizeof pdb.residue, v.substr(0, 3));
        if (column == mm_chain) set_text(pdb.chain, sizeof pdb.chain, v.substr(0, 1));
        if (column == mm_auth_seq || column == mm_label_seq) pdb.residue_number = integer(v);
        if (column == mm_label_seq && pdb.residue_number < 1) pdb.record_type = 2;
        if (column == mm_serial) pdb.serial = integer(v);
    }
}

// Operators, the fractionalisation and form rows, which go to the block.
void take_block_column(CifState& st, int column, const CifLexer::Token& token, std::string_view v) {
    if (column == symop_column) {
        take_operator(st.record, token);
    } else if (in(column, fract_column_first, fract_column_last)) {
        take_item(st, fract_first + (column - fract_column_first), token);
    } else if (in(column, fract_vector_column_first, fract_vector_column_last)) {
        take_item(st, fract_vector_first + (column - fract_vector_column_first), token);
    } else if (column == face_h) {
        st.h = number(v);
    } else if (column == face_k) {
        st.k = number(v);
    } else if (column == face_l) {
        st.l = number(v);
    } else if (column == face_distance) {
        imptform(st.h, st.k, st.l, number(v));
    }
}

// CSD blocks: atoms whose label ends in neither a digit nor "?" are passed over.
bool passed_over_in_csd(const CifState& st, const Row& r) {
    if (!st.is_csd || !r.has_label || r.cartesian) return false;
    const std::size_t n = std::strlen(r.atom.label);
    const char last = n > 0 ? r.atom.label[n - 1] : '\0';
    return !std::isdigit(static_cast<unsigned char>(last)) && last != '?' && !getimolec();
}

void take_row(CifState& st, Loop& loop, const std::vector<CifLexer::Token>& row) {
    if (loop.block_only) {
        for (std::size_t c = 0; c < loop.columns.size() && c < row.size(); ++c)
            if (loop.columns[c] >= 0) take_block_column(st, loop.columns[c], row[c], row[c].text);
        return;
    }
    Row r;
    for (std::size_t c = 0; c < loop.columns.size() && c < row.size(); ++c) {
        const int column = loop.columns[c];
        if (column < 0) continue;
        const std::string_view v = row[c].text;
        if (!take_site_column(r, column, v)) return;
        take_aniso_or_pdb_column(r, column, v);
        take_block_column(st, column, row[c], v);
    }
    if (r.cartesian) st.cartesian = true;
    if (passed_over_in_csd(st, r)) return;
    if (r.has_pdb && !loop.pdb_warned) {
        setPDB();
        allocatom(50);
        loop.pdb_warned = true;
    }
    if (r.has_label) addat(r.atom, r.atom.label, r.atom.name);
    if (r.has_aniso) {
        int status = 0;
        addtfac(r.aniso, r.beta ? 0 : 8, 0, status);
    }
    if (r.has_pdb) addpdb(r.pdb);
}

// The first special byte of data from i on, or n: sixteen bytes at a time where the processor
// compares them in one step.
std::size_t next_special(const char* data, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
    const __m128i hash = _mm_set1_epi8('#'), apostrophe = _mm_set1_epi8('\''), quote = _mm_set1_epi8('"');
    const __m128i semicolon = _mm_set1_epi8(';'), d = _mm_set1_epi8('d'), case_bit = _mm_set1_epi8(0x20);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, hash), _mm_cmpeq_epi8(v, apostrophe)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, semicolon)),
                         _mm_cmpeq_epi8(_mm_or_si128(v, case_bit), d)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (i < n && !is_special(data[i])) ++i;
    return i;
}

// The block headers of a CIF text fed in pieces, found where CifLexer finds them: a word that
// begins "data_" (any case) at the start of a token, outside comments, quoted values and text
// fields. Only a byte that can open one of these at a token start is looked at closely: the atom
// rows of the blocks not chosen are passed over sixteen bytes at a time.
class HeaderScan {
public:
    // The next piece of the text.
    void feed(const char* data, std::size_t n);
    // The end of the text: a header word still open ends there.
    void finish() {
        if (state_ == header_word) end_word(length);
    }

    std::vector<CifBlockStart> headers;
    std::size_t length = 0;  // bytes fed so far

private:
    enum State { between, after_field, header_word, quoted, comment, text_field };

    std::size_t start_token(const char* data, std::size_t i, char before);
    void end_word(std::size_t end);

    State state_ = between;
    char last_ = '\n';  // the byte before the piece: the text begins a line
    char quote_ = 0;
    bool quote_ends_piece_ = false;
    std::string word_;
    std::size_t word_start_ = 0;
};

// Where the token starting at data[i] leaves off being looked at; before is the byte before it.
std::size_t HeaderScan::start_token(const char* data, std::size_t i, char before) {
    const char c = data[i];
    state_ = between;
    if (c == ';') {
        if (before == '\n' || before == '\r') state_ = text_field;
    } else if (c == '\'' || c == '"') {
        state_ = quoted;
        quote_ = c;
    } else if (c == '#') {
        state_ = comment;
    } else if (c == 'd' || c == 'D') {
        state_ = header_word;
        word_.clear();
        word_start_ = length + i;
        return i;
    }
    // Any other word needs no look: the rest of it follows no white space.
    return i + 1;
}

void HeaderScan::end_word(std::size_t end) {
    if (word_.size() >= 5 && starts_with_nocase(word_, "data_")) headers.push_back({word_.substr(5), word_start_, end});
    word_.clear();
    state_ = between;
}

void HeaderScan::feed(const char* data, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        switch (state_) {
            case between:
                for (i = next_special(data, i, n); i < n; i = next_special(data, i + 1, n)) {
                    const char before = i > 0 ? data[i - 1] : last_;
                    if (is_white_space(before)) {
                        i = start_token(data, i, before);
                        break;
                    }
                }
                break;
            case after_field:
                // The byte after a text field's closing ';' starts a token unless it is white space.
                state_ = between;
                if (!is_white_space(data[i])) i = start_token(data, i, ';');
                break;
            case header_word: {
                std::size_t j = i;
                while (j < n && !is_white_space(data[j])) ++j;
                word_.append(data + i, j - i);
                i = j;
                if (word_.size() >= 5 && !starts_with_nocase(word_, "data_")) {
                    word_.clear();
                    state_ = between;
                } else if (i < n) {
                    end_word(length + i);
                }
                break;
            }
            case quoted:
                if (quote_ends_piece_) {
                    quote_ends_piece_ = false;
                    if (is_white_space(data[i])) {
                        state_ = between;
                        break;
                    }
                }
                for (; i < n; ++i) {
                    const char c = data[i];
                    if (c == '\n' || c == '\r') {
                        state_ = between;
                        break;
                    }
                    if (c != quote_) continue;
                    if (i + 1 == n) {
                        quote_ends_piece_ = true;
                    } else if (is_white_space(data[i + 1])) {
                        state_ = between;
                        ++i;
                        break;
                    }
                }
                break;
            case comment:
                while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
                if (i < n) state_ = between;
                break;
            case text_field:
                // Closed by a ';' first on its line.
                while (i < n) {
                    const void* semicolon = std::memchr(data + i, ';', n - i);
                    if (semicolon == nullptr) {
                        i = n;
                        break;
                    }
                    const std::size_t j = static_cast<std::size_t>(static_cast<const char*>(semicolon) - data);
                    const char before = j > 0 ? data[j - 1] : last_;
                    i = j + 1;
                    if (before == '\n' || before == '\r') {
                        state_ = after_field;
                        break;
                    }
                }
                break;
        }
    }
    if (n > 0) last_ = data[n - 1];
    length += n;
}

// Bytes of the file read into one buffer: from the heap when few, else mapped and populated in
// one call (on a virtual machine a fault per page costs more than the copy). Uninitialised until
// read, so no pass over the memory is wasted.
class FileBytes {
public:
    explicit FileBytes(std::size_t size) : size_(size) {
        if (size < mapped_from) {
            heap_.reset(new char[std::max<std::size_t>(size, 1)]);
            data_ = heap_.get();
        } else {
            void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            data_ = static_cast<char*>(p);
        }
    }
    ~FileBytes() {
        if (!heap_) ::munmap(data_, size_);
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    char* data() { return data_; }

private:
    static constexpr std::size_t mapped_from = 128 * 1024;
    std::unique_ptr<char[]> heap_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The block headers of the rest of limpfile (at most the import size limit), read in pieces
// through one small buffer that stays in the cache. The last piece is kept: a small file's chosen
// block is read from it with no second read.
struct FileScan {
    static constexpr std::size_t piece_size = 64 * 1024;
    static constexpr std::size_t limit = static_cast<std::size_t>(import_size_limit);

    HeaderScan scan;
    std::unique_ptr<char[]> piece{new char[piece_size]};
    std::size_t piece_start = 0, piece_length = 0;  // the last piece, as offsets in the text

    void read(FILE* file) {
        while (scan.length < limit) {
            const std::size_t want = std::min(piece_size, limit - scan.length);
            const std::size_t n = std::fread(piece.get(), 1, want, file);
            if (n == 0) break;
            piece_start = scan.length;
            piece_length = n;
            scan.feed(piece.get(), n);
            if (n < want) break;  // the end of the file
        }
        scan.finish();
    }

    // Where a block ends: at the next header, or the end of the text.
    std::size_t end_of(const CifBlockStart& block) const {
        const std::size_t next = static_cast<std::size_t>(&block - scan.headers.data()) + 1;
        return next < scan.headers.size() ? scan.headers[next].start : scan.length;
    }
    // Whether the last piece holds all the block's contents, and those contents.
    bool holds(const CifBlockStart& block) const {
        return block.body >= piece_start && end_of(block) <= piece_start + piece_length;
    }
    std::string_view text_of(const CifBlockStart& block) const {
        return {piece.get() + (block.body - piece_start), end_of(block) - block.body};
    }
};

// A block's name as the chooser lists it: cut to the stored length, and at a zero byte.
std::string_view listed_name(const CifBlockStart& block) {
    const std::string_view name(block.name.c_str());
    return name.substr(0, sizeof wxgen.data_set_names[0] - 1);
}

// How many listed blocks before the chosen one (1-based) are listed under its name.
std::size_t same_names_before(const std::vector<CifBlockStart>& headers, int chosen) {
    const std::size_t at = std::min(headers.size(), static_cast<std::size_t>(std::max(chosen, 1) - 1));
    if (at >= headers.size()) return 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < at; ++i) count += equal_nocase(listed_name(headers[i]), listed_name(headers[at]));
    return count;
}

// The block listed under name, ignoring case, that follows nth others of that name (the last of
// them when there are fewer); where no listed name is equal, the first whose name begins with
// name. Null when none does.
const CifBlockStart* find_block(const std::vector<CifBlockStart>& headers, std::size_t listed, std::string_view name,
                                std::size_t nth) {
    const std::size_t count = std::min(listed, headers.size());
    const CifBlockStart* equal = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (!equal_nocase(listed_name(headers[i]), name)) continue;
        equal = &headers[i];
        if (nth-- == 0) break;
    }
    if (equal != nullptr) return equal;
    for (std::size_t i = 0; i < count; ++i)
        if (starts_with_nocase(headers[i].name, name)) return &headers[i];
    return nullptr;
}

// Whether the file differs in size or time from when its blocks were listed.
bool changed_since(FILE* file, const struct stat& listed) {
    struct stat now {};
    return ::fstat(fileno(file), &now) != 0 || now.st_size != listed.st_size ||
           now.st_mtim.tv_sec != listed.st_mtim.tv_sec || now.st_mtim.tv_nsec != listed.st_mtim.tv_nsec;
}

// The text of a line from value on, without a comment at its end, when all its words are plain
// values; else value itself.
std::string_view rest_of_line(std::string_view text, std::string_view value) {
    const std::size_t from = static_cast<std::size_t>(value.data() - text.data());
    std::size_t end = from;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
        if (text[end] == '#' && is_white_space(text[end - 1])) break;
        ++end;
    }
    while (end > from && is_white_space(text[end - 1])) --end;
    const std::string_view line = text.substr(from, end - from);
    // A further word that opens a tag, a quoted value or a reserved word ends the value instead.
    for (std::size_t i = value.size(); i < line.size(); ++i) {
        if (!is_white_space(line[i - 1]) || is_white_space(line[i])) continue;
        const char c = line[i];
        if (c == '_' || c == '\'' || c == '"' || c == ';' || starts_with_nocase(line.substr(i), "loop_") ||
            starts_with_nocase(line.substr(i), "data_"))
            return value;
    }
    return line;
}

// A number value and, when the next word on its line is a number word, that word with it; else
// value.
std::string_view split_number(std::string_view text, std::string_view value) {
    if (!kdx::number_word_at(std::string(value.substr(0, 3)).c_str())) return value;
    std::size_t at = static_cast<std::size_t>(value.data() - text.data()) + value.size();
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at == text.size() || is_white_space(text[at]) || !kdx::number_word_at(std::string(text.substr(at, 3)).c_str()))
        return value;
    std::size_t end = at;
    while (end < text.size() && !is_white_space(text[end])) ++end;
    return text.substr(static_cast<std::size_t>(value.data() - text.data()),
                       end - static_cast<std::size_t>(value.data() - text.data()));
}

// Read the tags and loops of a block's contents.
void read_block(CifState& st, std::string_view text) {
    CifLexer lex(text);
    CifLexer::Token t = lex.next();
    while (!t.end && t.kind != CifToken::block) {
        if (t.kind == CifToken::tag) {
            const std::string_view tag = t.text;
            t = lex.next();
            if (!t.end && t.kind == CifToken::value) {
                const int item = item_of(tag);
                if ((item == name_hm || item == name_hall) && !t.quoted) {
                    // Old files write the symbol without quotes: its blanks would end it after
                    // the lattice letter, so the rest of the line is the symbol.
                    const std::string_view line = rest_of_line(text, t.text);
                    if (line.size() > t.text.size()) {
                        t.text = line;
                        lex.skip_to(static_cast<std::size_t>(line.data() + line.size() - text.data()));
                    }
                }
                // A number split by a blank ("13 6", "4.59 37") is read whole, to be told.
                if ((item == sg_number_item || (item >= cell_a && item <= cell_gamma)) && !t.quoted) {
                    const std::string_view number = split_number(text, t.text);
                    if (number.size() > t.text.size()) {
                        t.text = number;
                        lex.skip_to(static_cast<std::size_t>(number.data() + number.size() - text.data()));
                    }
                }
                if (item >= 0) take_item(st, item, t);
                t = lex.next();
            }
            continue;
        }
        if (t.kind == CifToken::loop) {
            Loop loop;
            t = lex.next();
            while (!t.end && t.kind == CifToken::tag) {
                const int column = column_of(t.text);
                loop.columns.push_back(column);
                if (column >= 0) ++loop.recognised;
                if (column >= 0 && column < symop_column) loop.block_only = false;
                t = lex.next();
            }
            // The values of a loop whose columns are all passed over are only read past.
            std::vector<CifLexer::Token> row(loop.recognised > 0 ? loop.columns.size() : 0);
            std::size_t filled = 0;
            // A loop of one column (the operators) takes each value as it comes.
            const bool one_block_column = loop.block_only && row.size() == 1;
            for (; !t.end && t.kind == CifToken::value; t = lex.next()) {
                if (row.empty()) continue;
                if (one_block_column) {
                    take_block_column(st, loop.columns[0], t, t.text);
                    if (import_reading_stopped()) return;
                    continue;
                }
                row[filled++] = t;
                if (filled < row.size()) continue;
                filled = 0;
                take_row(st, loop, row);
                if (import_reading_stopped()) return;
            }
            continue;
        }
        t = lex.next();
    }
}

// Read the size bytes of a block's contents at offset at of file again, then the block.
void read_block_again(CifState& st, FILE* file, long long at, std::size_t size) {
    FileBytes bytes(size);
    std::size_t got = 0;
    if (fseeko(file, at, SEEK_SET) == 0) {
        while (got < size) {
            const std::size_t n = std::fread(bytes.data() + got, 1, size - got, file);
            if (n == 0) break;
            got += n;
        }
    }
    st.text = bytes.data();
    st.text_at = at;
    read_block(st, std::string_view(bytes.data(), got));
}

// Whether a block's contents give a cell length a.
bool gives_cell(std::string_view text) {
    CifLexer lex(text);
    for (CifLexer::Token t = lex.next(); !t.end && t.kind != CifToken::block; t = lex.next()) {
        if (t.kind != CifToken::tag) continue;
        const int item = item_of(t.text);
        if (item != cell_a && item != cell_a_nm && item != cell_a_pm) continue;
        t = lex.next();
        if (!t.end && t.kind == CifToken::value && number(t.text) > 0.0) return true;
    }
    return false;
}

// The number (1-based) of the first of the listed blocks that gives a cell; 0 when none does. A
// publication's "global" block often comes first and gives none. Blocks not in the last piece are
// read again, up to a bound that keeps a huge file's choice quick.
int first_block_with_cell(const FileScan& file, std::size_t listed, FILE* limp, long long base) {
    constexpr std::size_t bound = 8 * 1024 * 1024;
    std::size_t read_again = 0;
    const std::vector<CifBlockStart>& headers = file.scan.headers;
    for (std::size_t i = 0; i < std::min(listed, headers.size()); ++i) {
        const CifBlockStart& block = headers[i];
        if (file.holds(block)) {
            if (gives_cell(file.text_of(block))) return static_cast<int>(i) + 1;
            continue;
        }
        const std::size_t size = file.end_of(block) - block.body;
        read_again += size;
        if (read_again > bound) return 0;
        std::string text(size, '\0');
        if (fseeko(limp, base + static_cast<long long>(block.body), SEEK_SET) != 0) return 0;
        text.resize(std::fread(text.data(), 1, size, limp));
        if (gives_cell(text)) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

std::vector<CifToken> cif_tokens(const std::string& text) {
    std::vector<CifToken> tokens;
    CifLexer lex(text);
    for (CifLexer::Token t = lex.next(); !t.end; t = lex.next())
        tokens.push_back({t.kind, std::string(t.text), t.quoted});
    return tokens;
}

std::vector<CifBlockStart> cif_block_starts(const std::string& text, std::size_t piece) {
    HeaderScan scan;
    piece = std::max<std::size_t>(piece, 1);
    for (std::size_t at = 0; at < text.size(); at += piece) scan.feed(text.data() + at, std::min(piece, text.size() - at));
    scan.finish();
    return std::move(scan.headers);
}

int intnostd(const char* s) { return integer(s ? s : ""); }

double fpnostd(const char* s) { return number(s ? s : ""); }

bool isparen(char c) { return c == '\'' || c == '"'; }

int readcif(int unattended) {
    CifState st;
    st.record.sign_mode = 1;
    // The dictionary's default of the three angles.
    st.record.cell[3] = st.record.cell[4] = st.record.cell[5] = 90.0;
    if (!begin_import(3, unattended, 1)) return 0;
    initimport(0);
    allocatom(20);

    // The names of the blocks and where each starts, from one pass over the file.
    const long long base = ftello(limpfile);  // after a UTF-8 mark
    struct stat listed_stat {};
    ::fstat(fileno(limpfile), &listed_stat);
    FileScan file;
    file.read(limpfile);
    const std::vector<CifBlockStart>& headers = file.scan.headers;
    std::size_t listed = 0;
    for (std::size_t i = 0; i < headers.size(); ++i)
        if (add2list(headers[i].name.c_str(), static_cast<int>(i) + 1)) listed = i + 1;
    if (headers.empty()) {
        error_box("No data_ line found");
        close_import_file();
        return 0;
    }
    int chosen = 1;
    if (headers.size() > 1) {
        chosen = dociflst(first_block_with_cell(file, listed, limpfile, base));
        if (chosen == 0) {
            close_import_file();
            return 0;
        }
    }

    const std::string name = getxdatnam(chosen);
    set_text(st.record.title, sizeof st.record.title - 1, name);
    st.is_csd = name.compare(0, 8, "CSD_CIF_") == 0;
    setwatch();
    // The chosen block: from the last piece when it is all there, else read again. A file changed
    // while the choice was made is listed again, so the block is found by name in what it holds now.
    const std::size_t nth = same_names_before(headers, chosen);
    const CifBlockStart* block = find_block(headers, listed, name, nth);
    if (block != nullptr && !file.holds(*block) && changed_since(limpfile, listed_stat) &&
        fseeko(limpfile, base, SEEK_SET) == 0) {
        file = FileScan();
        file.read(limpfile);
        block = find_block(file.scan.headers, file.scan.headers.size(), name, nth);
    }
    if (block != nullptr && file.holds(*block)) {
        const std::string_view text = file.text_of(*block);
        st.text = text.data();
        st.text_at = base + static_cast<long long>(block->body);
        read_block(st, text);
    } else if (block != nullptr)
        read_block_again(st, limpfile, base + static_cast<long long>(block->body), file.end_of(*block) - block->body);
    close_import_file();

    _lsymm& r = st.record;
    if (st.cartesian) {
        r.cell[0] = r.cell[1] = r.cell[2] = 1.0;
        r.cell[3] = r.cell[4] = r.cell[5] = 90.0;
        r.system = system_cartesian;
        r.has_cell = true;
    } else if (!import_cell_refused() && std::fabs(r.cell[0]) > 0.01 && std::fabs(r.cell[1]) > 0.01 &&
               std::fabs(r.cell[2]) > 0.01) {
        r.has_cell = true;
        // The dictionary's 90 degrees stand for angles the block does not give: said, since a
        // triclinic cell would otherwise become an orthorhombic one unseen.
        static constexpr const char* angle_names[3] = {"alpha", "beta", "gamma"};
        std::string missing;
        for (int i = 0; i < 3; ++i)
            if (!st.angle_given[i]) missing += std::string(missing.empty() ? "" : ", ") + angle_names[i];
        if (!missing.empty())
            warning_box(import_file_name() + " gives no cell angle " + missing + " - 90 degrees assumed");
    }
    const bool imported = endimport(false, r);
    setarrow();
    return imported ? 1 : 0;
}
