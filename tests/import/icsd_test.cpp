// The ICSD readers: layout detection and the data-set choice, the RETRIEVE, WWW and Original
// keyword layouts, FINDIT, CAN/SND, and the readers no menu entry reaches.
#include "icsd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "import_frame.h"
#include "reader_fixture.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace icsd_test_file {

using reader_test::atoms;
using kaldex::test::ScriptedSeam;
using import_test::imported_operators;

namespace {

// What one import gives back to a test: the reader's return value, where the tests take 1 as
// imported and 0 as nothing imported, and how the data-set chooser was used. The last two are
// copied from reader_test::Seen, which is local to import_icsd.
struct Outcome {
    int result = 0;
    int data_set_calls = 0;
    int offered = 0;
};

// Import text through format (or a reader called directly when format < 0).
Outcome import_icsd(const std::string& text, int format, int data_set = 1, int (*reader)(int) = nullptr) {
    // A given reader takes precedence and format is then ignored, which is why such callers pass
    // -1. The lambda holds the function pointer by value and calls the reader with argument 0.
    // Without a reader the text goes through the numbered menu format.
    const reader_test::Read read =
        reader ? reader_test::Read([reader] { return reader(0); }) : reader_test::through(format);
    reader_test::Seen seen;
    Outcome run;
    // The text goes in under the name x.ret whatever layout it holds, so the extension tells
    // nothing about the layout and the tests rest on the contents alone. A data_set of 0 plays a
    // cancelled chooser, and 1 and up pick an entry of the list.
    run.result = reader_test::import_text(read, text, "x.ret", 0, data_set, &seen);
    run.data_set_calls = seen.data_set_calls;
    run.offered = seen.offered_data_sets;
    return run;
}

// One small file that exercises several parts of the atom rows: coordinates as plain numbers and
// as fractions, an uncertainty in brackets after a fraction, and an occupancy on the second atom
// only. MINR follows NAME here; the title test below has them the other way round.
const std::string halite_retrieve =
    " COL  Collection Code 1234\n"
    " NAME Sodium chloride\n"
    " MINR Halite\n"
    " CELL a=5.6402(2) b=5.6402(2) c=5.6402(2) A=90. B=90. C=90.\n"
    " SGR  F m -3 m (225) - cubic\n"
    " PARM\n"
    "      Na   1 +1.00 4a   0    0    0\n"
    "      Cl   1 -1.00 4b   1/2  1/2  1/2(1)  0.98\n"
    " WYCK b a\n"
    " TF   ATOM B11\n"
    "      Na   1 0.1 0.1 0.1 0 0 0\n"
    " ITF  Cl 1 B=1.2\n";

}  // namespace

// The same RETRIEVE text is opened through four menu formats and must give the same crystal each
// time. The layout is therefore decided by the contents, while the format number only records the
// entry that was used.
TEST(Icsd, RetrieveFileReadWhicheverEntryOpenedIt) {
    for (int format : {6, 7, 8, 19}) {
        SCOPED_TRACE(format);
        ScriptedSeam seam;
        const Outcome run = import_icsd(halite_retrieve, format);
        ASSERT_EQ(run.result, 1);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(run.data_set_calls, 0);
        // import_format keeps the number of the entry chosen, for example 19, although the file
        // was read as RETRIEVE. Code that uses this value cannot take it as the layout that was
        // found.
        EXPECT_EQ(wxgen.import_format, format);
        EXPECT_STREQ(bc.crystal_title[1], "Halite");
        EXPECT_DOUBLE_EQ(bc.cell_a[1], 5.6402);
        EXPECT_EQ(bc.spgp_number_value, 225);
        ASSERT_EQ(atoms.size(), 2u);
        // The label is put together from two columns, element Cl and number 1. In the same row
        // 1/2(1) becomes z = 0.5, the fraction being worked out and the uncertainty dropped, and
        // the word after it, 0.98, is the occupancy.
        EXPECT_STREQ(atoms[1].label, "Cl1");
        EXPECT_DOUBLE_EQ(atoms[1].z, 0.5);
        EXPECT_DOUBLE_EQ(atoms[1].occupancy, 0.98);
    }
}

TEST(Icsd, TitleMineralNameWinsInEitherOrder) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    // MINR stands before NAME, so a reader that simply kept the last name seen would end with
    // Sodium chloride. The list entry is the collection code, a blank and the same winning name.
    import_icsd(" COL  Collection Code 1\n MINR Halite\n NAME Sodium chloride\n CELL a=5.64 b=5.64 c=5.64 A=90 B=90 C=90\n", 6);
    EXPECT_STREQ(bc.crystal_title[1], "Halite");
    EXPECT_STREQ(wxgen.data_set_names[1], "1 Halite");
}

TEST(Icsd, DetectionOfTheLayouts) {
    // With "DATE=" the header makes a WWW file, whose "RVAL" line opens the isotropic values:
    // they take the "CELL" line. Without it the file is a RETRIEVE file and the cell is read.
    const std::string body = " SGR  P m -3 m\n RVAL 0.03\n CELL a=5.64 b=5.64 c=5.64 A=90 B=90 C=90\n";
    {
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(import_icsd(" COL  ICSD Collection Code 55555 DATE=1999\n" + body, 6).result, 0);
        ASSERT_EQ(seam.seen().size(), 1u);
        // A find result of 0 means that the message starts with this text, so the check does not
        // depend on what follows it.
        EXPECT_EQ(seam.seen()[0].text.find("Unit-cell not found in "), 0u);
    }
    {
        ScriptedSeam seam;
        ASSERT_EQ(import_icsd(" COL  ICSD Collection Code 55555\n" + body, 6).result, 1);
        EXPECT_EQ(bc.cell_a[1], 5.64);
        EXPECT_EQ(bc.spgp_number_value, 221);
    }
    {
        ScriptedSeam seam;
        seam.expect("ICSD file type not identified", "Error");
        EXPECT_EQ(import_icsd("just some text\nand more\n", 6).result, 0);
        // A file refused at detection must leave limpfile null, just as a cancelled choice must in
        // the test further down. A new early return in a reader has to keep this.
        EXPECT_EQ(limpfile, nullptr);
    }
}

