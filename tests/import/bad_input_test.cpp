// Every format of the Import menu against bad input: an empty file, a cell that is no number,
// text followed by binary bytes, a file of many data sets and one of a million rows. Each import
// says little (a few messages), keeps the crystal unless the file gave a cell, and ends quickly.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks.h"
#include "import_frame.h"
#include "reader_fixture.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace bad_input_test_file {

using kaldex::test::ScriptedSeam;

namespace {

using import_test::source_file;
using import_test::line_of;
using import_test::replaced;

// A record of three FDAT sites.
std::string fdat_sites() {
    char atoms[128];
    std::snprintf(atoms, sizeof atoms, "%-5s%7d%7d%7d %-5s%7d%7d%7d %-5s%7d%7d%7d\n", "C1", 12345, -15000, 5000, "O 1",
                  0, 0, 0, "H1", 50000, 50000, 50000);
    return atoms;
}

std::string fdat_entry(const char* code) {
    char header[128];
    std::snprintf(header, sizeof header, "#%-8s%d0123456        0  0  0  0  0  2  1  2  1  0  0" "1002"
                  "000000000000000000 0\n", code, 3);
    char cell[128];
    std::snprintf(cell, sizeof cell, "%6d%6d%6d%6d%6d%6d%s%12s%6s%3d%-8s\n", 123456, 70000, 50000, 900, 1000, 900,
                  "444111", "", "", 14, "P21/c");
    return std::string(header) + cell + "211 0121 6110 6211 0121 0112 0\n" + "C 10 O 5\n" + fdat_sites();
}

using reader_test::f8;

// The lines of one DBWS (or LHPM) atom.
std::string dbws_atom(bool lhpm, int i) {
    char line[64];
    std::snprintf(line, sizeof line, "%-4s%-4s        ", i ? "O1" : "Si1", i ? "O" : "SI");
    std::string text = line + f8({0.1 * (i + 1), 0.25, 0.0, 0.5, 1.0});
    if (!lhpm) text += f8({0, 0, 0, 0, 0});
    text += f8({0, 0, 0, 0, 0, 0});
    if (!lhpm) text += f8({0});
    return text;
}

// A one-phase DBWS (or LHPM) control file.
std::string dbws(bool lhpm) {
    std::string text = "Title of the run\n   0   0   1   1   0   0\n0\n" + f8({0}) + "   0\n       0\n  1.5406\n";
    text += "Quartz low\n   2\nP 32 2 1\n";
    for (int i = 0; i < 2; ++i) text += dbws_atom(lhpm, i);
    for (int i = 0; i < (lhpm ? 2 : 4); ++i) text += f8({0, 0});
    text += f8({4.913, 4.913, 5.405, 90, 90, 120});
    for (int i = 0; i < (lhpm ? 2 : 9); ++i) text += f8({0, 0, 0});
    if (lhpm)
        for (int i = 0; i < 9; ++i) text += f8({0});
    return text;
}

// An ORTEP atom: its position line and its displacement line, flagged on the last atom.
std::string ortep_atom(int last) {
    char atom[200];
    std::snprintf(atom, sizeof atom, "%-6s   %9.4f%9.4f%9.4f%9.4f%9.4f%9.1f\n%1d%8.4f%9.4f%9.4f%9.4f%9.4f%9.4f%9.1f\n",
                  "C 1", 0.0, 0.0, 0.1, 0.2, 0.3, 4.0, last, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 6.0);
    return atom;
}

std::string ortep_symmetry() {
    char sym[120];
    std::snprintf(sym, sizeof sym, "%1d%14.6f%3.0f%3.0f%3.0f%15.6f%3.0f%3.0f%3.0f%15.6f%3.0f%3.0f%3.0f\n", 1, 0.0, 1.0,
                  0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    return sym;
}

std::string ortep() {
    char cell[80];
    std::snprintf(cell, sizeof cell, "%9.4f%9.4f%9.4f%9.4f%9.4f%9.4f\n", 5.0, 6.0, 7.0, 90.0, 100.0, 90.0);
    return std::string("P21\n") + cell + ortep_symmetry() + ortep_atom(1);
}

std::string rietan_op(double t1, int a1, int b1) {
    char text[64];
    std::snprintf(text, sizeof text, "%11.4f%2d%2d%11.4f%2d%2d%11.4f%2d%2d\n", t1, a1, b1, 0.0, 2, 0, 0.0, 3, 0);
    return text;
}

std::string gsas() {
    std::string b = "CRS1  AT  1B   0.025 0.0 0.0 0.0 0.0 0.0";
    b.resize(74, ' ');
    b += "I";
    return "     VERSION   1\n HSTRY  1 GSAS\nCRS1    PNAM  Quartz\nCRS1   NATOM    2\nCRS1  ABC     4.913 4.913 "
           "5.405\nCRS1  ANGLES  90.0 90.0 120.0\nCRS1  SG SYM  P 32 2 1\nCRS1  AT  1A   SI 0.47 0.0 0.333 1.0 Si1\n" +
           b + "\n";
}

// A ZENTRO structure file of the newest version with two atoms.
std::string zentro() {
    std::string s = "ZTUNIV  structure file\n   Garnet test   \n5.0\n2 1 1 1 2 1 2 1 2\n0 0 0 0 1 0 0 0 0 1\n"
                    "0 4 1 0 0 0 0 0 0 0\n0 0 0 1 0 0 0 0 0 0\n0 0 0 0 0 0 0 2 0 0\n0 0 0 0 0 1 0 0 0 0\n";
    s += line_of("1.0", 39) + line_of("0", 18);
    s += "1 5\n11.459 11.459 11.459 90 90 90\nSPACE GROUP I Ia-3d\nSYMMETRY\n";
    s += "x,y,z; -x,-y,-z; 1/2+x,y,z\nx,y,z;-x,y,z;\nextra line\n";
    s += "0 0\n0 0 0\n" + line_of("0", 12) + line_of("0", 5) + "0 0 0 0 1.5\n0 0 0 0 2.5\n0 0 0 0 3.5\n";
    for (int n = 1; n <= 2; ++n)
        s += "Ca" + std::to_string(n) + " 1\n2\n0.125 0 0.25\n1.0\n0 0 0\n" + line_of("0", 6) + "0.5\n    12    34 0.5\n" +
             "0.1 0.2\n0.3\n7 " + line_of("0.0", 6);
    s += line_of("0", 10) + "1.0\n" + line_of("0", 9) + "2.0\n     1     2 3.0\n0 0 0\n1.0 1.0 1.0\n" + line_of("0", 9) +
         "1 1.0\n" + line_of("0.5", 18) + "0 0 0\n";
    s += "2 0 0\n" + line_of("0", 11) + "1.0 2.0\n" + line_of("0", 6) + "line one\n3 4\n1 9.5 0\n-I 4bd 2c 3\n230\n";
    s += "0 1 1 0 0\n" + line_of("0", 18) + line_of("0", 5) + "1.0 2.0\n" + line_of("0", 6) + "0\n0 0\n";
    s += "0 0 0 0\n1 2 3 4\n" + line_of("0", 6) + "1 0.1 0.2 0.3 0.4\n2 0.1 0.2 0.3 0.4\n";
    return s;
}

// One format of the Import menu: a good file of it, the text of its first cell value (made no
// number for the NaN case), and a row the format repeats (an operator or an atom line) with the
// text after which the rows go; a format that counts its rows has its count raised (count_from
// made count_to) before they go in.
struct Format {
    int format;
    const char* file_name;
    std::string sample;
    std::string cell_value;
    std::string rows_after;
    std::string row;
    std::string count_from = "";
    std::string count_to = "";
};

std::vector<Format> formats() {
    const std::string retrieve = " COL  Collection Code 1234\n NAME Sodium chloride\n MINR Halite\n"
                                 " CELL a=5.6402(2) b=5.6402(2) c=5.6402(2) A=90. B=90. C=90.\n"
                                 " SGR  F m -3 m (225) - cubic\n PARM\n      Na   1 +1.00 4a   0    0    0\n"
                                 "      Cl   1 -1.00 4b   1/2  1/2  1/2(1)  0.98\n";
    const std::string findit = "*data for ICSD #12345\nColl Code   12345\nChem Name   Silicon dioxide\n"
                               "Min Name    Quartz\nSpace Group P 32 2 1\n"
                               "Unit Cell   4.913(1) 4.913(1) 5.405(2) 90 90 120\n"
                               "Symmetry    Coordinates  x, y, z\n                         -y, x-y, z+2/3\n"
                               "                         -x+y, -x, z+1/3\n"
                               "Atom  #  OX  SITE  x  y  z  SOF  H  ITF(U)\n"
                               " Si    1 4.000 3a 1 0.4697 0 0 1. 0 0.01\n*end\n";
    const std::string ammin_header = "atom       x         y         z     Uiso";
    return {
        {0, "x.inp", "TITL Salt\nCELL 5.64 5.64 5.64 90 90 90\nSPGP F M -3 M\nNA1 0 0 0\n", "5.64", "SPGP F M -3 M\n",
         "SYMM X,Y,Z\n"},
        {1, "x.fdt", fdat_entry("ABCDEF"), "123456", fdat_sites(), fdat_sites(), "  2  1  0  0", "999999  0  0"},
        {2, "x.ins", "TITL x\nCELL 0.71073 5.0 6.0 7.0 90 90 90\nLATT 1\nSYMM -X,Y,-Z\nSFAC C\nC1 1 0.1 0.2 0.3 11.0 0.05\nEND\n",
         "5.0", "SFAC C\n", "C1 1 0.1 0.2 0.3 11.0 0.05\n"},
        {3, "x.cif", "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
                     "_cell_angle_beta 100\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 21/c'\nloop_\n"
                     "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 0.1 0.2 0.3\n",
         "5", "_atom_site_fract_z\n", "C1 0.1 0.2 0.3\n"},
        {4, "x.dbw", dbws(false), "4.9130", "P 32 2 1\n", dbws_atom(false, 0), "   2\nP", "9999\nP"},
        {5, "x.lhp", dbws(true), "4.9130", "P 32 2 1\n", dbws_atom(true, 0), "   2\nP", "9999\nP"},
        {6, "x.ret", retrieve, "5.6402(2)", " PARM\n", "      Na   1 +1.00 4a   0    0    0\n"},
        {7, "x.cry", "ID: 4711\nNA: Chemical\nMN: Mineral\nCE: A=5.64 B=5.64 C=5.64 SYS=C SPGR=Fm-3m\nAT COORDS:\n"
                     "     X     NA1   0.0 0.0 0.0\n---\n",
         "5.64", "AT COORDS:\n", "     X     NA1   0.0 0.0 0.0\n"},
        {8, "x.ret", " **** COLL CODE = 777\n NAME Silicon\n SGR  F d -3 m\n CELL a=5.4310(2) b=5.4310 c=5.4310 "
                     "alpha=90.00(3) beta=90 gamma=90\n At  \n Si   1  0.0 8a 0 0 0\n",
         "5.4310(2)", " At  \n", " Si   1  0.0 8a 0 0 0\n"},
        {19, "x.fnd", findit, "4.913(1)", "Atom  #  OX  SITE  x  y  z  SOF  H  ITF(U)\n",
         " Si    1 4.000 3a 1 0.4697 0 0 1. 0 0.01\n"},
        {9, "x.ort", ortep(), "   5.0000", ortep_symmetry(), ortep_atom(0)},
        {10, "x.xtl", "Rutile\ncomment\nSPACE GROUP = P42/mnm\n4.594 4.594 2.959 90 90 90 1\nTi\n 0 0 0\nEND\n", "4.594",
         "90 90 90 1\n", "Ti\n 0 0 0\n"},
        {11, "x.xyz", "   Quartz low\ncontrol\nENDCON1\n 25\nSi1      1.0 0.47 0.0 0.333 0.5\nO 1      1.0 0.41 0.27 "
                      "0.12 0.01 0.02 0.03 0.0 0.0 0.0\nline\n 1\nfurther\n4.913 4.913 5.405 0.0 0.0 -0.5\nx\nx\n" +
                          rietan_op(0.0, 1, 0) + "pair\nENDSYM\n",
         "4.913", "x\nx\n", rietan_op(0.5, 1, 0) + "pair\n"},
        {12, "x.exp", gsas(), "4.913", "CRS1  SG SYM  P 32 2 1\n", "CRS1  AT  1A   SI 0.47 0.0 0.333 1.0 Si1\n"},
        {13, "x.amc", "Quartz\nLevien L, Prewitt C T, Weidner D J\n      4.916     4.916     5.405    90.000    90.000   "
                      "120.000 P3_221\n" + ammin_header + "\n   Si    .4697   0.00000   0.00000    .0117\n",
         "4.916", ammin_header + "\n", "   Si    .4697   0.00000   0.00000    .0117\n"},
        {14, "x.pcr", source_file("fixed_column_files/nacl.pcr"), "5.640000", "Spc /Codes\n",
         "Na     NA      0.00000  0.00000  0.00000  0.50000   0.02083   0   0   0    0\n"
         "                  0.00     0.00     0.00     0.00      0.00\n",
         "\n   2   0   0 0.0", "\n1000002   0   0 0.0"},
        {16, "x.str", zentro(), "11.459", "SYMMETRY\n", "x,y,z;\n", "2 1 1 1 2 1 2 1 2\n", "2 1 1 1 2 1 1000002 1 2\n"},
        {18, "x.tmd", "   Quartz TMD   \nVERS 1.0\nFLG1\nFLG2 0 0 0 0 0 0 -2 P\nSYM1 1 0 0 154 6 0 0 0 0 0 1 0\n"
                      "SSTR D3 x 154\nINTN P 32 2 1\nOPER x, y, z\nOPER -y, x-y, z+2/3\nOPER y-x, -x, z+1/3\n"
                      "CELLS 4.913 4.913 5.405 1.5707963 1.5707963 2.0943951\nATOM 1 Si1 14 0.47 0 0\nLATT 1 1 1\n",
         "4.913", "OPER y-x, -x, z+1/3\n", "OPER x, y, z\n"},
        {21, "x.struct", replaced(source_file("wien2k_files/copper.struct"), "ATOMS:  1", "ATOMS:  1 225_Fm-3m"), "6.831360", "1.0000000\n9999\n",
         " 1 0 0 0.00000000\n 0 1 0 0.00000000\n 0 0 1 0.00000000\n       1\n", "1.0000000\n   0\n", "1.0000000\n9999\n"},
        {20, "x.inp", "title = Quartz\nspace = P 32 2 1\na = 4.913 b = 4.913 c = 5.405 gamma = 120\natom\n"
                      "Si 0.47 0.0 0.0 Si1 x\n-----\n",
         "4.913", "atom\n", "Si 0.47 0.0 0.0 Si1 x\n"},
        {22, "x.iza", "\n\nMFI\nMaterial name: ZSM-5\nCrystal data:  Space group Pnma (No. 62)\n"
                      "a = 20.090 A  b = 19.738 A  c = 13.142 A\nalpha = 90.000 deg  beta = 90.000 deg  gamma = 90.000 "
                      "deg\nAtomic coordinates\n\nT1  Si  0.4224 0.0565 -0.3380 1.0 1.5\n",
         "20.090", "Atomic coordinates\n\n", "T1  Si  0.4224 0.0565 -0.3380 1.0 1.5\n"},
    };
}

// The first occurrence of from replaced by to.
// A crystal of the user's that a refused import must leave as it was.
void users_crystal() {
    import_test::reset_model();
    bc.cell_a[1] = 3.0;
    bc.cell_b[1] = 4.0;
    bc.cell_c[1] = 5.0;
    bc.cell_alpha[1] = 90.0;
    bc.cell_beta[1] = 100.0;
    bc.cell_gamma[1] = 90.0;
}

struct Outcome {
    int result = 0;
    std::size_t messages = 0;
    double seconds = 0.0;
    std::string first_message;
    std::string all_messages;
    std::string path;  // the file the chooser gave
    std::vector<std::string> texts;
};

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The import of text as format f; with file_lines the texts keep the line that names the file, and
// with missing the chooser gives a path where no file is.
Outcome run_file(const Format& f, const import_test::TempFile& file, bool file_lines = false, bool missing = false) {
    users_crystal();
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    // Processor time of this (single-threaded) program: what the import itself costs, whatever
    // else the machine runs beside the tests.
    const double start = cpu_seconds();
    Outcome r;
    r.path = missing ? file.path() + ".missing" : file.path();
    r.result = reader_test::read_path(reader_test::through(f.format), r.path, 1, nullptr, file_lines);
    r.seconds = cpu_seconds() - start;
    r.messages = seam.seen().size();
    if (getenv("KALDEX_SHOW_MESSAGES")) std::printf("%2d %s: %.3f s, result %d\n", f.format, f.file_name, r.seconds, r.result);
    if (!seam.seen().empty()) r.first_message = seam.seen().front().text;
    // The temporary folder differs from run to run: messages that name the file are compared without it.
    const std::string folder = file.path().substr(0, file.path().rfind('/'));
    for (const auto& p : seam.seen()) {
        std::string text = p.text;
        for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "TMP");
        r.all_messages += text + "\n";
    }
    for (const auto& p : seam.seen()) r.texts.push_back(p.text);
    if (getenv("KALDEX_SHOW_MESSAGES"))
        for (const auto& p : seam.seen()) std::printf("  [%s] %.150s\n", p.caption.c_str(), p.text.c_str());
    return r;
}

Outcome run(const Format& f, const std::string& text, bool file_lines = false, bool missing = false) {
    return run_file(f, import_test::TempFile(text, f.file_name), file_lines, missing);
}

bool placeholder_cell() {
    return bc.cell_a[1] == 1.0 && bc.cell_b[1] == 1.0 && bc.cell_c[1] == 1.0;
}

}  // namespace

