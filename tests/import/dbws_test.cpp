// The DBWS and LHPM reader: the record walk of both layouts, phases, the old-layout retry and
// the atom line layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "blocks.h"
#include "cell_word_fixture.h"
#include "reader_fixture.h"
#include "readers.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace dbws_test_file {

using reader_test::atoms;
using kaldex::test::ScriptedSeam;

namespace {

using reader_test::f8;

// Atom line in the layout of two four-character words, or with the integer field.
std::string atom_line(const char* label, const char* type, double x, double b, bool with_integer) {
    char text[128];
    if (with_integer)
        std::snprintf(text, sizeof text, "%-4s %4d %-4s  ", label, 1, type);
    else
        std::snprintf(text, sizeof text, "%-4s%-4s        ", label, type);
    return text + f8({x, 0.25, 0.0, b, 1.0});
}

struct Phase {
    std::string name, symbol;
    double a;
};

// A control file: lhpm without the DBWS extra lines; new_lines adds the lines 11.93 to 11.96.
std::string control(bool lhpm, const std::vector<Phase>& phases, bool new_lines, int declared = 0) {
    char head[64];
    std::snprintf(head, sizeof head, "%4d%4d%4d%4d%4d%4d\n", 0, 0, declared ? declared : static_cast<int>(phases.size()), 1,
                  0, 0);
    std::string text = "Title of the run\n" + std::string(head) + "0\n" + f8({0}) + "   0\n       0\n  1.5406\n";
    for (const Phase& p : phases) {
        text += p.name + "\n   2\n" + p.symbol + "\n";
        for (int i = 0; i < 2; ++i) {
            text += atom_line(i ? "O1" : "Si1", i ? "O-2" : "SI", 0.1 * (i + 1), 0.5, i == 1);
            if (!lhpm) text += f8({0, 0, 0, 0, 0});
            text += f8({i ? 0.01 : 0.0, i ? 0.02 : 0.0, 0, 0, 0, 0});
            if (!lhpm) text += f8({0});
        }
        const int skipped_before = lhpm ? 2 : 4;
        for (int i = 0; i < skipped_before; ++i) text += f8({0, 0});
        text += f8({p.a, p.a, p.a + 1, 90, 90, 120});
        const int after = lhpm ? 2 : 5 + (new_lines ? 4 : 0);
        for (int i = 0; i < after; ++i) text += f8({0, 0, 0});
        if (lhpm)
            for (int i = 0; i < 2 * 2 + 5; ++i) text += f8({0});
    }
    return text;
}

int import_file(int format, const std::string& text, int data_set = 1, reader_test::Seen* seen = nullptr) {
    return reader_test::import_text(format, text, "x.dbw", 0, data_set, seen);
}

const char* const retry = " - do you want to try again assuming old (9002) format?";

}  // namespace

// Every line end (LF, CR, CRLF, LFCR) ends one record.
TEST(Dbws, SinglePhaseTakesItsNameCellSymbolAndAtoms) {
    for (const std::string& end : import_test::line_ends()) {
        for (int format : {4, 5}) {
            SCOPED_TRACE(import_test::line_end_name(end) + " " + std::to_string(format));
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            reader_test::Seen seen;
            const std::string text = control(format == 5, {{"Quartz low", "P 32 2 1", 4.913}}, true);
            EXPECT_EQ(import_file(format, import_test::with_line_ends(text, end), 1, &seen), 1);
            EXPECT_EQ(seen.data_set_calls, 0);
            EXPECT_STREQ(bc.crystal_title[1], "Quartz low");
            EXPECT_DOUBLE_EQ(bc.cell_a[1], 4.913);
            EXPECT_EQ(bc.spgp_number_value, 154);
            ASSERT_EQ(atoms.size(), 2u);
            EXPECT_STREQ(atoms[0].label, "Si1");  // two four-character words
            EXPECT_STREQ(atoms[1].type_symbol, "O-2");  // the layout with the integer field
            EXPECT_DOUBLE_EQ(atoms[1].x, 0.2);
            EXPECT_EQ(atoms[0].displacement_kind, 6);
            EXPECT_EQ(atoms[1].displacement_kind, 0);
        }
    }
}

