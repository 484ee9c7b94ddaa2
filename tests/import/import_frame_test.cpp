// The import frame: dispatch, the file chooser's texts, the line reader, data sets and tags.
#include "import_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "import_fixture.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace import_frame_test_file {

using import_test::ScriptedChoices;
using import_test::TempFile;
using kaldex::test::ScriptedSeam;

TEST(ImportMenu, FormatsInMenuOrder) {
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 19, 9, 10, 11, 12, 13, 14, 16, 18, 21, 20, 22};
    for (int i = 0; i < import_menu_entries; ++i) EXPECT_EQ(import_menu[i].format, expected[i]) << i;
    EXPECT_STREQ(import_menu[9].label, "ICSD - FINDIT");
    EXPECT_STREQ(import_menu[17].label, "TREMAX .TMD");
}

TEST(Switchimport, FormatsWithoutReaderReturnZeroSilently) {
    import_test::reset_model();
    ScriptedChoices choices;  // would answer, but must not be asked
    for (int format : {-1, 15, 17, 23, 24, 25, 26, 27, 1000}) EXPECT_EQ(switchimport(format), 0) << format;
    EXPECT_EQ(choices.option_calls, 0);
    EXPECT_EQ(choices.file_calls, 0);
}

TEST(Switchimport, CancelledOptionsOrFileImportNothing) {
    import_test::reset_model();
    ScriptedChoices choices;
    choices.options_answer = false;
    EXPECT_EQ(switchimport(3), 0);
    EXPECT_EQ(wxgen.import_format, 3);
    EXPECT_EQ(choices.file_calls, 0);

    choices.options_answer = true;  // file chooser cancelled
    EXPECT_EQ(switchimport(0), 0);
    EXPECT_EQ(choices.file_calls, 1);
    EXPECT_EQ(bc.cell_a[1], 1.0);  // the crystal untouched
}

TEST(Getimpname, CaptionExtensionAndDescriptionOfTheFormat) {
    import_test::reset_model();
    ScriptedChoices choices;
    TempFile file("data_x\n", "a.cif");
    choices.path = file.path();
    setimpno(3);
    EXPECT_EQ(getimpname(0), 1);
    EXPECT_EQ(choices.caption, "Import CIF File");
    EXPECT_EQ(choices.ext, "cif");
    EXPECT_EQ(choices.description, "CIF files");
    EXPECT_STREQ(wxgen.import_path, file.path().c_str());
    EXPECT_EQ(limpfile, nullptr);

    std::strcpy(wxgen.import_format_exts[0], ".txt");  // a changed extension is offered
    setimpno(0);
    EXPECT_EQ(getimpname(1), 1);
    EXPECT_EQ(choices.caption, "Import FreeForm (.INP) File");
    EXPECT_EQ(choices.ext, "txt");
    ASSERT_NE(limpfile, nullptr);
    close_import_file();

    // A file that cannot be opened is named with the reason.
    ScriptedSeam seam;
    seam.expect("File open failed: " + file.path() + ".missing\n" + std::strerror(ENOENT), "Message");
    choices.path = file.path() + ".missing";
    EXPECT_EQ(getimpname(1), 0);
    EXPECT_EQ(limpfile, nullptr);
}

// Only a regular plain-text file of sensible size is read: a folder, a FIFO without a writer, a
// device, a UTF-16 or binary file and an oversized file are refused by name at once, by every
// reader on the menu, and nothing is imported.
TEST(Getimpname, RefusesWhatIsNoStructureFile) {
    const kaldex::test::TempDir dir("kaldex_import_kinds_");
    ASSERT_TRUE(dir.ok());
    const std::string& folder = dir.path();
    const std::string fifo = folder + "/pipe.cif";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string utf16 = folder + "/utf16.cif";
    std::ofstream(utf16, std::ios::binary) << std::string("\xff\xfe" "d\0a\0t\0a\0_\0x\0\n\0", 16);
    const std::string binary = folder + "/nul.cif";
    std::ofstream(binary, std::ios::binary) << std::string("\0\0\0data_x\n", 10);
    const std::string huge = folder + "/huge.cif";
    {
        const int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, import_size_limit + 1), 0);  // sparse: no disk space taken
        ::close(fd);
    }
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {folder, folder + " is a folder, not a structure file - nothing imported"},
        {fifo, fifo + " is not a regular file (a device, pipe or socket) - nothing imported"},
        {"/dev/zero", "/dev/zero is not a regular file (a device, pipe or socket) - nothing imported"},
        {utf16, utf16 + " is not a plain-text file (it may be UTF-16 or binary) - save it as plain text and import "
                        "it again"},
        {binary, binary + " is not a plain-text file (it may be UTF-16 or binary) - save it as plain text and "
                          "import it again"},
        {huge, huge + " is larger than 100 MB and cannot be a structure file - nothing imported"},
    };
    for (const auto& c : cases) {
        for (const ImportMenuEntry& entry : import_menu) {
            SCOPED_TRACE(c.path + " " + entry.label);
            import_test::reset_model();
            ScriptedChoices choices;
            choices.path = c.path;
            ScriptedSeam seam;
            seam.expect(c.message, "Message");
            EXPECT_EQ(switchimport(entry.format), 0);
            EXPECT_EQ(limpfile, nullptr);
        }
    }
}