TEST(Icsd, MixedFilesAndTheChosenDataSet) {
    // The layout changes twice, from RETRIEVE to WWW at the second header, marked by DATE=, and
    // back at the third. That gives two conflicts: the first is shown at once, the second appears
    // only in the closing count as 1 more like it. The three cells differ (3, 4.5 and 7), so the
    // value of a shows which set was read.
    const std::string text = " COL  Collection Code 11\n MINR First\n CELL a=3 b=3 c=3 A=90 B=90 C=90\n"
                             " COL  ICSD Collection Code 22 DATE=2001\n MINR Second\n"
                             " CELL a=4.5(1) b=4.5 c=4.5 A=90 B=90 C=90\n SGR  P m -3 m\n"
                             " COL  Collection Code 33\n NAME Third\n CELL a=7 b=7 c=7 A=90 B=90 C=90\n";
    ScriptedSeam seam;
    seam.expect("Conflicting file types", "Error");
    seam.allow_any(wxOK);  // the second conflict, counted at the end
    const Outcome run = import_icsd(text, 8, 2);
    ASSERT_EQ(seam.seen().size(), 2u);
    EXPECT_NE(seam.seen()[1].text.find("1 more like: Conflicting file types"), std::string::npos);
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(run.offered, 3);
    EXPECT_STREQ(wxgen.data_set_names[2], "22 Second");
    EXPECT_STREQ(bc.crystal_title[1], "Second");
    EXPECT_EQ(bc.cell_a[1], 4.5);
    EXPECT_EQ(bc.spgp_number_value, 221);
}

TEST(Icsd, CancelledChoiceImportsNothing) {
    ScriptedSeam seam;
    // Two data sets are needed here, because a file with a single one is read without asking. The
    // last argument, 0, is the cancelled choice, and it must end with result 0 and no file left in
    // limpfile.
    const Outcome run = import_icsd(" COL  Collection Code 1\n MINR A\n COL  Collection Code 2\n MINR B\n", 6, 0);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(limpfile, nullptr);
}

TEST(Icsd, RetrieveCellSymbolAndOperators) {
    const std::string head = " COL  Collection Code 9\n";
    {
        ScriptedSeam seam;
        seam.expect("Error reading cell parameter", "Error");
        seam.allow_any(wxOK);
        // The blank after a= parts the key from its number, and a stray x closes the line. The
        // line is reported and gives no cell, and without a cell the result is 0, even though the
        // remaining parameters are well formed.
        EXPECT_EQ(import_icsd(head + " CELL a= 5.4307 b=5.4307 c=5.4307 A=90 B=90 C=90 x\n", 6).result, 0);
    }
    {
        ScriptedSeam seam;
        seam.expect("Error reading CELL line", "Error");
        seam.allow_any(wxOK);
        // Only two of the six parameters are present. This has a message of its own, about the
        // line as a whole, as opposed to the one above about a single parameter. The return value
        // is not checked here.
        import_icsd(head + " CELL a=5.4307 b=5.4307\n", 6);
    }
    {
        ScriptedSeam seam;
        seam.expect("Error reading fractional coordinate line", "Error");
        // The operators are not those of P m -3 m at any origin: one notice at the end.
        seam.allow_any(wxOK);
        // Three things are tried at once: operators written with blanks and with the identity in
        // second place, a symbol that does not fit those operators, and an atom whose x is the
        // word abc. The bad atom row is reported and dropped, the row after it is still read, and
        // the import succeeds with the symbol's group.
        ASSERT_EQ(import_icsd(head + " CELL a=5.4307(2) b=5.4307 c=5.4307 A=90 B=90 C=90\n"
                                     " SYM  -x, y + 1/2, -z + 1/2\n SYM  x, y, z\n SYM  -x, -y, -z\n"
                                     " SYM  x, -y + 1/2, z + 1/2\n"
                                     " SGR  P m -3 m\n"
                                     " PARM\n      Na   1 +1.00 4a   abc  0    0\n      Na   2 +1.00 4a   1/3 0 0\n",
                                 6)
                      .result,
                  1);
        EXPECT_DOUBLE_EQ(bc.cell_a[1], 5.4307);
        const std::vector<std::string> ops = imported_operators();
        ASSERT_GE(ops.size(), 1u);
        // The operators keep the order of the file, so the first is not the identity, and their
        // blanks are gone. Comparing rfind from position 0 with 0 tests the start of the string
        // only.
        EXPECT_EQ(ops[0].rfind("-x,y+1/2,-z+1/2", 0), 0u);
        ASSERT_EQ(atoms.size(), 1u);
        // The fraction 1/3 must come out as the twelve-digit decimal, not as the quotient 1.0/3.
        // The two differ by about 3e-13, far more than the few units in the last place that
        // EXPECT_DOUBLE_EQ allows, so changing how fractions are worked out would fail here.
        EXPECT_DOUBLE_EQ(atoms[0].x, 0.333333333333);
        EXPECT_EQ(atoms[0].oxidation, 1);
        ASSERT_EQ(seam.seen().size(), 2u);
        EXPECT_NE(seam.seen()[1].text.find(" form another group than the space-group symbol 'P m -3 m' names - the "
                                           "space-group symbol is used"),
                  std::string::npos);
    }
    {
        // An oxidation state beyond any int is left out; the atom is kept.
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        // 8e11 is far above 2147483647, the largest 32-bit int, and converting a floating value
        // that does not fit is undefined behaviour in C++. The range therefore has to be tested
        // before the conversion; the state then stays 0 and the rest of the row is used.
        import_icsd(head + " CELL a=5.4307 b=5.4307 c=5.4307 A=90 B=90 C=90\n SGR  P m -3 m\n"
                           " PARM\n      Na   1 8e11  4a   0 0 0\n",
                    6);
        ASSERT_EQ(atoms.size(), 1u);
        EXPECT_EQ(atoms[0].oxidation, 0);
    }
}