TEST(BadInput, EveryMenuFormatIsCovered) {
    std::vector<int> covered;
    for (const Format& f : formats()) covered.push_back(f.format);
    std::vector<int> menu;
    for (const ImportMenuEntry& e : import_menu) menu.push_back(e.format);
    std::sort(covered.begin(), covered.end());
    std::sort(menu.begin(), menu.end());
    EXPECT_EQ(covered, menu);
}

// Text, then bytes that are no text, after the first 4 KB.
std::string text_then_binary(const std::string& sample) {
    std::string text = sample + std::string(5000, '\n');
    for (int i = 0; i < 4096; ++i) text += static_cast<char>((i * 7919 + 13) % 256);
    return text + sample;
}

// Each bad input of each format: few messages, nothing imported from a file without a usable cell,
// and no placeholder cell in place of the user's crystal.
TEST(BadInput, FewMessagesAndNoPlaceholderCrystal) {
    for (const Format& f : formats()) {
        std::string many;
        for (int i = 0; i < 150; ++i) many += f.sample;
        std::string hashes;
        for (int i = 0; i < 200000; ++i) hashes += "#\n";
        const struct {
            const char* name;
            std::string text;
            bool refused;  // nothing can be imported from it
        } cases[] = {
            {"good file", f.sample, false},
            {"empty file", "", true},
            {"blank file", "\n  \n\t\n", true},
            {"cell that is no number", replaced(f.sample, f.cell_value, "nan"), true},
            {"text then binary", text_then_binary(f.sample), false},
            {"150 data sets", many, false},
            {"lines of #", hashes, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(f.format) + " " + f.file_name + ": " + c.name);
            const Outcome r = run(f, c.text);
            if (std::string(c.name) == "good file") {
                EXPECT_EQ(r.result, 1);
                continue;
            }
            EXPECT_LE(r.messages, 6u) << r.first_message;
            if (c.refused) EXPECT_EQ(r.result, 0);
            // A refusal says why.
            if (r.result == 0) EXPECT_GE(r.messages, 1u);
            if (r.result != 0) EXPECT_FALSE(placeholder_cell());
            EXPECT_LT(r.seconds, 1.0);
        }
    }
}

