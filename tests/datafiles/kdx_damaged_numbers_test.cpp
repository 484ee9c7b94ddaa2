// Damaged numbers in the crystal data file: a number that other text cuts (a letter, a comma,
// hexadecimal digits) is never read as its leading digits. On a line of values it is told and
// its line skipped with the rest of its section; where nothing can stand in for it (header, cell,
// form lines) the read is refused with a message naming it.
#include "kdx_fixture.h"

#include <cctype>
#include <filesystem>

using namespace kdx_test;
using kaldex::test::ScriptedSeam;

namespace {

const std::string examples = std::string(KALDEX_SOURCE_DIR) + "/examples/";

// The damage done to a number: a letter or a comma after its first character, or a hexadecimal
// "x" after a leading 0 (or "0x" before it).
std::string damage(const std::string& number, int kind) {
    switch (kind % 3) {
    case 0: return number.substr(0, 1) + "q" + number.substr(1);
    case 1: return number.substr(0, 1) + "," + number.substr(1);
    default: return number[0] == '0' ? "0x" + number.substr(1) : "0x" + number;
    }
}

// True when the word is a plain decimal number as the writer puts it.
bool written_number(const std::string& word) {
    std::size_t i = word[0] == '-' ? 1 : 0;
    bool digit = false;
    for (; i < word.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(word[i]))) digit = true;
        else if (word[i] != '.') return false;
    }
    return digit;
}

class KdxDamagedNumbers : public KdxTest {};

// The first and the last number of every line of the examples that hold every kind of line
// (twins, a guest, Cartesian symmetry blocks and elements), each damaged in its turn: the file is
// refused or opens with a warning, and either way the message names the line. Nothing opens
// silently.
TEST_F(KdxDamagedNumbers, EveryDamagedNumberOfTheExamplesIsToldWithItsLine) {
    int tried = 0, kind = 0;
    for (const char* name :
         {"quartz.kdx", "contact_twin.kdx", "epitaxial_pair.kdx", "cartesian_cube.kdx", "decagonal_prism.kdx"}) {
        const std::vector<std::string> lines = lines_of(read_file(examples + name));
        for (std::size_t n = 1; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            // The numbers of the line, as [start, end) of each word.
            std::vector<std::pair<std::size_t, std::size_t>> numbers;
            for (std::size_t at = 0; at < line.size();) {
                if (std::isspace(static_cast<unsigned char>(line[at]))) {
                    ++at;
                    continue;
                }
                std::size_t end = at;
                while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
                // The header's point group touches its symbol column, which holds any text.
                if (written_number(line.substr(at, end - at)) && !(n == 1 && at < 11)) numbers.push_back({at, end});
                at = end;
            }
            if (numbers.size() > 2) numbers.erase(numbers.begin() + 1, numbers.end() - 1);
            for (const auto& [at, end] : numbers) {
                const std::string word = line.substr(at, end - at);
                std::vector<std::string> changed = lines;
                changed[n] = line.substr(0, at) + damage(word, kind++) + line.substr(end);
                std::string text;
                for (const std::string& l : changed) text += l + "\n";
                SCOPED_TRACE(std::string(name) + " line " + std::to_string(n + 1) + ": " + changed[n]);
                start_state().put();
                ScriptedSeam seam;
                seam.allow_any(wxOK);
                const int err = read_text(text);
                std::vector<std::string> told;
                for (const auto& prompt : seam.seen())
                    if (prompt.text.find(path("in.kdx")) != std::string::npos) told.push_back(prompt.text);
                EXPECT_EQ(told.size(), 1u) << (err == 0 ? "opened silently" : "refused silently");
                // A tag cut by other text makes no tag line: its section is read as lines outside
                // every section (told, though not always with the line).
                const bool tag = at == 0 && word[0] == '-';
                if (!told.empty() && !tag)
                    EXPECT_NE(told[0].find("line " + std::to_string(n + 1)), std::string::npos) << told[0];
                ++tried;
            }
        }
    }
    EXPECT_GT(tried, 0);
}

}  // namespace