TEST(Icsd, RhombohedralMarkOfTheSymbol) {
    {
        ScriptedSeam seam;
        // The R after the symbol goes with a cell of equal edges and equal angles of 80 degrees.
        // The crystal system is still trigonal, and the rhombohedral axes are shown only by
        // xtl_rhombo being nonzero, so both values have to be checked.
        ASSERT_EQ(import_icsd(" COL  Collection Code 1\n CELL a=5 b=5 c=5 A=80 B=80 C=80\n SGR  R -3 M R (166)\n", 6).result,
                  1);
        EXPECT_EQ(bc.xtl_system[1], system_trigonal);
        EXPECT_NE(bc.xtl_rhombo[1], 0);
    }
    {
        ScriptedSeam seam;
        // The same group with the mark H and a cell with gamma = 120. The system and the number
        // 166 belong to the group, but xtl_rhombo must now be 0, since the cell is given on
        // hexagonal axes.
        ASSERT_EQ(import_icsd(" COL  Collection Code 1\n CELL a=5 b=5 c=13 A=90 B=90 C=120\n SGR  R -3 M H (166)\n", 6)
                      .result,
                  1);
        EXPECT_EQ(bc.xtl_system[1], system_trigonal);
        EXPECT_EQ(bc.xtl_rhombo[1], 0);
        EXPECT_EQ(bc.spgp_number_value, 166);
    }
}

TEST(Icsd, OriginalLayout) {
    // The At line opens the atom table. The first SGR line falls inside it, is taken for an atom
    // row and gives the one expected error, without adding an atom. By the second SGR line, after
    // REM, the table has ended, and that line supplies the group. The S after the symbol must not
    // stop it from being found.
    const std::string text = " **** COLL CODE = 777\n NAME Silicon\n CELL a=5.4310(2) b=5.4310 c=5.4310 alpha=90.00(3) "
                             "beta=90 gamma=90\n At  \n Si   1  0.0 8a 0 0 0\n SGR  F d -3 m\n REM end of atoms\n"
                             " SGR  F d -3 m S\n";
    ScriptedSeam seam;
    seam.expect("Error reading PARM line", "Error");  // the symbol line inside the atom table
    ASSERT_EQ(import_icsd(text, 8).result, 1);
    EXPECT_STREQ(bc.crystal_title[1], "Silicon");
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 5.431);
    EXPECT_EQ(bc.cell_alpha[1], 90.0);
    EXPECT_EQ(bc.spgp_number_value, 227);
    EXPECT_EQ(atoms.size(), 1u);
}

TEST(Icsd, Findit) {
    const std::string set1 = "*data for ICSD #11111\nColl Code   11111\nChem Name   Other\n"
                             "Unit Cell   1 1 1 90 90 90\n";
    // The second set holds the traps: operators that run on over two further lines with no label,
    // a second Unit Cell line straight after them, a site of two words in the atom row, and an
    // anisotropic table whose heading leads to the expected error. The first set has a cell of 1 1
    // 1, so a mix-up of the sets would show.
    const std::string set2 = "*data for ICSD #12345\nColl Code   12345\nChem Name   Silicon dioxide\n"
                             "Min Name    Quartz\n"
                             "Space Group P 32 2 1\n"
                             "Unit Cell   4.913(1) 4.913(1) 5.405(2) 90 90 120\n"
                             "Symmetry    Coordinates  x, y, z\n"
                             "                         -y, x-y, z+2/3\n"
                             "                         -x+y, -x, z+1/3\n"
                             "Unit Cell   9 9 9 90 90 90\n"
                             "Atom  #  OX  SITE  x  y  z  SOF  H  ITF(U)\n"
                             " Si    1 4.000 3a 1 0.4697 0 0 1. 0 0.01\n"
                             "Lbl  Type Uaniso\n"
                             "Si1       0.01        0.01        0.01        0.0         0.0         0.0\n"
                             "*end\n";
    ScriptedSeam seam;
    seam.expect("Unknown anisotropic temperature factor type", "Error");
    const Outcome run = import_icsd(set1 + set2, 19, 2);
    ASSERT_EQ(run.result, 1);
    // The list and the title use different names. The list entry takes the Chem Name, Silicon
    // dioxide, while the crystal title takes the Min Name, Quartz. The entries without a Chem Name
    // in the next test are listed by their Min Name.
    EXPECT_STREQ(wxgen.data_set_names[2], "12345 Silicon dioxide");
    EXPECT_STREQ(bc.crystal_title[1], "Quartz");
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 4.913);
    EXPECT_EQ(bc.cell_c[1], 5.405);  // the Unit Cell line right after the operators is passed over
    EXPECT_EQ(bc.symop_count, 3);
    EXPECT_EQ(bc.spgp_number_value, 154);
    ASSERT_EQ(atoms.size(), 1u);
    // The site is two words, 3a and 1, so x is the sixth word of the row although the heading
    // names it fifth. Counting words by the heading would make the 1 of the site the x coordinate.
    EXPECT_DOUBLE_EQ(atoms[0].x, 0.4697);
    EXPECT_EQ(atoms[0].oxidation, 4);

}

