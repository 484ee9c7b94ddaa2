// Finding a setting in the symbol table by number, Hermann-Mauguin or Schoenflies symbol.
#include "symbol_lookup.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

const char* const Ext_BT_or_UA[24] = {
    "abc", "ba-c", "cab", "-cba", "bca", "a-cb", "bac", "cba", "acb", "-b", "b-", "bb",
    "bb",  "-c",   "c-",  "bc",   "cb",  "-a",   "a-",  "ba",  "ab",  "b",  "c",  "a",
};

namespace {

// Position in Ext_BT_or_UA of the normal spelling of each entry.
const int Ext_NormalIndex[24] = {0, 1, 2, 3, 4, 5, 1, 3, 5, 9, 9, 9, 9, 13, 13, 13, 13, 17, 17, 17, 17, 21, 22, 23};
// Length of each entry of Ext_BT_or_UA.
const int Ext_Length[24] = {3, 4, 3, 4, 3, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1};

constexpr int MaxNameLength = 20;
constexpr int MaxExtLength = 5;

int ascii_lower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool apply_choice(int c, T_ExtInfo* e) {
    switch (c) {
        case '1':
        case '2':
            e->OriginChoice = c;
            e->CellChoice = c;
            return true;
        case '3': e->CellChoice = c; return true;
        case 'S':
        case 's': e->OriginChoice = '1'; return true;
        case 'Z':
        case 'z': e->OriginChoice = '2'; return true;
        case 'H':
        case 'h': e->AxesChoice = 'H'; return true;
        case 'R':
        case 'r': e->AxesChoice = 'R'; return true;
        default: return false;
    }
}

// The alternatives of a " = " list, up to max, each as (position, text without blanks and '_').
template <class F>
void for_each_alternative(const char* text, int max, F&& f) {
    for (int alt = 1; alt <= max && text != nullptr; ++alt) {
        const char* end = std::strchr(text, '=');
        const char* stop = end ? end : text + std::strlen(text);
        std::string packed;
        for (const char* p = text; p < stop; ++p)
            if (*p != ' ' && *p != '_') packed += static_cast<char>(ascii_lower(*p));
        f(alt, packed);
        text = end ? end + 1 : nullptr;
    }
}

// Every blank-free, lower-case spelling of a table text that a name may use: each "-d" written
// "-d" or "bd" (before), or in a second reading "d-" or "db" (after); with plain3 also "3" for
// "-3". with_after false gives the first reading only.
void spellings(const std::string& text, bool plain3, bool with_after, std::vector<std::string>& out) {
    for (int after = 0; after <= (with_after ? 1 : 0); ++after) {
        std::vector<std::string> partial{""};
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '-' && i + 1 < text.size() && is_digit(text[i + 1])) {
                const char d = text[i + 1];
                std::vector<std::string> ways;
                if (after) {
                    ways = {std::string{d, '-'}, std::string{d, 'b'}};
                } else {
                    ways = {std::string{'-', d}, std::string{'b', d}};
                }
                if (plain3 && d == '3') ways.push_back("3");
                std::vector<std::string> next;
                for (const std::string& p : partial)
                    for (const std::string& w : ways) next.push_back(p + w);
                partial.swap(next);
                ++i;
            } else {
                for (std::string& p : partial) p += text[i];
            }
        }
        out.insert(out.end(), partial.begin(), partial.end());
    }
}

// A row that a Hermann-Mauguin spelling names, with the alternative it names: 1..3 for the
// row's first three alternatives (the first that matches), 1 for the older or a full symbol.
struct NamedRow {
    const T_TabSgName* row;
    int alt;
};

// A row's extension as read by ParseExtension, and its number of " = " alternatives.
struct RowSetting {
    T_ExtInfo ext;
    bool readable;
    int alternatives;
};

struct SymbolIndex {
    std::unordered_map<std::string, std::vector<NamedRow>> hm;  // rows in table order
    std::unordered_map<std::string, int> schoenflies;           // lower case, '^' kept
    int first_row[232] = {};                                    // rows of number n: first_row[n]..first_row[n+1]
    std::vector<RowSetting> settings;                           // by row
};

int alternative_count(const T_TabSgName& row) {
    int count = 1;
    for (const char* p = row.SgLabels; *p; ++p)
        if (*p == '=') ++count;
    return count;
}

