#include "icsd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "blocks.h"
#include "icsd_text.h"
#include "import_frame.h"
#include "import_ops.h"
#include "ui_utils.h"

namespace {

constexpr int code_capacity = static_cast<int>(sizeof(_wxgen::data_set_names) / sizeof(_wxgen::data_set_names[0])) - 1;

// The collection code of a header item ("#" and other leading marks dropped where asked).
int code_of(const std::vector<std::string>& words, std::size_t index, bool drop_first = false) {
    if (index >= words.size()) return 0;
    std::string item = words[index];
    if (drop_first && !item.empty()) item.erase(0, 1);
    int code = 0;
    return icsd::int_of(item, code) ? code : 0;
}

// The layout and code of a dispatcher header line, or none.
IcsdLayout header_of(const std::string& line, int& code) {
    // Most lines are no header: their words are split only for one that is.
    if (!icsd::begins(line, " COL") && !icsd::begins(line, "ID:") && !icsd::begins(line, "*data for") &&
        line.find("*** COLL") == std::string::npos)
        return IcsdLayout::none;
    const std::vector<std::string> words = icsd::items(line);
    const bool icsd_header = icsd::begins(line, " COL  ICSD Collection Code");
    if (icsd_header && line.find("DATE=") != std::string::npos) {
        code = code_of(words, 4);
        return IcsdLayout::www;
    }
    if (icsd::begins(line, std::string(" COL  Collection Code").substr(0, 20).c_str()) || icsd_header) {
        code = code_of(words, icsd_header ? 4 : 3);
        return IcsdLayout::retrieve;
    }
    if (icsd::begins(line, "ID:")) {
        code = record_id_code(line);
        return IcsdLayout::cansnd;
    }
    if (line.find("*** COLL") != std::string::npos) {
        code = code_of(words, 4);
        return IcsdLayout::original;
    }
    const int findit_code = findit_header_code(line);
    if (findit_code >= 0) {
        code = findit_code;
        return IcsdLayout::findit;
    }
    return IcsdLayout::none;
}

// A data set's list entry: its code and name; a data set without a code (0) by its name alone.
void store_entry(int code, const std::string& name, int n) {
    char entry[64];
    if (code == 0)
        std::snprintf(entry, sizeof entry, "%s", name.c_str());
    else if (name.empty())
        std::snprintf(entry, sizeof entry, "%d", code);
    else
        std::snprintf(entry, sizeof entry, "%d %s", code, name.c_str());
    add2list(entry, n);
}

}  // namespace

bool icsd_header_line(const std::string& line) {
    int code = 0;
    return header_of(line, code) != IcsdLayout::none;
}

int findit_header_code(const std::string& line) {
    return icsd::begins(line, "*data for") ? code_of(icsd::items(line), 3, true) : -1;
}

namespace icsd {

// Head scan of the keyword layouts: up to six lines, "NAME" and "MINR" from column 2. False at the
// end of the file.
bool keyword_head_scan(int code, int n, int line_size, const NextDataSet& is_next, std::string& line, bool& at_next) {
    at_next = false;
    store_entry(code, "", n);
    for (int i = 0; i < 6; ++i) {
        if (!read_line(line, line_size)) return false;
        if (is_next(line)) return at_next = true;
        const std::string taken = line.empty() ? line : line.substr(1);
        const bool minr = begins(taken, "MINR");
        if (minr || begins(taken, "NAME")) {
            store_entry(code, columns(line, 7, 30), n);
            if (minr) return true;
        }
    }
    return true;
}

}  // namespace icsd