// A data set's head ends at the next data set's header: a short entry without a mineral name, and a
// FINDIT entry without a "Chem Name" line, are data sets of their own and end where the next begins.
TEST(Icsd, ShortEntriesAreDataSetsOfTheirOwn) {
    // Each text holds two entries, the first with a = 3 and group 221, the second with a = 4 and
    // group 225. If the head of the first ran on past the next header, its list entry would pick
    // up the second name, or the second entry would be lost from the count.
    const struct {
        const char* name;
        std::string text;
        int format;
        const char* first_entry;
    } cases[] = {
        {"RETRIEVE entries without MINR",
         " COL  Collection Code 11\n NAME First\n CELL a=3 b=3 c=3 A=90 B=90 C=90\n SGR  P m -3 m\n"
         " COL  Collection Code 22\n NAME Second\n CELL a=4 b=4 c=4 A=90 B=90 C=90\n SGR  F m -3 m\n",
         6, "11 First"},
        {"RETRIEVE entry without a name",
         " COL  Collection Code 11\n CELL a=3 b=3 c=3 A=90 B=90 C=90\n SGR  P m -3 m\n"
         " COL  Collection Code 22\n MINR Second\n CELL a=4 b=4 c=4 A=90 B=90 C=90\n SGR  F m -3 m\n",
         6, "11"},
        {"FINDIT entries without Chem Name",
         "*data for ICSD #11\nColl Code   11\nMin Name    First\nSpace Group P m -3 m\n"
         "Unit Cell   3 3 3 90 90 90\n"
         "*data for ICSD #22\nColl Code   22\nMin Name    Second\nSpace Group F m -3 m\n"
         "Unit Cell   4 4 4 90 90 90\n",
         19, "11 First"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        const Outcome run = import_icsd(c.text, c.format, 1);
        ASSERT_EQ(run.result, 1);
        EXPECT_EQ(run.offered, 2);
        // For the entry with no name at all the expected text is the bare code 11, with no
        // trailing blank and without the name Second from the entry that follows.
        EXPECT_STREQ(wxgen.data_set_names[1], c.first_entry);
        EXPECT_DOUBLE_EQ(bc.cell_a[1], 3.0);
        EXPECT_EQ(bc.spgp_number_value, 221);
    }
    // The collection reader off the menu alike.
    ScriptedSeam seam;
    const Outcome run = import_icsd(cases[0].text, -1, 1, qicsd);
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(run.offered, 2);
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 3.0);
}

// An oxidation state beyond any int is left out; the atom is kept.
TEST(Icsd, FinditHugeOxidationStateIsLeftOut) {
    // 4e18 is too large for a 32-bit int but still fits a 64-bit integer, whose limit is about
    // 9.2e18. A check that only caught numbers too large for 64 bits would let it through and
    // spoil the value when it is narrowed.
    const std::string set = "*data for ICSD #12345\nColl Code   12345\nChem Name   Silicon\n"
                            "Unit Cell   5.43 5.43 5.43 90 90 90\n"
                            "Space Group P 1\n"
                            "Atom  #  OX  SITE  x  y  z  SOF  H  ITF(U)\n"
                            " Si    1 4e18 1a 1 0.25 0 0 1. 0 0.01\n"
                            "*end\n";
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    ASSERT_EQ(import_icsd(set, 19, 1).result, 1);
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_DOUBLE_EQ(atoms[0].x, 0.25);
    EXPECT_EQ(atoms[0].oxidation, 0);
}

// The cell line comes in two shapes. The first gives all three edges. The second leaves out B,
// sets its angles only through SYS=R, and carries the space group on a continuation line. The
// symbols have no blanks, and the H that closes R-3cH stands for hexagonal axes, so xtl_rhombo is
// 0 in both cases.
TEST(Icsd, CanSnd) {
    const struct {
        const char* ce;
        int system, number;
        double c;
    } cases[] = {
        {"CE: A=5.64 B=5.64 C=5.64 SYS=C SPGR=Fm-3m\nNA: passed over", system_cubic, 225, 5.64},
        {"CE: A=4.99(1) C=17.06 SYS=R\n   SPGR=R-3cH", system_trigonal, 167, 17.06},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ce);
        ScriptedSeam seam;
        const std::string text = std::string("ID: 4711\nNA: Chemical\nMN: Mineral\n") + c.ce +
                                 "\nAT COORDS:\n     X     NA1   0.0 0.0 0.0\n---\n";
        ASSERT_EQ(import_icsd(text, 7).result, 1);
        EXPECT_STREQ(wxgen.data_set_names[1], "4711 Mineral");
        EXPECT_STREQ(bc.crystal_title[1], "Mineral");
        EXPECT_EQ(bc.xtl_system[1], c.system);
        EXPECT_EQ(bc.xtl_rhombo[1], 0);
        EXPECT_EQ(bc.spgp_number_value, c.number);
        EXPECT_EQ(bc.cell_c[1], c.c);
        EXPECT_EQ(atoms.size(), 1u);
    }
}

