// Values of the import options dialog.
#include "import_options.h"

#include <gtest/gtest.h>

#include "blocks.h"
#include "import_fixture.h"

// This file's own namespace: its names reach no other file.
namespace import_options_test_file {

// The heading and extension follow wxgen.import_format, which is read at each load.
TEST(ImportOptions, LoadTheCurrentFormat) {
    import_test::reset_model();
    wxgen.import_format = 3;
    wxgen.import_symmetry_source = 1;
    bc.import_read_defaults = 1;
    ImpgenValues v = impgen_load();
    EXPECT_EQ(v.heading, "Import CIF file");
    EXPECT_EQ(v.extension, ".cif");
    EXPECT_TRUE(v.read_defaults);
    EXPECT_EQ(v.symmetry_source, 1);
    EXPECT_TRUE(v.symmetry_enabled);
    // For these formats the symmetry choice is switched off; changing the format number alone is
    // enough to change the answer.
    for (int format : {2, 4, 5, 7, 8, 9, 10, 11, 12, 13}) {
        wxgen.import_format = format;
        EXPECT_FALSE(impgen_load().symmetry_enabled) << format;
    }
}

// A missing dot is put in front first, then the text is cut to four characters: "resx" becomes
// ".resx" and is stored as ".res". An empty entry leaves just the dot.
TEST(ImportOptions, StoreTheExtensionWithItsDot) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{".res", ".res"}, {"res", ".res"}, {"resx", ".res"}, {"", "."}, {".resxyz", ".res"}, {"inp", ".inp"}};
    for (const auto& c : cases) {
        import_test::reset_model();
        wxgen.import_format = 2;
        ImpgenValues v = impgen_load();
        v.extension = c.typed;
        v.read_defaults = true;
        v.symmetry_source = 1;
        impgen_store(v);
        EXPECT_STREQ(wxgen.import_format_exts[2], c.stored) << c.typed;
        // The next format's extension must stay intact, which shows that the store touches only
        // the current format's slot.
        EXPECT_STREQ(wxgen.import_format_exts[3], ".cif");
        EXPECT_EQ(bc.import_read_defaults, 1);
        EXPECT_EQ(wxgen.import_symmetry_source, 1);
    }
}

}  // namespace import_options_test_file
