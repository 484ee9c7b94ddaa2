// The single-layout collection readers: RETRIEVE files ("COL" headers) and Original files
// ("**** COLL" headers), listed, chosen and read in one routine each.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "blocks.h"
#include "icsd.h"
#include "icsd_text.h"
#include "import_frame.h"
#include "import_ops.h"
#include "ui_utils.h"

namespace {

// Both passes over the file use this size, so the listing and the reading split the text into
// lines alike.
constexpr int icsd_collection_line_size = 80;

// Works in two passes: the first collects the code of each header, the second goes back to the
// saved position and reads one data set. Returns 0 when the import does not begin or when the list
// is left without a choice.
int collection_reader(int unattended, IcsdLayout layout) {
    const bool original = layout == IcsdLayout::original;
    if (!begin_import(original ? 8 : 6, unattended, 1)) return 0;
    initimport(0);
    allocatom(20);
    const long start = std::ftell(limpfile);
    wxgen.ndata_sets = 0;

    std::vector<int> codes;
    std::string line;
    bool more = icsd::read_line(line, icsd_collection_line_size);
    while (more) {
        const std::string taken = line.empty() ? line : line.substr(1);
        if (!icsd::begins(taken, original ? "**** COLL" : "COL")) {
            more = icsd::read_line(line, icsd_collection_line_size);
            continue;
        }
        const std::vector<std::string> w = icsd::items(taken);
        std::size_t index = 4;
        if (!original) {
            const bool icsd_words = w.size() > 3 && w[1] == "ICSD" && w[2] == "Collection" && w[3] == "Code";
            index = icsd_words ? 4 : 3;
        }
        int code = 0;
        // A code that is missing or no number stays 0, which is also what header_code gives for
        // such a header in the second pass, so the two still match.
        if (index < w.size()) icsd::int_of(w[index], code);
        codes.push_back(code);
        bool at_next = false;
        more = icsd::keyword_head_scan(
            code, static_cast<int>(codes.size()), icsd_collection_line_size,
            [original](const std::string& text) {
                const std::string next = text.empty() ? text : text.substr(1);
                return icsd::begins(next, original ? "**** COLL" : "COL");
            },
            line, at_next);
        // With at_next set, line already holds the next header, and reading on here would lose
        // that data set.
        if (more && !at_next) more = icsd::read_line(line, icsd_collection_line_size);
    }
    bool chosen = false;
    int code = 0, earlier = 0;
    if (codes.size() >= 2) {
        const int choice = dociflst();
        if (choice == 0) {
            close_import_file();
            return 0;
        }
        chosen = true;
        const auto at = codes.begin() + std::min<std::ptrdiff_t>(choice, static_cast<std::ptrdiff_t>(codes.size())) - 1;
        code = *at;
        // Codes may repeat, so the count of equal codes before the choice goes along: with 100,
        // 200, 100 and choice 3, code is 100 and earlier is 1.
        earlier = static_cast<int>(std::count(codes.begin(), at, code));
    }
    // With fewer than two headers chosen is still false, and the reader takes the lines from here
    // without a search.
    std::fseek(limpfile, start, SEEK_SET);
    const int result =
        icsd::read_keyword_layout(static_cast<int>(layout), chosen, code, earlier, icsd_collection_line_size, !original);
    close_import_file();
    setarrow();
    return result;
}

}  // namespace

int qicsd(int unattended) { return collection_reader(unattended, IcsdLayout::retrieve); }
int qcaos(int unattended) { return collection_reader(unattended, IcsdLayout::original); }