TEST(Icsd, CanSndSecondRecordAndTemperatureFactors) {
    // The second record has an atom row with a bad value, then a line starting with NA:, much like
    // the labels NA1 and NA2 above it. The bad row is reported, and the line that ends the table
    // must still be handled as a name: the title changes from Two to After the table. Losing that
    // line when leaving the table would keep Two.
    const std::string text = "ID: 1\nNA: One\nXX\nCE: A=3 B=3 C=3 SYS=C SPGR=Pm-3m\n---\n"
                             "ID: 2\nNA: Two\nXX\nCE: A=4 B=4 C=4 SYS=C SPGR=Pm-3m\nXX\n"
                             "ANISOTROPIC TEMPERATURE FACTORS    BE\n"
                             "NA1 0.1        0.1        0.1        0.0        0.0        0.0\n"
                             "NA2 0.1        bad\n"
                             "NA: After the table\n---\nID: 3\nNA: Three\n";
    ScriptedSeam seam;
    seam.expect("Error reading temp factor", "Error");
    ASSERT_EQ(import_icsd(text, 7, 2).result, 1);
    EXPECT_EQ(bc.cell_a[1], 4.0);
    EXPECT_STREQ(bc.crystal_title[1], "After the table");
}

TEST(Icsd, OverLongItemsAndTooManyDataSets) {
    // The loop writes 101 headers, one more than can be offered. The cell, the long name and the
    // symbol are added after the last header and so belong to set 101. Set 100, the last that can
    // be chosen, has only a name, hence result 0.
    std::string text;
    for (int i = 1; i <= 101; ++i)
        text += " COL  Collection Code " + std::to_string(i) + "\n MINR Set " + std::to_string(i) + "\n";
    text += " CELL a=5.123456789012345678901234567 b=5.123456789012345 c=5.123456789012345 A=90 B=90 C=90\n"
            " MINR " + std::string(120, 'M') + "\n SGR  P m -3 m      ABCDEFGHIJKLMNOPQRSTUVWXYZ\n";
    ScriptedSeam seam;
    seam.allow_any(wxOK);  // data set 100 has neither cell nor symbol: nothing imported
    const Outcome run = import_icsd(text, 6, 100);
    ASSERT_FALSE(seam.seen().empty());
    EXPECT_EQ(seam.seen()[0].text.rfind("More than 100 data sets: remainder ignored - ", 0), 0u);
    EXPECT_NE(seam.seen()[0].text.find(" holds 101, the first 100 are offered"), std::string::npos);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.offered, 100);
    // Without a choice the last data set's long texts are cut to their fields.
    ScriptedSeam seam2;
    // The same closing lines are used again under a single header, where no choice is needed, so
    // that this time they are read.
    ASSERT_EQ(import_icsd(" COL  Collection Code 1\n" + text.substr(text.find(" CELL")), 6).result, 1);
    // The expected length is the smaller of 75 and the title field's size less its terminating
    // zero. A field of 64 bytes would give 63, one of 76 or more gives 75; the 120 letters in the
    // file fit neither.
    EXPECT_EQ(std::string(bc.crystal_title[1]).size(), sizeof bc.crystal_title[1] - 1 < 75 ? sizeof bc.crystal_title[1] - 1 : 75u);
    EXPECT_NEAR(bc.cell_a[1], 5.12345678901234567, 1e-12);  // the item cut to 19 characters
    EXPECT_EQ(bc.spgp_number_value, 221);
}

// These readers are handed over as functions, so no menu number goes in. The import_format checked
// in each block, 6, 8 and 7, must therefore be set by the reader itself.
TEST(Icsd, CollectionReadersOffTheMenu) {
    {
        ScriptedSeam seam;
        const Outcome run = import_icsd(" COL  Collection Code 1\n MINR A\n CELL a=3 b=3 c=3 A=90 B=90 C=90\n"
                                    " COL  Collection Code 2\n MINR B\n CELL a=4 b=4 c=4 A=90 B=90 C=90\n SGR  P m -3 m\n",
                                    -1, 2, qicsd);
        ASSERT_EQ(run.result, 1);
        EXPECT_EQ(run.offered, 2);
        EXPECT_EQ(wxgen.import_format, 6);
        EXPECT_EQ(bc.cell_a[1], 4.0);
    }
    {
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        // A line of 86 characters keeps its first 79; the rest is passed over, not read as a line.
        const Outcome run = import_icsd(" **** COLL CODE = 5\n NAME " + std::string(80, 'x') + "\n CELL a=3.0 b=3.0 c=3.0 A=90 B=90 "
                                    "C=90\n SGR  P m -3 m\n",
                                    -1, 1, qcaos);
        ASSERT_EQ(run.result, 1);
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_EQ(seam.seen()[0].text,
                  std::string(wxgen.import_path) + " has a line longer than 79 characters (line 2) - the rest of it is not read");
        EXPECT_EQ(wxgen.import_format, 8);
        EXPECT_EQ(bc.cell_a[1], 3.0);
    }
    {
        ScriptedSeam seam;
        // The second record has neither cell nor symbol but still counts as a data set, so two are
        // offered. The first is listed by its MN name, Si, in preference to the NA name.
        const Outcome run = import_icsd("ID: 1234\nNA: Silicon\nMN: Si\nCE: A=5.4310(2) B=5.4310(2) C=5.4310(2) SYS=C "
                                    "SPGR=Fd-3m\n---\nID: 99\nNA: Other\nXX\n---\n",
                                    -1, 1, qcrystin);
        ASSERT_EQ(run.result, 1);
        EXPECT_EQ(run.offered, 2);
        EXPECT_STREQ(wxgen.data_set_names[1], "1234 Si");
        EXPECT_EQ(wxgen.import_format, 7);
        EXPECT_DOUBLE_EQ(bc.cell_a[1], 5.431);
        EXPECT_EQ(bc.spgp_number_value, 227);
    }
}