TEST(Dbws, OldLayoutRetryAndItsRefusal) {
    using reader_test::line_error;
    const std::string old = control(false, {{"Quartz low", "P 32 2 1", 4.913}}, false);
    {
        import_test::TempFile file(old, "x.dbw");
        ScriptedSeam seam;
        seam.expect(line_error(file.path(), "11.930000") + retry, "", wxOK);
        seam.allow_any(wxCANCEL);
        EXPECT_EQ(reader_test::import_file(4, file), 1);
        EXPECT_DOUBLE_EQ(bc.cell_a[1], 4.913);
    }
    {
        // A file cut after an atom line fails at the next record; Cancel ends the import.
        const std::string cut = old.substr(0, old.find("O1 "));
        import_test::TempFile file(cut + atom_line("O1", "O", 0, 0, true), "x.dbw");
        ScriptedSeam seam;
        seam.expect(line_error(file.path(), "11.420000") + retry, "", wxCANCEL);
        EXPECT_EQ(reader_test::import_file(4, file), 0);
        EXPECT_TRUE(seam.done());
    }
    {
        // OK retries once; the same failure again ends the import instead of asking for ever.
        import_test::TempFile file(old.substr(0, old.find("O1 ")) + atom_line("O1", "O", 0, 0, true), "x.dbw");
        ScriptedSeam seam;
        seam.expect(line_error(file.path(), "11.420000") + retry, "", wxOK);
        seam.expect(line_error(file.path(), "11.420000"), "Error");
        EXPECT_EQ(reader_test::import_file(4, file), 0);
        EXPECT_TRUE(seam.done());
    }
    {
        // Cut after the skipped record of the second atom: its coefficients line is missing.
        import_test::TempFile file(
            old.substr(0, old.find("O1 ")) + atom_line("O1", "O", 0, 0, true) + f8({0, 0, 0, 0, 0}), "x.dbw");
        ScriptedSeam seam;
        seam.expect(line_error(file.path(), "11.430000") + retry, "", wxCANCEL);
        EXPECT_EQ(reader_test::import_file(4, file), 0);
        EXPECT_TRUE(seam.done());
    }
    {
        const std::string text = control(true, {{"Quartz low", "P 32 2 1", 4.913}}, false);
        import_test::TempFile file(text.substr(0, text.find("O1 ")) + atom_line("O1", "O", 0, 0, true), "x.dbw");
        ScriptedSeam seam;
        seam.expect(line_error(file.path(), "11.430000"), "Error");
        EXPECT_EQ(reader_test::import_file(5, file), 0);
        EXPECT_TRUE(seam.done());
    }
}

TEST(Dbws, PhaseChoiceAndTwelvePhases) {
    std::vector<Phase> phases;
    for (int k = 1; k <= 12; ++k) phases.push_back({"Phase " + std::to_string(k), "P m -3 m", 3.0 + k});
    ScriptedSeam seam;
    // Once, though both passes meet it; the count comes at the end.
    seam.expect(" Number of phases larger than 10 - excess ignored", "Error");
    seam.allow_any(wxOK);
    reader_test::Seen seen;
    // Phases 11 and 12 are never read: a file cut after phase 10 is read in full.
    std::string text = control(false, phases, true);
    text = text.substr(0, text.find("Phase 11"));
    EXPECT_EQ(import_file(4, text, 2, &seen), 1);
    EXPECT_EQ(seen.offered_data_sets, 10);
    EXPECT_STREQ(bc.crystal_title[1], "Phase 2");
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 5.0);
    EXPECT_EQ(atoms.size(), 2u);
}

TEST(Dbws, CellFieldThatIsNoNumberRefusesThePhase) {
    for (int format : {4, 5}) {
        SCOPED_TRACE(format);
        std::string text = control(format == 5, {{"Rutile", "P 42/m n m", 4.5937}}, true);
        text.replace(text.find("  4.5937"), 8, "@");
        reader_test::expect_damaged_cells_refused(format, "x.dbw", text, format == 5 ? 17 : 23, 8);
    }
}

}  // namespace dbws_test_file
