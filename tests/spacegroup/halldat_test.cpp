// HALL.DAT, the settings list of the space-group dialog, as written from the symbol table.
#include "../../tools/halldat_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "symbol_lookup.h"

namespace {

// A piece of the list row (the line from its fourth character) without surrounding blanks, as
// the dialog cuts it.
std::string column(const std::string& line, std::size_t first, std::size_t last) {
    const std::string row = line.size() > 3 ? line.substr(3) : "";
    if (first >= row.size()) return "";
    std::string piece = row.substr(first, last - first + 1);
    const std::size_t begin = piece.find_first_not_of(' ');
    if (begin == std::string::npos) return "";
    return piece.substr(begin, piece.find_last_not_of(' ') - begin + 1);
}

}  // namespace

TEST(HallDat, ColumnsGiveBackEachSetting) {
    for (int i = 0; i < TabSgNameCount; ++i) {
        const T_TabSgName& row = TabSgName[i];
        const std::string line = halldat_line(row);
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 62u);
        EXPECT_EQ(column(line, 0, 7), halldat_number(row));
        EXPECT_EQ(column(line, 11, 23), halldat_hm_symbol(row));
        std::string hall = row.HallSymbol;
        hall.erase(0, hall.find_first_not_of(' '));
        EXPECT_EQ(column(line, 25, 42), hall);
        EXPECT_EQ(FindTabSgNameEntry(column(line, 0, 7).c_str(), 'A'), &row);
    }
}

TEST(HallDat, HermannMauguinColumnNamesTheSameGroup) {
    // Some settings of Cmme and Ccce share their symbol with a setting listed before them.
    const std::set<std::string> shared = {"67:ba-c", "67:-cba", "67:a-cb", "68:2ba-c", "68:2-cba", "68:2a-cb"};
    for (int i = 0; i < TabSgNameCount; ++i) {
        const T_TabSgName& row = TabSgName[i];
        const std::string hm = halldat_hm_symbol(row);
        SCOPED_TRACE(hm);
        const T_TabSgName* found = FindTabSgNameEntry(hm.c_str(), 'A');
        ASSERT_NE(found, nullptr);
        const bool same = std::string(found->HallSymbol) == row.HallSymbol;
        EXPECT_EQ(same, shared.count(halldat_number(row)) == 0) << halldat_number(row);
    }
}

TEST(HallDat, BuiltFileMatchesTheTable) {
    std::ifstream file(std::string(KALDEX_BIN_DIR) + "/HALL.DAT");
    if (!file) GTEST_SKIP() << "HALL.DAT has not been built into " << KALDEX_BIN_DIR;
    std::string line;
    int count = 0;
    while (std::getline(file, line)) {
        ASSERT_LT(count, TabSgNameCount);
        EXPECT_EQ(line, halldat_line(TabSgName[count]));
        ++count;
    }
    EXPECT_EQ(count, TabSgNameCount);
}