// A FINDIT line of 4,000 characters is read whole: what lies past its first 127 characters is no
// label of a line of its own (a space group, a data set), and the file imports as it would without it.
TEST(Icsd, FinditReadsALongLineWhole) {
    // Brings a piece of text to exactly 127 characters, so that the next piece starts where a
    // reader working in blocks of that size would begin a new line.
    const auto padded = [](std::string text) {
        text.resize(127, ' ');
        return text;
    };
    // Three padded pieces make 381 characters and 3619 more fill the line up to 4000. The false
    // space group starts at offset 127 and the false data-set header at offset 254.
    const std::string authors = padded("Authors     Smith, J.") + padded("Space Group F m -3 m") +
                                padded("*data for ICSD #99999") + std::string(4000 - 3 * 127, 'c');
    const std::string text = "*data for ICSD #12345\nColl Code   12345\nChem Name   Silicon dioxide\n"
                             "Space Group P 32 2 1\n" + authors + "\n"
                             "Unit Cell   4.913(1) 4.913(1) 5.405(2) 90 90 120\n"
                             "Symmetry    Coordinates  x, y, z\n"
                             "                         -y, x-y, z+2/3\n"
                             "                         -x+y, -x, z+1/3\n";
    for (const char* ends : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(ends == std::string("\n") ? "LF" : ends == std::string("\r") ? "CR" : "CRLF");
        std::string file;
        // Each newline is replaced by the ending under test. With CR alone the file has no newline
        // at all, so a reader that splits only at newlines would see one single line.
        for (char c : text) file += c == '\n' ? std::string(ends) : std::string(1, c);
        ScriptedSeam seam;
        const Outcome run = import_icsd(file, 19);
        ASSERT_EQ(run.result, 1);
        // If the header hidden in the long line counted as a data set, there would be two and the
        // chooser would be called. The group checked next tells the same of the hidden symbol: 154
        // is the real line's, 225 would be the false one's.
        EXPECT_EQ(run.data_set_calls, 0);
        EXPECT_EQ(bc.spgp_number_value, 154);
        EXPECT_DOUBLE_EQ(bc.cell_c[1], 5.405);
    }
}

// A FINDIT line longer than the 65,536 characters kept is said with the file and the line: a
// "Space Group" value cut there still imports as far as it was read, and the user learns why.
TEST(Icsd, FinditLineCutAtTheKeptLengthIsSaid) {
    // The label is padded with blanks to 65532 characters, so exactly four characters of the
    // symbol, P 32, fit within the 65536 kept. That is a valid symbol in its own right, number 145
    // instead of 154, so the message is the only sign that something was lost.
    std::string group = "Space Group";
    group.resize(65532, ' ');
    group += "P 32 2 1";
    const std::string text = "*data for ICSD #12345\nColl Code   12345\nChem Name   Silicon dioxide\n" + group +
                             "\nUnit Cell   4.913(1) 4.913(1) 5.405(2) 90 90 120\n";
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    const Outcome run = import_icsd(text, 19);
    ASSERT_EQ(run.result, 1);
    ASSERT_FALSE(seam.seen().empty());
    EXPECT_EQ(seam.seen()[0].text, std::string(wxgen.import_path) +
                                       " has a line longer than 65536 characters (line 4) - the rest of it is not read");
    EXPECT_EQ(bc.spgp_number_value, 145);  // P 32, as far as the line was read
}