SymbolIndex build_index() {
    SymbolIndex index;
    int row_index = 0;
    for (int n = 1; n <= 231; ++n) {
        while (TabSgName[row_index].HallSymbol != nullptr && TabSgName[row_index].SgNumber < n) ++row_index;
        index.first_row[n] = row_index;
    }
    for (const T_TabSgName* row = TabSgName; row->HallSymbol != nullptr; ++row) {
        const bool plain3 = row->SgNumber > 194;
        std::vector<std::pair<std::string, int>> named;  // spelling, alternative; first one wins
        std::vector<std::string> found;
        auto add = [&](int alt) {
            for (const std::string& key : found) {
                bool seen = false;
                for (const auto& k : named) seen = seen || k.first == key;
                if (!seen) named.push_back({key, alt});
            }
            found.clear();
        };
        for_each_alternative(row->SgLabels, 3, [&](int alt, const std::string& text) {
            spellings(text, plain3, true, found);
            add(alt);
        });
        if (row->OlderLabels != nullptr)
            for_each_alternative(row->OlderLabels, 1, [&](int, const std::string& text) {
                spellings(text, plain3, false, found);
                add(1);
            });
        if (row->FullLabels != nullptr)
            for_each_alternative(row->FullLabels, 2, [&](int, const std::string& text) {
                spellings(text, plain3, true, found);
                add(1);
            });
        for (const auto& k : named) index.hm[k.first].push_back({row, k.second});
    }
    for (int n = 1; n <= 230; ++n) {
        std::string key;
        for (const char* p = SchoenfliesSymbols[n]; *p; ++p) key += static_cast<char>(ascii_lower(*p));
        index.schoenflies.emplace(key, n);
    }
    for (const T_TabSgName* row = TabSgName; row->HallSymbol != nullptr; ++row) {
        RowSetting setting;
        setting.readable = ParseExtension(row->Extension, &setting.ext) == 0;
        setting.alternatives = alternative_count(*row);
        index.settings.push_back(setting);
    }
    return index;
}

// Built once, on the first lookup.
const SymbolIndex& symbol_index() {
    static const SymbolIndex index = build_index();
    return index;
}

struct Request {
    int number = 0;            // for a number (or Schoenflies) match
    const char* name = nullptr;  // for a Hermann-Mauguin match
    T_ExtInfo ext{};
    int convention = 'A';
};

int unique_axis_of(const char* axis_code) {
    const size_t n = std::strlen(axis_code);
    return n ? axis_code[n - 1] : 0;
}

bool monoclinic_row_passes(const T_ExtInfo& row, int alt, int alternatives, const Request& r) {
    const T_ExtInfo& u = r.ext;
    if (u.AxesChoice != ' ') return false;
    if (u.OriginChoice != ' ' && u.OriginChoice != u.CellChoice) return false;
    if (std::strlen(u.AxisCode) > 2) return false;
    if (r.name == nullptr) {
        if (u.AxisCode[0] == '\0') {
            if (r.convention == 'A') {
                if (unique_axis_of(row.AxisCode) != 'b') return false;
            } else {
                if (unique_axis_of(row.AxisCode) != 'c') return false;
                if (row.CellChoice != ' ' && alternatives != 3) return false;
            }
        } else if (std::strcmp(row.AxisCode, u.AxisCode) != 0) {
            return false;
        }
    } else {
        if (u.AxisCode[0] != '\0') {
            if (std::strcmp(row.AxisCode, u.AxisCode) != 0) return false;
        } else if (alt == 1) {
            const char* standard = (r.convention == 'I' && row.CellChoice == ' ') ? "c" : "b";
            if (std::strcmp(row.AxisCode, standard) != 0) return false;
        }
    }
    if (u.CellChoice != ' ') {
        const int cell = row.CellChoice == ' ' ? '1' : row.CellChoice;
        if (cell != u.CellChoice) return false;
    }
    return true;
}

bool rhombohedral_row_passes(const T_ExtInfo& row, const Request& r) {
    const T_ExtInfo& u = r.ext;
    if (u.OriginChoice != ' ' || u.CellChoice != ' ' || u.AxisCode[0] != '\0') return false;
    if (u.AxesChoice != ' ') return row.AxesChoice == u.AxesChoice;
    return row.AxesChoice == (r.convention == 'A' ? 'H' : 'R');
}

bool other_row_passes(const T_ExtInfo& row, const Request& r) {
    const T_ExtInfo& u = r.ext;
    if (u.AxesChoice != ' ') return false;
    if (u.OriginChoice == ' ') {
        if (row.OriginChoice == '1') return false;
    } else if (u.OriginChoice == '1') {
        if (row.OriginChoice != '1' && row.OriginChoice != ' ') return false;
    } else if (row.OriginChoice != u.OriginChoice) {
        return false;
    }
    if (u.AxisCode[0] != '\0') {
        if (std::strcmp(u.AxisCode, "abc") == 0) {
            if (row.AxisCode[0] != '\0' && std::strcmp(row.AxisCode, "abc") != 0) return false;
        } else if (std::strcmp(row.AxisCode, u.AxisCode) != 0) {
            return false;
        }
    } else if (r.name == nullptr && row.AxisCode[0] != '\0') {
        return false;
    }
    return true;
}

