// Every file the program reads is opened the same way: a regular file opens; a FIFO, a device or a
// folder in its place is refused at once, by the open itself and by each reader built on it.
#include "input_file.h"

#include "import_frame.h"
#include "kdx_read.h"
#include "palette_file.h"
#include "scripted_seam.h"
#include "settings_file_io.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

using kaldex::test::ScriptedSeam;
using kaldex::test::TempDir;

namespace {

using Clock = std::chrono::steady_clock;

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the caller opens it. Binary mode writes each character as one byte, which the exact size in
// SizeLimit relies on.
void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file of each kind at dir/name; the path to open (a device stands where it is).
struct Kind {
    const char* name;
    std::function<std::string(const TempDir&)> make;
    // What open_input_file must report for this kind; none means the open must succeed. The reader
    // test also picks its kinds by this value.
    InputRefusal refusal;
};

// Both table-driven tests make a fresh TempDir for each row, so rows can reuse the names plain,
// fifo and link without meeting each other's files.
const Kind kinds[] = {
    {"regular file",
     [](const TempDir& d) {
         write_text(d / "plain", "1 2 3\n");
         return d / "plain";
     },
     InputRefusal::none},
    {"link to a regular file",
     [](const TempDir& d) {
         write_text(d / "plain", "1 2 3\n");
         symlink((d / "plain").c_str(), (d / "link").c_str());
         return d / "link";
     },
     InputRefusal::none},
    {"missing file", [](const TempDir& d) { return d / "missing"; }, InputRefusal::cannot_open},
    {"folder",
     [](const TempDir& d) {
         mkdir((d / "folder").c_str(), 0700);
         return d / "folder";
     },
     InputRefusal::folder},
    {"FIFO without a writer",
     [](const TempDir& d) {
         // Nothing ever opens the writing end, so an ordinary blocking open for reading would wait
         // here for good.
         mkfifo((d / "fifo").c_str(), 0600);
         return d / "fifo";
     },
     InputRefusal::not_regular},
    {"link to a FIFO",
     [](const TempDir& d) {
         // Together with the link to a regular file, this row pins down that the target decides,
         // not the link: the same kind of link is accepted there and refused here.
         mkfifo((d / "fifo").c_str(), 0600);
         symlink((d / "fifo").c_str(), (d / "link").c_str());
         return d / "link";
     },
     InputRefusal::not_regular},
    {"/dev/zero", [](const TempDir&) { return std::string("/dev/zero"); }, InputRefusal::not_regular},
};

TEST(InputFile, OnlyRegularFilesOpenAndNothingWaits) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        const std::string path = kind.make(dir);
        const auto started = Clock::now();
        const InputOpen open = open_input_file(path.c_str());
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
        EXPECT_EQ(open.refusal, kind.refusal);
        // Checked in both directions: a refusal comes with a null file, and a success with an open
        // one that the test must close.
        EXPECT_EQ(open.file != nullptr, kind.refusal == InputRefusal::none);
        // Only a failed open has a system error to report, and its reason is then the system's own
        // text for that error.
        if (kind.refusal == InputRefusal::cannot_open) {
            EXPECT_EQ(open.error, ENOENT);
            EXPECT_EQ(input_refusal_reason(open), std::strerror(ENOENT));
        }
        if (open.file) {
            char text[16] = {};
            EXPECT_NE(std::fgets(text, sizeof text, open.file), nullptr);  // blocking reads again
            // fgets keeps the line end, so the whole content is compared.
            EXPECT_STREQ(text, "1 2 3\n");
            std::fclose(open.file);
        }
    }
}

TEST(InputFile, SizeLimit) {
    TempDir dir;
    write_text(dir / "big", std::string(101, 'x'));
    // The limit is inclusive: 101 bytes are refused at a limit of 100 and accepted at 101.
    const InputOpen over = open_input_file((dir / "big").c_str(), 100);
    EXPECT_EQ(over.file, nullptr);
    EXPECT_EQ(over.refusal, InputRefusal::too_large);
    EXPECT_EQ(input_refusal_reason(over, 100), "The file is larger than 100 bytes");
    const InputOpen at = open_input_file((dir / "big").c_str(), 101);
    ASSERT_NE(at.file, nullptr);
    std::fclose(at.file);
}

// Each reader of the core on each kind of file that is no regular file: it fails within a second
// (a FIFO never holds it), with at most the one message of that reader.
TEST(InputFile, EveryReaderRefusesWhatIsNoRegularFile) {
    struct Reader {
        const char* name;
        std::function<bool(const std::string&)> read;  // true when the read succeeded
        std::size_t messages;
    };
    // Each entry turns its reader's own way of reporting failure (an error number, a result code,
    // a bool or a null file) into one bool, so a single loop can check them all.
    const Reader readers[] = {
        {"crystal data file",
         [](const std::string& p) {
             int err = 0;
             // err starts at 0, so the reader has to set it for the failure to count.
             finoutr(0, p.c_str(), err);
             return err == 0;
         },
         1},
        {"guest crystal",
         [](const std::string& p) {
             int err = 0;
             finoutr(1, p.c_str(), err);
             return err == 0;
         },
         1},
        {"palette", [](const std::string& p) {
             int rgb[16][3];
             return read_palette_file(p.c_str(), rgb) == PaletteFileResult::ok;
         },
         0},
        {"settings copy",
         [](const std::string& p) {
             // The copy goes to a folder of its own, apart from the one holding the source.
             TempDir out;
             std::string failure;
             return settings_util::copy_file_safely(p, out.path(), "copy", "Error writing copy", failure);
         },
         0},
        {"structure import",
         [](const std::string& p) {
             std::string why;
             FILE* f = open_import_file(p.c_str(), why);
             if (f) std::fclose(f);
             // A refusal without a reason is returned as a success, so the expectation below fails
             // for it too.
             return f != nullptr || why.empty();
         },
         0},
    };
    for (const Reader& reader : readers)
        for (const Kind& kind : kinds) {
            // Leaves the folder, the FIFO, the link to it and the device: four kinds for each of
            // the five readers, 20 reads.
            if (kind.refusal == InputRefusal::none || kind.refusal == InputRefusal::cannot_open) continue;
            SCOPED_TRACE(std::string(reader.name) + " on " + kind.name);
            TempDir dir;
            const std::string path = kind.make(dir);
            // A new seam for each read, set up before it, so the messages counted below are those
            // of this read alone.
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            const auto started = Clock::now();
            EXPECT_FALSE(reader.read(path));
            EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
            EXPECT_EQ(seam.seen().size(), reader.messages);
            if (reader.messages == 1) {
                // Opened a second time just to learn the reason the message must carry; the path
                // is one that is refused, so there is no file to close.
                const InputOpen open = open_input_file(path.c_str());
                EXPECT_EQ(seam.seen()[0].text,
                          "File open for read failed: " + path + "\n" + input_refusal_reason(open));
            }
        }
}

}  // namespace