TEST(BadInput, EmptyFileIsRefusedWithOneMessageAndTheCrystalKept) {
    for (const Format& f : formats()) {
        SCOPED_TRACE(f.format);
        const Outcome r = run(f, "");
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.messages, 1u);
        EXPECT_NE(r.first_message.find("is empty - nothing imported"), std::string::npos) << r.first_message;
        EXPECT_EQ(bc.cell_a[1], 3.0);
        EXPECT_EQ(bc.cell_beta[1], 100.0);
    }
}

// A million operator or atom rows (with a format's row count raised to meet them): the reading
// stops at the capacity with one message, and the import ends within a second.
TEST(BadInput, MillionRowsEndQuickly) {
    for (const Format& f : formats()) {
        SCOPED_TRACE(std::to_string(f.format) + " " + f.file_name);
        ASSERT_FALSE(f.row.empty());
        ASSERT_NE(f.sample.find(f.count_from), std::string::npos);
        // A row of several lines whose million would pass the size an import accepts counts as
        // that many rows: the file then holds a million lines of it.
        int repeats = 1000000;
        if (static_cast<long long>(f.row.size()) * repeats > import_size_limit / 2)
            repeats /= static_cast<int>(std::count(f.row.begin(), f.row.end(), '\n'));
        const std::string counted = replaced(f.sample, f.count_from, f.count_to);
        const std::size_t after = counted.find(f.rows_after);
        ASSERT_NE(after, std::string::npos);
        const Outcome r =
            run_file(f, import_test::TempFile(counted, after + f.rows_after.size(), f.row, repeats, f.file_name));
        EXPECT_LT(r.seconds, 1.0);
        EXPECT_LE(r.messages, 4u) << r.first_message;
        if (r.result != 0) EXPECT_FALSE(placeholder_cell());
        // The end met after the stop at a capacity is no read error.
        if (r.result != 0) {
            EXPECT_EQ(r.all_messages.find("End of file"), std::string::npos) << r.all_messages;
            EXPECT_EQ(r.all_messages.find("EOF"), std::string::npos) << r.all_messages;
        }
    }
}

