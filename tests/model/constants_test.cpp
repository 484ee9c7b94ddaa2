/*
 * Checks start-up values, path joining and directory changes, which all work through the global
 * wxgen record. The fixture replaces that record before and after each test, so a test calls
 * geninit() or fills the directory fields itself before relying on them. The value tests read back
 * what geninit() stored; the path tests set program_dir or data_dir and look at the caller's
 * buffer or at the working directory, which belongs to the whole process.
 */
#include "constants.h"

#include "temp_dir.h"
#include "wxgen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class Constants : public ::testing::Test {
protected:
    void SetUp() override { wxgen = _wxgen{}; }
    void TearDown() override { wxgen = _wxgen{}; }
};

TEST_F(Constants, ImportTableTitlesAndExtensionsFitTheirSlots) {
    geninit();
    for (int i = 0; i < import_format_total; ++i) {
        SCOPED_TRACE(i);
        const ImportFormatEntry& e = import_format_table[i];
        EXPECT_LE(std::strlen(e.title), 15u);
        EXPECT_EQ(std::strlen(e.ext), 4u);
        EXPECT_EQ(e.ext[0], '.');
        EXPECT_STREQ(wxgen.import_format_titles[i], e.title);
        EXPECT_STREQ(wxgen.import_format_exts[i], e.ext);
    }
    // Format 20 has the longest title that still fits.
    EXPECT_STREQ(wxgen.import_format_titles[20], "XAFS Sitelist");
    // This title is 15 characters long, exactly the limit checked in the loop.
    EXPECT_STREQ(wxgen.import_format_titles[0], "FreeForm (.INP)");
    EXPECT_STREQ(wxgen.import_format_exts[25], ".adf");
    EXPECT_STREQ(wxgen.import_format_exts[8], ".ret");
}

TEST_F(Constants, StartValues) {
    // Set to 1 first so that the 0 expected below can only come from geninit().
    wxgen.no_hw_opengl = 1;
    geninit();
    EXPECT_EQ(wxgen.no_hw_opengl, 0);
    EXPECT_EQ(wxgen.eq_tolerance, 0.0005);
    EXPECT_EQ(wxgen.small_tolerance, 0.002);
    // The comparison is exact, so this rounded literal must stay as it is: std::sqrt(2.0) would
    // fail here.
    EXPECT_EQ(wxgen.sqrt_two, 1.414213562);
    EXPECT_EQ(wxgen.deg_to_rad, M_PI / 180.0);
    EXPECT_EQ(wxgen.inv_sqrt_three, 0.5773503);
    EXPECT_EQ(wxgen.pi_value, M_PI);
    EXPECT_EQ(wxgen.two_pi, 2.0 * M_PI);
    EXPECT_EQ(wxgen.half_pi, M_PI / 2.0);
    EXPECT_EQ(wxgen.beep_on, 1);
    EXPECT_EQ(wxgen.double_buffer, 1);

    // A right angle is exact to the last bit of its cosine's size: no tilt of 2e-8.
    EXPECT_LT(std::fabs(std::cos(90.0 * wxgen.deg_to_rad)), 1e-16);
}

TEST_F(Constants, ListingFontRecord) {
    geninit();
    const _letter& f = wxgen.text_font_desc;
    EXPECT_EQ(f.first_value, 0.0);
    EXPECT_EQ(f.second_value, 0.0);
    EXPECT_EQ(f.point_size, -10);
    const int ints[] = {f.option1, f.option2, f.ps_label_flag, f.option4, f.option5, f.option6};
    const int expected[] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ints[i], expected[i]) << i;
    EXPECT_EQ(f.colour, 0xFFFFFF);
    EXPECT_STREQ(f.face_name, "lucidux mono");
    EXPECT_STREQ(f.second_face_name, "Courier");
    EXPECT_EQ(f.weight, 40);
    EXPECT_EQ(f.italic, 0);
    EXPECT_EQ(f.extra1, 0);
    EXPECT_EQ(f.extra2, 0);
}

TEST_F(Constants, MakeRootPathJoinsDirectoryAndName) {
    std::strcpy(wxgen.program_dir, "/opt/kaldex");
    char out[256];
    EXPECT_TRUE(makerootpath(out, ""));
    EXPECT_STREQ(out, "/opt/kaldex/");
    EXPECT_TRUE(makerootpath(out, "RESULTS.KDL"));
    EXPECT_STREQ(out, "/opt/kaldex/RESULTS.KDL");
}

// Destination followed by guard bytes that must survive every call.
struct Guarded {
    // Two char arrays lie back to back without padding, so the first byte written past buf lands
    // in guard.
    char buf[256];
    char guard[32];
};

TEST_F(Constants, MakeRootPathNeverWritesPastTheBuffer) {
    std::memset(wxgen.program_dir, 'a', sizeof wxgen.program_dir - 1);
    wxgen.program_dir[sizeof wxgen.program_dir - 1] = '\0';

    Guarded g;
    std::memset(&g, '#', sizeof g);
    EXPECT_FALSE(makerootpath(g.buf, "SECTOUT.KDL"));
    EXPECT_EQ(std::strlen(g.buf), 255u);
    // Index 254 is the last character before the terminator; it still belongs to the directory, so
    // neither the slash nor the name found room.
    EXPECT_EQ(g.buf[254], 'a');
    for (char c : g.guard) ASSERT_EQ(c, '#');

    // A directory that fills its whole field without a terminator.
    std::memset(wxgen.program_dir, 'b', sizeof wxgen.program_dir);
    std::memset(&g, '#', sizeof g);
    // Even an empty name does not fit, because the joining slash already has no room.
    EXPECT_FALSE(makerootpath(g.buf, ""));
    EXPECT_EQ(std::strlen(g.buf), 255u);
    for (char c : g.guard) ASSERT_EQ(c, '#');

    // A small caller buffer is cut too, and "fits exactly" is reported as fitting.
    std::strcpy(wxgen.program_dir, "/ab");
    // Eight bytes hold seven characters and the terminator: "/ab/" takes four, so "long.name" is
    // cut to "lon" while "xyz" just fits.
    char small[8];
    EXPECT_FALSE(makerootpath(small, sizeof small, "long.name"));
    EXPECT_STREQ(small, "/ab/lon");
    EXPECT_TRUE(makerootpath(small, sizeof small, "xyz"));
    EXPECT_STREQ(small, "/ab/xyz");
}

TEST_F(Constants, DirectoryChanges) {
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    const kaldex::test::TempDir dir("kaldex-constants-");
    char real[PATH_MAX];
    // getcwd reports a path with symbolic links resolved, so the temporary directory is resolved
    // too before the two are compared.
    ASSERT_NE(realpath(dir.c_str(), real), nullptr);

    std::strcpy(wxgen.data_dir, real);
    EXPECT_EQ(setdatapath(), 0);
    char now[PATH_MAX];
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_STREQ(now, real);

    // Going back to the starting directory tests setrootpath() and also moves the process out of
    // the temporary directory.
    std::strcpy(wxgen.program_dir, here);
    EXPECT_EQ(setrootpath(), 0);
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_STREQ(now, here);

    std::strcpy(wxgen.data_dir, "/nonexistent/kaldex/dir");
    EXPECT_NE(setdatapath(), 0);
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    // A failed change must leave the working directory where it was.
    EXPECT_STREQ(now, here);
}

}  // namespace