// Bytes as a binary file holds them, many that are no text, in one line.
std::string binary_bytes(std::size_t n) {
    std::string bytes;
    unsigned state = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        const char c = static_cast<char>(state >> 16);
        bytes += c == '\n' || c == '\r' ? '\x01' : c;
    }
    return bytes;
}

// Only the text of a file reaches a reader: a file that is empty or blank is refused; a stray byte
// that is no text inside a text line is left out, and the text ends only where the rest of the file
// is not text; trailing NUL padding and a last end-of-file mark are passed over. Each said at most
// once.
TEST(OpenImportFile, TextEndsWhereTheRestOfTheFileIsNotText) {
    const std::string lines = "first line\nsecond line\n";
    const std::string padding(5000, '\n');  // past the start of the file
    const std::string nul(1, '\0');
    const struct {
        const char* name;
        std::string bytes;
        const char* read;    // nullptr: refused
        const char* notice;  // the end of the message, or none
    } cases[] = {
        {"plain text", lines, "first line\nsecond line\n", nullptr},
        {"control byte", lines + "third \x01 line\nfourth\n", "first line\nsecond line\nthird  line\nfourth\n",
         " has a byte that is not text in line 3 - it is left out"},
        {"NUL in a comment", lines + "# a " + nul + " comment\nlast\n", "first line\nsecond line\n# a  comment\nlast\n",
         " has a byte that is not text in line 3 - it is left out"},
        // Every line end (LF, CR, CRLF, LFCR) ends one line.
        {"control byte after CR line ends", "first line\rsecond line\rthird \x01 line\rfourth\r",
         "first line\rsecond line\rthird  line\rfourth\r", " has a byte that is not text in line 3 - it is left out"},
        {"control byte after LFCR line ends", "first line\n\rsecond line\n\rthird \x01 line\n\r",
         "first line\n\rsecond line\n\rthird  line\n\r", " has a byte that is not text in line 3 - it is left out"},
        {"binary tail after CRLF line ends", "first line\r\nsecond line\r\n" + binary_bytes(3000),
         "first line\r\nsecond line\r\n", " is text only up to line 2 - the rest of the file is not text and is not read"},
        {"binary tail after CR line ends", "first line\rsecond line\r" + binary_bytes(3000), "first line\rsecond line\r",
         " is text only up to line 2 - the rest of the file is not text and is not read"},
        {"strays in two lines", "a\x02\nb\nc\x7f\n", "a\nb\nc\n",
         " has 2 bytes that are not text, the first in line 1 - they are left out"},
        {"binary tail", lines + binary_bytes(3000), "first line\nsecond line\n",
         " is text only up to line 2 - the rest of the file is not text and is not read"},
        {"stray before a binary tail", lines + "x\x01y\n\n" + binary_bytes(3000), "first line\nsecond line\nxy\n\n",
         " has a byte that is not text in line 3 - it is left out; it is text only up to line 4 - the rest of the file "
         "is not text and is not read"},
        {"NUL padding", lines + std::string(3000, '\0'), "first line\nsecond line\n", nullptr},
        {"NUL padding after an open line", lines + "last" + std::string(10, '\0'), "first line\nsecond line\nlast",
         nullptr},
        {"end-of-file mark", lines + "last\x1a", "first line\nsecond line\nlast", nullptr},
        {"end-of-file mark and padding", lines + "last\x1a" + std::string(100, '\0'), "first line\nsecond line\nlast",
         nullptr},
        {"one byte", "x", "x", nullptr},
        {"two bytes", "ab", "ab", nullptr},
        {"UTF-8 mark", "\xEF\xBB\xBF" + lines, "first line\nsecond line\n", nullptr},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", nullptr, " is empty - nothing imported"},
        {"stray in the first bytes", "\x01" + lines, "first line\nsecond line\n",
         " has a byte that is not text in line 1 - it is left out"},
        {"empty", "", nullptr, " is empty - nothing imported"},
        {"blank", "  \n\t\r\n\n", nullptr, " is empty - nothing imported"},
        {"blanks then binary", padding + std::string("\0\x02\x03", 3) + binary_bytes(100), nullptr,
         " is not a plain-text file - nothing imported"},
        {"only NUL bytes", std::string(600, '\0'), nullptr,
         " is not a plain-text file (it may be UTF-16 or binary) - save it as plain text and import it again"},
        {"UTF-16 without its mark", std::string("d\0a\0t\0a\0_\0x\0\n\0", 14), nullptr,
         " is not a plain-text file (it may be UTF-16 or binary) - save it as plain text and import it again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_import_messages();
        TempFile file(c.bytes, "x.txt");
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        std::string why;
        FILE* f = open_import_file(file.path().c_str(), why);
        if (c.read == nullptr) {
            EXPECT_EQ(f, nullptr);
            EXPECT_EQ(why, file.path() + c.notice);
            continue;
        }
        ASSERT_NE(f, nullptr);
        std::string text;
        for (int ch; (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
        std::fclose(f);
        EXPECT_EQ(text, c.read);
        if (c.notice == nullptr) {
            EXPECT_TRUE(seam.seen().empty());
        } else {
            ASSERT_EQ(seam.seen().size(), 1u);
            EXPECT_EQ(seam.seen()[0].text, file.path() + c.notice);
            // The same file opened again in the import is not noticed again.
            std::fclose(open_import_file(file.path().c_str(), why));
            EXPECT_EQ(seam.seen().size(), 1u);
        }
    }
}

// A byte that is no text is found wherever it lies in a long file (at the start, inside and across
// the blocks the text is checked in, at the end) and every other byte value is text.
TEST(OpenImportFile, FindsAStrayByteAnywhere) {
    std::string lines;
    while (lines.size() < 70000) lines += "a line of text, 40 characters long .....\n";
    const auto line_of = [&](std::size_t at) { return 1 + std::count(lines.begin(), lines.begin() + at, '\n'); };
    struct Case {
        std::size_t at;
        unsigned char byte;
    };
    std::vector<Case> cases;
    for (int b = 0; b < 256; ++b) cases.push_back({1000, static_cast<unsigned char>(b)});
    const std::size_t end = lines.size();
    for (std::size_t at : std::vector<std::size_t>{0, 1, 63, 64, 65, 127, 65535, 65536, 65537, end - 2, end - 1})
        cases.push_back({at, 0x01});
    for (const Case& c : cases) {
        SCOPED_TRACE("byte " + std::to_string(c.byte) + " at " + std::to_string(c.at));
        std::string bytes = lines;
        bytes[c.at] = static_cast<char>(c.byte);
        const bool stray = c.byte < 9 || (c.byte > 13 && c.byte < 32) || c.byte == 127;
        start_import_messages();
        TempFile file(bytes, "x.txt");
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        std::string why;
        FILE* f = open_import_file(file.path().c_str(), why);
        ASSERT_NE(f, nullptr);
        std::string text;
        for (int ch; (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
        std::fclose(f);
        if (stray) {
            EXPECT_EQ(text, std::string(bytes).erase(c.at, 1));
            ASSERT_EQ(seam.seen().size(), 1u);
            EXPECT_EQ(seam.seen()[0].text, file.path() + " has a byte that is not text in line " +
                                               std::to_string(line_of(c.at)) + " - it is left out");
        } else {
            EXPECT_EQ(text, bytes);
            EXPECT_TRUE(seam.seen().empty());
        }
    }
}

// A UTF-8 byte-order mark is no part of the text.
TEST(Getimpname, PassesOverAUtf8ByteOrderMark) {
    import_test::reset_model();
    ScriptedChoices choices;
    TempFile file("\xef\xbb\xbf" "data_bom\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
                  "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                  "_symmetry_space_group_name_H-M 'P m -3 m'\n",
                  "bom.cif");
    choices.path = file.path();
    ScriptedSeam seam;
    EXPECT_EQ(switchimport(3), 1);
    EXPECT_STREQ(bc.crystal_title[1], "bom");
}

TEST(Getline, SkipsCommentsAndBlankLines) {
    TempFile file("! comment\n\n   \t\n\r\n   text after blanks\n!x\nlast");
    limpfile = std::fopen(file.path().c_str(), "rb");
    char buffer[128];
    ASSERT_TRUE(getline(buffer));
    EXPECT_STREQ(buffer, "   \t\n");  // a tab is no blank here
    ASSERT_TRUE(getline(buffer));
    EXPECT_STREQ(buffer, "   text after blanks\n");
    ASSERT_TRUE(getline(buffer));
    EXPECT_STREQ(buffer, "last\n");  // the reader ends every line in one line feed
    EXPECT_FALSE(getline(buffer));
    close_import_file();
}

// A line longer than the buffer keeps its first 127 characters and the rest of it is passed over,
// not read as further lines; said once, with the file and the line, unless the line is a comment.
TEST(Getline, PassesOverTheRestOfALongLine) {
    const std::string full(127, 'f');
    TempFile file("! " + std::string(4000, 'c') + "\n" + full + "\nfirst\n" + std::string(200, 'a') + "!x\r\n" +
                  std::string(300, 'b') + "\nlast\n");
    start_import_messages();
    std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", file.path().c_str());
    limpfile = std::fopen(file.path().c_str(), "rb");
    ScriptedSeam seam;
    seam.expect(file.path() + " has a line longer than 127 characters (line 4) - the rest of it is not read", "Message");
    char buffer[128];
    ASSERT_TRUE(getline(buffer));
    EXPECT_EQ(std::string(buffer), full);  // exactly filled: no line end, nothing passed over
    ASSERT_TRUE(getline(buffer));
    EXPECT_STREQ(buffer, "first\n");
    ASSERT_TRUE(getline(buffer));
    EXPECT_EQ(std::string(buffer), std::string(127, 'a'));
    ASSERT_TRUE(getline(buffer));
    EXPECT_EQ(std::string(buffer), std::string(127, 'b'));  // said once per import
    ASSERT_TRUE(getline(buffer));
    EXPECT_STREQ(buffer, "last\n");
    EXPECT_FALSE(getline(buffer));
    close_import_file();
    EXPECT_TRUE(seam.done());
}

// The sets past the hundredth are refused, and the chooser first says how many the file holds.
TEST(DataSets, HundredStayChoosableAndTheRestIsRefused) {
    import_test::reset_model();
    start_import_messages();
    std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", "/data/many.cif");
    for (int n = 1; n <= 100; ++n) EXPECT_TRUE(add2list(("set" + std::to_string(n)).c_str(), n));
    ScriptedSeam seam;
    EXPECT_FALSE(add2list("set101", 101));
    EXPECT_FALSE(add2list("set137", 137));
    EXPECT_FALSE(add2list("again", 137));  // a second name of the same set
    EXPECT_TRUE(seam.seen().empty());
    EXPECT_EQ(wxgen.ndata_sets, 100);
    EXPECT_STREQ(getxdatnam(100), "set100");
    EXPECT_STREQ(getxdatnam(101), "");

    // A long name is cut to its 31 characters and stays terminated.
    const std::string long_name(60, 'n');
    EXPECT_TRUE(add2list(long_name.c_str(), 100));
    EXPECT_EQ(std::string(getxdatnam(100)), long_name.substr(0, 31));
    EXPECT_STREQ(getxdatnam(99), "set99");

    ScriptedChoices choices;
    choices.data_set = 101;  // a choice the list does not hold is no choice
    seam.expect("More than 100 data sets: remainder ignored - /data/many.cif holds 137, the first 100 are offered",
                "Message");
    EXPECT_EQ(dociflst(), 0);
    EXPECT_TRUE(seam.done());
    choices.data_set = 7;
    EXPECT_EQ(dociflst(), 7);
    EXPECT_EQ(seam.seen().size(), 1u);

    // The row a reader offers selected reaches the chooser, while it runs only; one the list does
    // not hold is none.
    EXPECT_EQ(dociflst(5), 7);
    EXPECT_EQ(choices.preselected, 5);
    EXPECT_EQ(preselected_data_set(), 0);
    dociflst(101);
    EXPECT_EQ(choices.preselected, 0);
}

TEST(InstructionTags, MatchFourCharactersIgnoringCase) {
    import_test::reset_model();
    bc.import_format_count = 0;
    EXPECT_FALSE(testtag("REM "));
    for (const char* w : {"REM", "$H", "CELL"}) EXPECT_TRUE(addtag(w));
    const struct {
        const char* word;
        bool match;
    } cases[] = {{"rem ", true}, {"REM", true}, {"REMA", false}, {"$h  ", true}, {"cell", true}, {"CEL ", false}};
    for (const auto& c : cases) EXPECT_EQ(testtag(c.word), c.match) << c.word;

    EXPECT_TRUE(addtag("LONGWORD"));  // cut to its four characters
    EXPECT_STREQ(bc.import_format_names[4], "LONG");
    EXPECT_TRUE(testtag("long"));

    bc.import_format_count = cap_import_tags;
    ScriptedSeam seam;
    seam.expect("Limit reached for instruction tags: " + std::to_string(cap_import_tags), "Warning");
    EXPECT_FALSE(addtag("NEW"));
    EXPECT_EQ(bc.import_format_count, cap_import_tags);
}

}  // namespace import_frame_test_file