// Whether a table row that names the request passes its setting checks; sets *corrupt when the
// row's extension cannot be read.
bool row_passes(const T_TabSgName& row, int alt, const Request& r, bool* corrupt) {
    const RowSetting& setting = symbol_index().settings[&row - TabSgName];
    if (!setting.readable) {
        SetSgError("Internal Error: Corrupt TabSgName");
        *corrupt = true;
        return false;
    }
    const T_ExtInfo& row_ext = setting.ext;
    if (row.SgNumber >= 3 && row.SgNumber <= 15)
        return monoclinic_row_passes(row_ext, alt, setting.alternatives, r);
    if (row_ext.AxesChoice != ' ') return rhombohedral_row_passes(row_ext, r);
    return other_row_passes(row_ext, r);
}

// First row in table order that matches the request; max_number limits the rows taken part
// (monoclinic retries). Sets *corrupt when a table extension cannot be read.
const T_TabSgName* scan_table(const Request& r, int max_number, bool* corrupt) {
    const SymbolIndex& index = symbol_index();
    if (r.name == nullptr) {
        if (r.number > max_number) return nullptr;
        for (int i = index.first_row[r.number]; i < index.first_row[r.number + 1]; ++i) {
            if (row_passes(TabSgName[i], 0, r, corrupt)) return &TabSgName[i];
            if (*corrupt) return nullptr;
        }
        return nullptr;
    }
    std::string key;
    for (const char* p = r.name; *p; ++p) key += static_cast<char>(ascii_lower(static_cast<unsigned char>(*p)));
    const auto named = index.hm.find(key);
    if (named == index.hm.end()) return nullptr;
    for (const NamedRow& n : named->second) {
        if (n.row->SgNumber > max_number) continue;
        if (row_passes(*n.row, n.alt, r, corrupt)) return n.row;
        if (*corrupt) return nullptr;
    }
    return nullptr;
}

}  // namespace

int ParseExtension(const char* Ext, T_ExtInfo* e) {
    e->OriginChoice = ' ';
    e->CellChoice = ' ';
    e->AxesChoice = ' ';
    e->AxisCode = "";
    if (Ext == nullptr) return 0;
    const char* p = Ext;
    if (apply_choice(*p, e)) ++p;
    for (int i = 0; i < 24; ++i) {
        const int n = Ext_Length[i];
        int k = 0;
        while (k < n && p[k] != '\0' && ascii_lower(p[k]) == Ext_BT_or_UA[i][k]) ++k;
        if (k == n) {
            e->AxisCode = Ext_BT_or_UA[Ext_NormalIndex[i]];
            p += n;
            break;
        }
    }
    if (*p != '\0' && apply_choice(*p, e)) ++p;
    return *p == '\0' ? 0 : -1;
}

void ExpandMonoclinic(int unique_axis, const char* short_symbol, char* out) {
    if (short_symbol[0] == '\0') {
        out[0] = '\0';
        return;
    }
    out[0] = short_symbol[0];
    out[1] = '\0';
    const char* rest = short_symbol + 1;
    switch (ascii_lower(unique_axis)) {
        case 'a':
            std::strcat(out, rest);
            std::strcat(out, "11");
            break;
        case 'c':
            std::strcat(out, "11");
            std::strcat(out, rest);
            break;
        default:
            std::strcat(out, "1");
            std::strcat(out, rest);
            std::strcat(out, "1");
            break;
    }
}

