// The files that dialogs read (the HALL.DAT list, Cartesian symmetry files, the plotter file) open
// as every reader does: a FIFO, a folder or a device in a file's place is refused at once, with no
// more than that reader's one message.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "crystal/crystal_fixture.h"
#include "dialogs/crystal/cartesian_symmetry.h"
#include "dialogs/crystal/space_group.h"
#include "dialogs/output/plotter_settings_dialog.h"
#include "scripted_seam.h"
#include "temp_dir.h"

namespace {

using kaldex::test::ScriptedSeam;
using kaldex::test::TempDir;

// Runs each reader against each kind of path, nine pairs in all, and checks three things for each:
// the reader reports failure, it returns within a second, and it shows exactly the messages listed
// for it.
TEST(DialogFileReaders, WhatIsNoRegularFileIsRefusedAtOnce) {
    const std::string not_regular = "This is not a regular file but a device, pipe or socket";
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string reason;  // why it is refused, in a message that names the path
    } kinds[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, not_regular},
        {"folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }, "This is a folder, not a file"},
        {"device", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, not_regular},
    };
    const struct {
        const char* name;
        std::function<bool(const std::string&)> read;  // true when read
        // Texts expected in order, with <path> and <reason> filled in for each pair; an empty list
        // means the reader must fail without a prompt.
        std::vector<std::string> messages;
    } readers[] = {
        {"HALL.DAT list",
         [](const std::string& p) {
             std::vector<wxString> rows;
             int selection = 0;
             return read_hall_list(p.c_str(), "", rows, selection);
         },
         {"Unable to find or open HALL.DAT file."}},
        {"Cartesian symmetry file", [](const std::string& p) { return readcart(p.c_str()) == 1; },
         {"File open failed: <path>\n<reason>"}},
        {"plotter file", [](const std::string& p) { return read_pplot(p.c_str(), 1) == PplotResult::loaded; }, {}},
    };
    for (const auto& reader : readers)
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(reader.name) + " on a " + kind.name);
            crystal_test::reset_crystal_model();
            bc.cartesian_mode = 1;
            // A new folder for each pair keeps the name free: mkfifo, mkdir and symlink all fail
            // on a path that already exists.
            TempDir dir;
            const std::string path = dir / "file";
            kind.make(path);
            ScriptedSeam seam;
            // Any prompt is answered with OK and recorded, so the texts can be compared as one
            // list afterwards.
            seam.allow_any(wxOK);
            // Opening a FIFO to read normally blocks until a writer comes, and /dev/zero never
            // ends, so a quick return shows that neither was waited on or read through.
            const auto started = std::chrono::steady_clock::now();
            EXPECT_FALSE(reader.read(path));
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
            std::vector<std::string> told;
            for (const auto& prompt : seam.seen()) told.push_back(prompt.text);
            // A copy, because the placeholders are filled in differently for the next kind.
            std::vector<std::string> expected = reader.messages;
            for (std::string& text : expected) {
                // The 6 and the 8 below are the lengths of "<path>" and "<reason>".
                if (const auto at = text.find("<path>"); at != std::string::npos) text.replace(at, 6, path);
                if (const auto at = text.find("<reason>"); at != std::string::npos) text.replace(at, 8, kind.reason);
            }
            // Comparing whole lists also fails on a repeated or additional message.
            EXPECT_EQ(told, expected);
        }
}

}  // namespace
