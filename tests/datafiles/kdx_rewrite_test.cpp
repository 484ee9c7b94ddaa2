// Damaged files that the reader accepts, with what it tells about them: each is written, and the
// written file reads again with no message into the same crystals and writes the same bytes.
#include "kdx_fixture.h"

#include "calc.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace kdx_rewrite_test_file {
using namespace kdx_test;
using kaldex::test::ScriptedSeam;

namespace {

std::string example(const std::string& name) {
    return read_file(std::string(KALDEX_SOURCE_DIR) + "/examples/" + name);
}

// The lines of text from the one beginning with `from` up to (not including) the one beginning
// with `to`.
std::string lines_between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t start = text.find("\n" + from) + 1;
    const std::size_t end = text.find("\n" + to, start) + 1;
    return text.substr(start, end - start);
}

// text with `insert` put before its line beginning with `before`.
std::string inserted(const std::string& text, const std::string& before, const std::string& insert) {
    const std::size_t at = text.find("\n" + before) + 1;
    return text.substr(0, at) + insert + text.substr(at);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The file's own values: what each read must give, not only the second what the first gave.
struct FileValues {
    int crystals, twins, planes;
    int plane_hkl[3];  // of the first composition plane
    int twin_kind;     // -1: the file gives none
};

struct RewriteCase {
    const char* name;
    std::function<std::string()> text;
    const char* told;  // part of what the first read tells
    FileValues file;
};

void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }

class KdxRewrite : public KdxTest, public ::testing::WithParamInterface<RewriteCase> {
protected:
    void expect_file_values(const char* read) {
        const FileValues& f = GetParam().file;
        EXPECT_EQ(bc.ncrystal, f.crystals) << read;
        EXPECT_EQ(bc.twin_state != step_off ? bc.ntwin : 0, f.twins) << read;
        EXPECT_EQ(bc.twin_state != step_off ? bc.ncplane : 0, f.planes) << read;
        if (f.planes > 0)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(bc.cplane_hkl[c + 1][1], f.plane_hkl[c]) << read;
        if (f.twin_kind >= 0) EXPECT_EQ(bc.twin_kind, f.twin_kind) << read;
    }
};

// Lines of the guest of epitaxial_pair.kdx, its tag line giving another twin kind (2), stereonet
// symbols (0) and edges-in-faces switch (1) than the twin files.
std::string odd_guest() {
    return replaced(lines_between(example("epitaxial_pair.kdx"), "-666", "-311"),
                    "-666     1     0  1000     1   0.300000     0", "-666     1     2  1000     0   0.300000     1");
}

TEST_P(KdxRewrite, AcceptedFileReadsAgainAsItWasRead) {
    const RewriteCase& c = GetParam();
    std::string told;
    {
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(read_text(c.text()), 0);
        for (const auto& prompt : seam.seen()) told += prompt.text + "\n";
    }
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    expect_file_values("first read");
    const int forms = bc.nform, system = bc.xtl_system[1], fills = bc.nfill, fills_state = bc.fills_state;

    const std::string first = write("first.kdx");
    {
        ScriptedSeam no_message;
        ASSERT_EQ(read_fresh("first.kdx"), 0);
    }
    expect_file_values("second read");
    EXPECT_EQ(bc.nform, forms);
    EXPECT_EQ(bc.xtl_system[1], system);
    EXPECT_EQ(bc.nfill, fills);
    EXPECT_EQ(bc.fills_state, fills_state);
    EXPECT_EQ(write("second.kdx"), first);
}