namespace {

// The name without blanks and '_', split at the first ':' into name and extension; false when a
// part is too long or the name is empty.
bool split_user_name(const char* user, char (&name)[MaxNameLength + 1], int& name_len,
                     char (&ext)[MaxExtLength + 1]) {
    name_len = 0;
    int ext_len = 0;
    bool in_ext = false;
    for (const char* p = user; *p; ++p) {
        const char c = *p;
        if (c == ':' && !in_ext) {
            in_ext = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '_') continue;
        if (in_ext) {
            if (ext_len == MaxExtLength) return false;
            ext[ext_len++] = c;
        } else {
            if (name_len == MaxNameLength) return false;
            name[name_len++] = c;
        }
    }
    name[name_len] = '\0';
    ext[ext_len] = '\0';
    return name_len != 0;
}

// A trailing setting letter (H, R axes; S, Z origin) taken off the name.
void take_setting_letter(char* name, int& name_len, int& letter_origin, int& letter_axes) {
    letter_origin = ' ';
    letter_axes = ' ';
    if (name_len <= 1) return;
    switch (name[name_len - 1]) {
        case 'H':
        case 'h': letter_axes = 'H'; break;
        case 'R':
        case 'r': letter_axes = 'R'; break;
        case 'S':
        case 's': letter_origin = '1'; break;
        case 'Z':
        case 'z': letter_origin = '2'; break;
        default: break;
    }
    if (letter_axes != ' ' || letter_origin != ' ') name[--name_len] = '\0';
}

// The group the name gives: a number 1..230, a Schoenflies symbol or (otherwise) a Hermann-Mauguin
// name to match; false when the name is none of them.
bool identify_group(Request& r, const char* name, int name_len) {
    const int first = static_cast<unsigned char>(name[0]);
    if (is_digit(first)) {
        int number = 0;
        for (int i = 0; i < name_len; ++i) {
            if (!is_digit(name[i])) return false;
            number = number * 10 + (name[i] - '0');
            if (number > 230) return false;
        }
        if (number < 1) return false;
        r.number = number;
        return true;
    }
    if (!is_alpha(first)) return false;
    // Schoenflies symbols match case-blind, their '^' standing for any character but a letter
    // or digit.
    std::string key;
    for (int i = 0; i < name_len; ++i) {
        const int c = static_cast<unsigned char>(name[i]);
        key += static_cast<char>(is_alpha(c) || is_digit(c) ? ascii_lower(c) : '^');
    }
    const auto& schoenflies = symbol_index().schoenflies;
    const auto found = schoenflies.find(key);
    if (found != schoenflies.end()) {
        r.number = found->second;
        return true;
    }
    r.name = name;
    return true;
}

// The extension with the setting letters of the name; false when they contradict each other.
bool apply_setting(Request& r, const char* ext, int letter_origin, int letter_axes) {
    if (ParseExtension(ext, &r.ext) != 0) return false;
    if (letter_origin != ' ') {
        if (r.ext.OriginChoice != ' ' && r.ext.OriginChoice != letter_origin) return false;
        r.ext.OriginChoice = letter_origin;
    }
    if (letter_axes != ' ') {
        if (r.ext.AxesChoice != ' ' && r.ext.AxesChoice != letter_axes) return false;
        r.ext.AxesChoice = letter_axes;
    }
    return r.ext.OriginChoice == ' ' || r.ext.AxesChoice == ' ';
}

// A Hermann-Mauguin name that matched nothing, tried as a short monoclinic symbol: on the given or
// standard unique axis, on the other one, and with a trailing axis letter as the unique axis.
const T_TabSgName* find_short_monoclinic(const Request& r, const char* name, int name_len) {
    const int standard = r.convention == 'A' ? 'b' : 'c';
    int given_axis = 0;
    for (const char* a = r.ext.AxisCode; *a; ++a)
        if (is_alpha(*a)) {
            given_axis = *a;
            break;
        }
    char expanded[MaxNameLength + 4];
    Request retry = r;
    retry.name = expanded;
    bool corrupt = false;

    ExpandMonoclinic(given_axis ? given_axis : standard, r.name, expanded);
    const T_TabSgName* found = scan_table(retry, 15, &corrupt);
    if (found != nullptr || corrupt) return found;

    if (r.ext.AxisCode[0] == '\0') {
        ExpandMonoclinic(standard == 'b' ? 'c' : 'b', r.name, expanded);
        found = scan_table(retry, 15, &corrupt);
        if (found != nullptr || corrupt) return found;
    }

    const int last = ascii_lower(name[name_len - 1]);
    if (name_len > 1 && (last == 'a' || last == 'b' || last == 'c')) {
        char cut[MaxNameLength + 1];
        std::memcpy(cut, name, name_len - 1);
        cut[name_len - 1] = '\0';
        ExpandMonoclinic(last, cut, expanded);
        found = scan_table(retry, 15, &corrupt);
        if (found != nullptr || corrupt) return found;
    }
    return nullptr;
}

}  // namespace

const T_TabSgName* FindTabSgNameEntry(const char* UserSgName, int VolLetter) {
    Request r;
    switch (VolLetter) {
        case 0:
        case ' ':
        case 'A':
        case 'a': r.convention = 'A'; break;
        case '1':
        case 'I':
        case 'i': r.convention = 'I'; break;
        default: return nullptr;
    }
    if (UserSgName == nullptr) return nullptr;

    char name[MaxNameLength + 1];
    char ext[MaxExtLength + 1];
    int name_len = 0;
    if (!split_user_name(UserSgName, name, name_len, ext)) return nullptr;
    int letter_origin = ' ';
    int letter_axes = ' ';
    take_setting_letter(name, name_len, letter_origin, letter_axes);
    if (!identify_group(r, name, name_len)) return nullptr;
    if (!apply_setting(r, ext, letter_origin, letter_axes)) return nullptr;

    bool corrupt = false;
    const T_TabSgName* found = scan_table(r, 230, &corrupt);
    if (found != nullptr || corrupt || r.name == nullptr) return found;
    return find_short_monoclinic(r, name, name_len);
}