// The chosen data set is the one read, with its own title, cell and group: CAN/SND records end at
// the next record's "ID:" where the "---" is missing (also right after their cell line), a code
// that two data sets share reads the one chosen, and a FINDIT data set is found by its header
// whether or not it has a "Coll Code" line.
TEST(Icsd, TheChosenDataSetIsReadWhole) {
    // This record deliberately has no closing --- line, so only the ID: of whatever is appended
    // can end it. The silicon record below does have one.
    const std::string quartz_can = "ID: 1001\nNA: Silicon dioxide\nMN: Quartz\nCE: A=4.913 B=4.913 C=5.405 SYS=R "
                                   "SPGR=P3221\nAT COORDS:\n     X     SI1   0.47 0.0 0.0\n";
    const std::string silicon_can = "ID: 1002\nNA: Silicon\nMN: Silicon\nCE: A=5.431 B=5.431 C=5.431 SYS=C "
                                    "SPGR=Fd-3m\n---\n";
    // Title, edge a and group number all differ between the two sets of a text. Checking the three
    // together shows a set that was read partly from its neighbour, which the result and the count
    // alone would not.
    const struct {
        const char* name;
        std::string text;
        int format;
        int choice, offered;
        const char* title;
        double a;
        int number;
        // Null means that the menu format is used; otherwise the function is called directly and
        // format is -1.
        int (*reader)(int);
    } cases[] = {
        {"CAN/SND record without its ---", quartz_can + silicon_can, 7, 1, 2, "Quartz", 4.913, 154, nullptr},
        {"CAN/SND record without its ---, the next chosen", quartz_can + silicon_can, 7, 2, 2, "Silicon", 5.431, 227,
         nullptr},
        {"CAN/SND record ending on its cell line", "ID: 1\nNA: One\nCE: A=3 B=3 C=3 SYS=C SPGR=Pm-3m\n" + silicon_can,
         7, 1, 2, "One", 3.0, 221, nullptr},
        {"CAN/SND record ending on its cell line, then ---",
         "ID: 1\nNA: One\nCE: A=3 B=3 C=3 SYS=C SPGR=Pm-3m\n---\n" + silicon_can, 7, 1, 2, "One", 3.0, 221, nullptr},
        {"CAN/SND temperature factors up to the next ID",
         "ID: 1\nNA: One\nCE: A=3 B=3 C=3 SYS=C SPGR=Pm-3m\nXX\nANISOTROPIC TEMPERATURE FACTORS    BE\n"
         "NA1 0.1         0.1         0.1         0.0         0.0         0.0\n" + silicon_can,
         7, 1, 2, "One", 3.0, 221, nullptr},
        {"CAN/SND record of two lines", "ID: 1\nCE: A=3 B=3 C=3 SYS=C SPGR=Pm-3m\n" + silicon_can, 7, 2, 2, "Silicon",
         5.431, 227, nullptr},
        {"crystal-input records without their ---", quartz_can + silicon_can, -1, 1, 2, "Quartz", 4.913, 154,
         qcrystin},
        {"RETRIEVE code given twice",
         " COL  Collection Code 11\n MINR First\n CELL a=3 b=3 c=3 A=90 B=90 C=90\n SGR  P m -3 m\n"
         " COL  Collection Code 11\n MINR Second\n CELL a=4 b=4 c=4 A=90 B=90 C=90\n SGR  F m -3 m\n",
         6, 2, 2, "Second", 4.0, 225, nullptr},
        {"RETRIEVE code given twice, off the menu",
         " COL  Collection Code 11\n MINR First\n CELL a=3 b=3 c=3 A=90 B=90 C=90\n SGR  P m -3 m\n"
         " COL  Collection Code 11\n MINR Second\n CELL a=4 b=4 c=4 A=90 B=90 C=90\n SGR  F m -3 m\n",
         -1, 2, 2, "Second", 4.0, 225, qicsd},
        {"CAN/SND ID given twice", "ID: 5\nMN: First\nCE: A=3 B=3 C=3 SYS=C SPGR=Pm-3m\nXX\n---\n"
                                   "ID: 5\nMN: Second\nCE: A=4 B=4 C=4 SYS=C SPGR=Fm-3m\nXX\n---\n",
         7, 2, 2, "Second", 4.0, 225, nullptr},
        {"FINDIT code given twice",
         "*data for ICSD #7\nColl Code   7\nMin Name    First\nSpace Group P m -3 m\nUnit Cell   3 3 3 90 90 90\n"
         "*data for ICSD #7\nColl Code   7\nMin Name    Second\nSpace Group F m -3 m\nUnit Cell   4 4 4 90 90 90\n",
         19, 2, 2, "Second", 4.0, 225, nullptr},
        {"FINDIT entry without Coll Code",
         "*data for ICSD #11\nColl Code   11\nMin Name    First\nSpace Group P m -3 m\nUnit Cell   3 3 3 90 90 90\n"
         "*data for ICSD #22\nMin Name    Second\nSpace Group F m -3 m\nUnit Cell   4 4 4 90 90 90\n",
         19, 2, 2, "Second", 4.0, 225, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        const Outcome run = import_icsd(c.text, c.format, c.choice, c.reader);
        ASSERT_EQ(run.result, 1);
        EXPECT_EQ(run.offered, c.offered);
        EXPECT_STREQ(bc.crystal_title[1], c.title);
        EXPECT_EQ(bc.cell_a[1], c.a);
        EXPECT_EQ(bc.spgp_number_value, c.number);
    }
}

// A data set whose header gives no code is listed by its name alone and read when chosen, as is
// one whose code follows "ID:" with no blank.
TEST(Icsd, DataSetsWithoutACodeAreListedByNameAndRead) {
    const std::string quartz_can = "ID:\nNA: Silicon dioxide\nMN: Quartz\nCE: A=4.913 B=4.913 C=5.405 SYS=R "
                                   "SPGR=P3221\n---\n";
    const std::string silicon_can = "ID: 1002\nNA: Silicon\nMN: Silicon\nCE: A=5.431 B=5.431 C=5.431 SYS=C "
                                    "SPGR=Fd-3m\n---\n";
    const std::string halite_can = "ID:1003\nNA: Sodium chloride\nMN: Halite\nCE: A=5.64 B=5.64 C=5.64 SYS=C "
                                   "SPGR=Fm-3m\n---\n";
    const std::string rock_can = "ID:\nNA: Rock\nMN: Rock\nCE: A=3 B=3 C=3 SYS=C SPGR=Pm-3m\n---\n";
    // The record without a code stands between two that have one, so a code carried over from the
    // record before, or taken from the one after, would show in the list.
    const std::string three = silicon_can + quartz_can + halite_can;
    const struct {
        const char* name;
        std::string text;
        int format;
        int choice;
        std::vector<std::string> listed;
        const char* title;
        double a;
        int (*reader)(int);
    } cases[] = {
        {"CAN/SND without a code", three, 7, 2, {"1002 Silicon", "Quartz", "1003 Halite"}, "Quartz", 4.913, nullptr},
        {"CAN/SND code without a blank", three, 7, 3, {"1002 Silicon", "Quartz", "1003 Halite"}, "Halite", 5.64,
         nullptr},
        {"CAN/SND two without a code", quartz_can + rock_can, 7, 2, {"Quartz", "Rock"}, "Rock", 3.0, nullptr},
        {"crystal input without a code", three, -1, 2, {"1002 Silicon", "Quartz", "1003 Halite"}, "Quartz", 4.913,
         qcrystin},
        {"crystal input code without a blank", three, -1, 3, {"1002 Silicon", "Quartz", "1003 Halite"}, "Halite",
         5.64, qcrystin},
        {"RETRIEVE without a code",
         " COL  Collection Code 11\n MINR First\n CELL a=3 b=3 c=3 A=90 B=90 C=90\n SGR  P m -3 m\n"
         " COL  Collection Code\n MINR Second\n CELL a=4 b=4 c=4 A=90 B=90 C=90\n SGR  F m -3 m\n",
         6, 2, {"11 First", "Second"}, "Second", 4.0, nullptr},
        {"FINDIT without a code",
         "*data for ICSD #11\nMin Name    First\nSpace Group P m -3 m\nUnit Cell   3 3 3 90 90 90\n"
         "*data for ICSD\nMin Name    Second\nSpace Group F m -3 m\nUnit Cell   4 4 4 90 90 90\n",
         19, 2, {"11 First", "Second"}, "Second", 4.0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        const Outcome run = import_icsd(c.text, c.format, c.choice, c.reader);
        ASSERT_EQ(run.result, 1);
        // The count is asserted, not just expected, so that the loop below asks only for entries
        // that were offered. getxdatnam counts from 1 while the vector counts from 0, hence the
        // added 1.
        ASSERT_EQ(run.offered, static_cast<int>(c.listed.size()));
        for (std::size_t i = 0; i < c.listed.size(); ++i)
            EXPECT_STREQ(getxdatnam(static_cast<int>(i) + 1), c.listed[i].c_str()) << i;
        EXPECT_STREQ(bc.crystal_title[1], c.title);
        EXPECT_EQ(bc.cell_a[1], c.a);
    }
}

// Two layouts under one collection code: the data set chosen is the one read, by its own layout.
TEST(Icsd, TwoLayoutsUnderOneCodeReadTheChosenDataSet) {
    const std::string quartz_retrieve = " COL  Collection Code 1001\n MINR Quartz\n"
                                        " CELL a=4.913 b=4.913 c=5.405 A=90 B=90 C=120\n SGR  P 32 2 1\n";
    const std::string silicon_www = " COL  ICSD Collection Code 1001 DATE=2001\n MINR Silicon\n"
                                    " CELL a=5.43 b=5.43 c=5.43 A=90 B=90 C=90\n SGR  F d -3 m\n";
    // This record gives no B and has no closing ---. When the FINDIT set follows it, its end has
    // to be recognised from a header of another layout.
    const std::string quartz_cansnd = "ID: 1001\nNA: Silicon dioxide\nMN: Quartz\n"
                                      "CE: A=4.913 C=5.405 GAMMA=120 SYS=H SPGR=P3221\n";
    const std::string silicon_findit = "*data for ICSD #1001\nColl Code   1001\nChem Name   Silicon\n"
                                       "Space Group F d -3 m\nUnit Cell   5.43 5.43 5.43 90 90 90\n";
    const struct {
        const char* name;
        std::string text;
        bool quartz_first;
    } files[] = {{"RETRIEVE, WWW", quartz_retrieve + silicon_www, true},
                 {"WWW, RETRIEVE", silicon_www + quartz_retrieve, false},
                 {"CAN/SND, FINDIT", quartz_cansnd + silicon_findit, true},
                 {"FINDIT, CAN/SND", silicon_findit + quartz_cansnd, false}};
    for (const auto& f : files) {
        for (const char* wanted : {"1001 Quartz", "1001 Silicon"}) {
            SCOPED_TRACE(std::string(f.name) + ": " + wanted);
            // The choice is 1 when the wanted set comes first. For the file WWW, RETRIEVE
            // quartz_first is false, so asking for Quartz compares true with false and gives 2,
            // while asking for Silicon compares false with false and gives 1.
            const int choice = (std::string(wanted) == "1001 Quartz") == f.quartz_first ? 1 : 2;
            ScriptedSeam seam;
            seam.expect("Conflicting file types", "Error");
            // All four files go through format 6, even the two that hold only CAN/SND and FINDIT
            // sets. As both sets share the code 1001, neither the menu entry nor the code can tell
            // them apart; the position in the list has to.
            const Outcome run = import_icsd(f.text, 6, choice);
            ASSERT_EQ(run.result, 1);
            EXPECT_STREQ(wxgen.data_set_names[choice], wanted);
            EXPECT_TRUE(seam.done());
            const bool quartz = std::string(wanted) == "1001 Quartz";
            EXPECT_DOUBLE_EQ(bc.cell_a[1], quartz ? 4.913 : 5.43);
            EXPECT_EQ(bc.spgp_number_value, quartz ? 154 : 227);
        }
    }
}

}  // namespace icsd_test_file