// Data sets past the hundredth are said once, with the count the file holds.
TEST(BadInput, TooManyDataSetsAreSaidOnceWithTheirCount) {
    import_test::reset_model();
    std::string text;
    for (int i = 1; i <= 150; ++i) text += fdat_entry(("E" + std::to_string(i)).c_str());
    import_test::TempFile file(text, "x.fdt");
    ScriptedSeam seam;
    seam.expect("More than 100 data sets: remainder ignored - " + file.path() + " holds 150, the first 100 are offered",
                "Message");
    seam.expect("The symmetry operators in " + file.path() +
                    " form another group than the space-group symbol 'P21/c' names - the space-group symbol is used",
                "Message");
    EXPECT_EQ(reader_test::read_path(reader_test::through(1), file.path(), 1), 1);
    EXPECT_TRUE(seam.done());
}

// A long line (the cell line and 4,000 blanks after it, or the first line made 127 characters long
// by blanks and a copy of the second line after them) is read for what the format takes from it,
// never as further lines: every format imports the sample as it does without them, and says at
// most that the rest of the line was not read, naming the file and the line.
TEST(BadInput, LongLineIsNoFurtherLines) {
    for (const Format& f : formats()) {
        for (const bool first_line : {false, true}) {
            SCOPED_TRACE(f.file_name + std::string(" format ") + std::to_string(f.format) + (first_line ? " first line" : ""));
            const Outcome plain = run(f, f.sample);
            const double cell_a = bc.cell_a[1];
            const std::size_t cell = f.sample.find(f.cell_value);
            ASSERT_NE(cell, std::string::npos);
            std::string text = f.sample;
            const std::size_t second = f.sample.find('\n') + 1;
            const std::string tail = first_line ? f.sample.substr(second, f.sample.find('\n', second) - second) : "#";
            const std::size_t line_end = f.sample.find('\n', first_line ? 0 : cell);
            const std::size_t blanks = first_line ? 127 - std::min<std::size_t>(line_end, 126) : 4000;
            text.insert(line_end, std::string(blanks, ' ') + tail);
            const Outcome r = run(f, text);
            EXPECT_EQ(r.result, plain.result);
            EXPECT_EQ(bc.cell_a[1], cell_a);
            std::string others = r.all_messages;
            const std::size_t notice = others.find(" has a line longer than ");
            if (notice != std::string::npos) {
                const std::size_t start = others.rfind('\n', notice) == std::string::npos ? 0 : others.rfind('\n', notice) + 1;
                const std::size_t end = others.find('\n', notice) + 1;
                const std::string said = others.substr(start, end - start);
                EXPECT_NE(said.find(std::string("/") + f.file_name + " has a line longer than "), std::string::npos) << said;
                EXPECT_NE(said.find(" characters (line "), std::string::npos) << said;
                others.erase(start, end - start);
            }
            EXPECT_EQ(others, plain.all_messages);
        }
    }
}