std::vector<RewriteCase> rewrite_cases() {
    const FileValues contact_twin{1, 1, 1, {1, 1, 1}, 0};
    return {
        {"twin and guest sections in one file",
         [] { return inserted(example("contact_twin.kdx"), "-311", odd_guest()); },
         "it holds twins and 1 epitaxial crystal, which are not kept together", contact_twin},
        {"guest section cut inside its cell",
         [] {
             const std::string pair = example("epitaxial_pair.kdx");
             const std::string guest = lines_between(pair, "-666", "-311");
             const std::string cut = guest.substr(0, guest.find("   1.0000000")) + "   0.0000000   1.0000000\n";
             return replaced(pair, guest, cut);
         },
         "stops before its cell and was left out", {1, 0, 0, {0, 0, 0}, -1}},
        {"guest section cut before its cell after a composition plane",
         [] {
             const std::string guest = odd_guest();
             return inserted(example("contact_twin.kdx"), "-311", guest.substr(0, guest.find("   32")));
         },
         "stops before its cell and was left out", contact_twin},
        {"Cartesian guest section cut before its symmetry",
         [] {
             return inserted(example("cartesian_cube.kdx"), "-311",
                             "-666     1     0  1000     1   0.300000     0 !Epitaxy\nGuest\n");
         },
         "stops before its cell and was left out", {1, 0, 0, {0, 0, 0}, -1}},
        {"Cartesian reflection twin without its indices line",
         [] {
             return inserted(example("cartesian_cube.kdx"), "-311",
                             "-777     1     1     1     0   0.000000     0 !Reflection_twin\n");
         },
         "lacks its line of real indices: it was skipped", {1, 0, 0, {0, 0, 0}, 0}},
        {"second fills section for all forms cut short",
         [] {
             const std::string quartz = example("quartz.kdx");
             const std::string fills = "-312     1     1     0     0   0.000000     0 !Fills\n    1     0     0\n"
                                       "    1     1     9     1   0 200 100\n"
                                       "-312     1     1     0     0   0.000000     0 !Fills\n    1     0\n";
             return inserted(quartz, "-322", fills);
         },
         "counts 1 fill but the file holds 0 of them whole (line 35 is cut short", {1, 0, 0, {0, 0, 0}, -1}},
        {"composition plane before a guest",
         [] {
             return inserted(example("epitaxial_pair.kdx"), "-666",
                             "-444     1     1     1     0   0.000000     0 !Composition_plane\n");
         },
         "1 composition plane without a twin beside its epitaxial crystals: the planes were left out",
         {2, 0, 0, {0, 0, 0}, 0}},
        {"a lone rhombic-section line after a guest",
         [] {
             return inserted(example("epitaxial_pair.kdx"), "-311",
                             "-555     0     0     0     0   0.000000     0 !Rhombic_section\n");
         },
         "1 composition plane without a twin beside its epitaxial crystals: the planes were left out",
         {2, 0, 0, {0, 0, 0}, 0}},
        {"a lone rhombic-section line without guests",
         [] {
             return inserted(example("cube.kdx"), "-311",
                             "-555     0     0     0     0   0.000000     0 !Rhombic_section\n");
         },
         "1 rhombic section without a twin before it", {1, 0, 0, {0, 0, 0}, -1}},
        {"a rhombic-section line before the twin it needs",
         [] {
             const std::string twin = example("contact_twin.kdx");
             return inserted(twin, "-777", "-555     0     0     0     0   0.000000     0 !Rhombic_section\n");
         },
         "1 rhombic section without a twin before it", contact_twin},
    };
}

// A lone rhombic-section line without a twin and without guests gives no composition plane: the
// crystal calculates whole, and Save writes no composition-plane section.
TEST_F(KdxTest, LoneRhombicSectionGivesNoPlane) {
    const std::string text = inserted(example("cube.kdx"), "-311",
                                      "-555     0     0     0     0   0.000000     0 !Rhombic_section\n");
    {
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(read_text(text), 0);
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_NE(seam.seen()[0].text.find("1 rhombic section without a twin before it (line 26)"), std::string::npos)
            << seam.seen()[0].text;
    }
    EXPECT_EQ(bc.ncplane, 0);
    EXPECT_EQ(bc.twin_state, step_off);
    {
        ScriptedSeam no_message;
        wxgen.calc_abort = 0;
        calcall();
        EXPECT_EQ(wxgen.calc_abort, 0);
    }
    EXPECT_EQ(write("saved.kdx"), example("cube.kdx"));
}

// Cartesian composition planes whose integer indices are not zero, as the composition-plane list's
// Next leaves them (0 0 1) and as any file holds them: Save writes those indices into the tag line,
// and the file read again writes the same bytes.
TEST_F(KdxTest, CartesianPlanesKeepTheIndicesOfTheirTagLines) {
    model_cartesian();
    add_twin(1, 0, 0, 0, 180.0);
    bc.twin_q[1][1] = 0.0, bc.twin_q[2][1] = 0.0, bc.twin_q[3][1] = 1.0;
    const int kinds[] = {cplane_type_rhombic, cplane_type_indexed};
    for (int kind : kinds) {
        add_composition_plane(0, 0, 1);
        bc.cplane_type[bc.ncplane] = kind;
        bc.cplane_q[1][bc.ncplane] = 0.6, bc.cplane_q[2][bc.ncplane] = 0.0, bc.cplane_q[3][bc.ncplane] = 0.8;
    }
    const std::string first = write("first.kdx");
    ASSERT_EQ(read_fresh("first.kdx"), 0);
    ASSERT_EQ(bc.ncplane, 2);
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(bc.cplane_hkl[3][j], 1) << j;
    EXPECT_EQ(write("second.kdx"), first);
}

INSTANTIATE_TEST_SUITE_P(Files, KdxRewrite, ::testing::ValuesIn(rewrite_cases()), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

}  // namespace

}  // namespace kdx_rewrite_test_file