namespace {

// Head scan of the CAN/SND layout; false at the end of the file. The next record's "ID:" ends it
// early, left in line with at_next set.
bool cansnd_head_scan(int code, int n, std::string& line, bool& at_next) {
    at_next = false;
    std::string a, b;
    const auto next = [&](std::string& into) {
        if (!icsd::read_line(into)) return false;
        if (icsd::begins(into, "ID:")) {
            line = into;
            at_next = true;
        }
        return !at_next;
    };
    if (!next(a)) {
        store_entry(code, "", n);
        return at_next;
    }
    if (!next(b) || (icsd::begins(b, "TV:") && !next(b))) {
        store_entry(code, icsd::columns(a, 5, 26), n);
        return at_next;
    }
    store_entry(code, icsd::columns(icsd::begins(b, "MN:") ? b : a, 5, 26), n);
    return true;
}

// Head scan of the FINDIT layout; false at the end of the file. The next data set's header ends it
// early, left in line with at_next set.
bool findit_head_scan(int code, int n, std::string& line, bool& at_next) {
    at_next = false;
    store_entry(code, "", n);
    for (int i = 0; i < 30; ++i) {
        if (!icsd::read_whole_line(line)) return false;
        int next_code = 0;
        if (header_of(line, next_code) != IcsdLayout::none) return at_next = true;
        const bool chem = icsd::begins(line, "Chem");
        if (chem || icsd::begins(line, "Min ")) {
            store_entry(code, icsd::columns(line, 13, 36), n);
            if (chem) return true;
        }
    }
    return true;
}

}  // namespace

int allicsd(int unattended, int format) {
    if (!begin_import(format, unattended, 1)) return 0;
    initimport(0);
    setwatch();
    allocatom(20);
    const long start = std::ftell(limpfile);
    wxgen.ndata_sets = 0;

    IcsdLayout layout = IcsdLayout::none;
    int count = 0;
    std::vector<int> codes(code_capacity + 1, 0);
    // Each listed data set's layout and the offset of its header: a file of two layouts reads the
    // chosen data set by its own layout, from its own header.
    std::vector<IcsdLayout> layouts(code_capacity + 1, IcsdLayout::none);
    std::vector<long> header_starts(code_capacity + 1, start);
    std::string line;
    // Whole lines: a piece of a long line could look like a header.
    bool more = icsd::read_whole_line(line);
    while (more) {
        int code = 0;
        const IcsdLayout found = header_of(line, code);
        if (found == IcsdLayout::none) {
            more = icsd::read_whole_line(line);
            continue;
        }
        if (layout != IcsdLayout::none && layout != found) error_box("Conflicting file types");
        layout = found;
        const int n = count + 1;
        if (n <= code_capacity) {
            codes[n] = code;
            layouts[n] = found;
            header_starts[n] = icsd::last_line_start();
        }
        // A data set's head ends at the next data set's header, which the loop then takes.
        bool at_next = false;
        switch (found) {
            case IcsdLayout::cansnd: more = cansnd_head_scan(code, n, line, at_next); break;
            case IcsdLayout::findit: more = findit_head_scan(code, n, line, at_next); break;
            default:
                more = icsd::keyword_head_scan(
                    code, n, 128, [](const std::string& text) {
                        int next_code = 0;
                        return header_of(text, next_code) != IcsdLayout::none;
                    },
                    line, at_next);
                break;
        }
        count = n;
        if (more && !at_next) more = icsd::read_whole_line(line);
    }

    if (layout == IcsdLayout::none) {
        error_box("ICSD file type not identified");
        close_import_file();
        setarrow();
        return 0;
    }
    bool chosen = false;
    int code = 0;
    long from = start;
    if (count >= 2) {
        const int choice = dociflst();
        if (choice == 0) {
            close_import_file();
            setarrow();
            return 0;
        }
        chosen = true;
        code = choice <= code_capacity ? codes[choice] : 0;
        if (choice <= code_capacity) {
            // The reader starts at the chosen header: data sets before it that share its code, in
            // its layout or another, are not taken for it.
            layout = layouts[choice];
            from = header_starts[choice];
        }
    }
    std::fseek(limpfile, from, SEEK_SET);
    int result = 0;
    switch (layout) {
        case IcsdLayout::retrieve: result = icsd_ret(unattended, chosen, code); break;
        case IcsdLayout::original: result = icsd_ori(unattended, chosen, code); break;
        case IcsdLayout::cansnd: result = icsd_can(unattended, chosen, code); break;
        case IcsdLayout::www: result = icsd_www(unattended, chosen, code); break;
        case IcsdLayout::findit: result = icsd_fnd(unattended, chosen, code); break;
        case IcsdLayout::none: break;
    }
    close_import_file();
    setarrow();
    return result;
}