// Fifty stray NUL bytes in the first line or in the middle of a short file are left out with one
// notice: every format imports the file as it does without them (a few stray bytes are a large
// share of a short file, yet the text lines after them show the text goes on).
TEST(BadInput, StrayNulBytesInAShortFileAreLeftOut) {
    for (const Format& f : formats()) {
        const Outcome plain = run(f, f.sample);
        const double cell_a = bc.cell_a[1];
        for (const std::size_t at : {std::size_t(1), f.sample.size() / 2}) {
            SCOPED_TRACE(f.file_name + std::string(" format ") + std::to_string(f.format) + " at " + std::to_string(at));
            std::string text = f.sample;
            text.insert(at, std::string(50, '\0'));
            const Outcome r = run(f, text);
            EXPECT_EQ(r.result, plain.result);
            EXPECT_EQ(bc.cell_a[1], cell_a);
            std::string others = r.all_messages;
            const std::size_t notice = others.find(" has 50 bytes that are not text, the first in line ");
            ASSERT_NE(notice, std::string::npos) << others;
            const std::size_t start = others.rfind('\n', notice) == std::string::npos ? 0 : others.rfind('\n', notice) + 1;
            const std::size_t end = others.find('\n', notice) + 1;
            EXPECT_NE(others.find(" - they are left out\n", notice), std::string::npos) << others;
            others.erase(start, end - start);
            EXPECT_EQ(others, plain.all_messages);
        }
    }
}

// Every text an import shows about a bad file names that file, refusals first of all: the frame adds
// the file to a reader's text that does not name it.
TEST(BadInput, EveryMessageNamesTheFile) {
    for (const Format& f : formats()) {
        std::string hashes;
        for (int i = 0; i < 1000; ++i) hashes += "#\n";
        const struct {
            const char* name;
            std::string text;
            bool missing;
        } cases[] = {
            {"no such file", f.sample, true},
            {"empty file", "", false},
            {"cell that is no number", replaced(f.sample, f.cell_value, "nan"), false},
            {"first half", f.sample.substr(0, f.sample.size() / 2), false},
            {"first line", f.sample.substr(0, f.sample.find('\n') + 1), false},
            {"text then binary", text_then_binary(f.sample), false},
            {"lines of #", hashes, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(f.format) + " " + f.file_name + ": " + c.name);
            const Outcome r = run(f, c.text, true, c.missing);
            if (r.result == 0) EXPECT_FALSE(r.texts.empty());
            for (const std::string& text : r.texts) EXPECT_NE(text.find(r.path), std::string::npos) << text;
        }
    }
}

}  // namespace bad_input_test_file
