// Data files that are no crystal, driven as a user meets them: named on the command line, or
// chosen through File > Open while a crystal is shown. A FIFO, a folder, a device, a number that is
// not finite, a file cut before its end, bytes that are no text and an empty file each give one message
// at once; the crystal on show stays. Files that the reader takes as far as they go (the short form,
// a form list cut at a line end or ended by an empty line, bytes after the end) show the crystal,
// with one warning naming the file and the line where it lacks something. The epitaxial crystals
// list's Read says which file held no guest, and gives the warnings File > Open gives. A quartz
// 1e-158 times its size opens, calculates and saves as quartz does.
#include "end_to_end_fixture.h"

#include <sys/stat.h>

namespace {

// The cube of the present version: its head up to the first form, a second form {1 1 1}, and the
// end record with the orientation lines.
const char* const cube_head = "Cube\n    32  m3m     0     1  5.83     0\n"
                              "  10.0000000  10.0000000  10.0000000\n  90.0000000  90.0000000  90.0000000\n"
                              "         1         0         0     1.00000   0   0   0   0\n";
const char* const second_form = "         1         1         1     1.20000   0   0   0   0\n";
const char* const end_record = "        99        99        99     1.00000\n";
const char* const cube_tail = "-998     0     0     0     0   0.000000     0 !Done_rphi\n"
                              "      0.000000000      0.000000000      0.000000000\n"
                              "           1           0           0\n"
                              "   0.0000000   0.0000000   0.0000000   0.0000000\n           0\n";

// The central distances of a data file's form list (the lines after the title, header and cell up
// to the end record).
std::vector<double> form_distances(const std::string& text) {
    std::stringstream in(text);
    std::vector<double> distances;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        if (++n <= 4) continue;
        int h = 0, k = 0, l = 0;
        double distance = 0;
        if (std::sscanf(line.c_str(), "%d %d %d %lf", &h, &k, &l, &distance) != 4 || h == 99) break;
        distances.push_back(distance);
    }
    return distances;
}

std::string cube_with_cell(const std::string& cell) {
    return "Cube\n    32  m3m     0     1  5.83     0\n " + cell +
           "\n  90.0000000  90.0000000  90.0000000\n         1         0         0     1.00000   0   0   0   0\n";
}

}  // namespace

class BadDataFiles : public EndToEnd {
protected:
    // Make each kind of refused file in the data folder; name -> the start of the one message.
    std::vector<std::pair<std::string, std::string>> make_bad_files() {
        mkfifo((data_ + "/fifo.kdx").c_str(), 0600);
        mkdir((data_ + "/folder.kdx").c_str(), 0700);
        symlink("/dev/zero", (data_ + "/zero.kdx").c_str());
        std::ofstream(data_ + "/nan.kdx") << cube_with_cell("nan 10.0 10.0");
        std::ofstream(data_ + "/stopped.kdx") << std::string(cube_head) + end_record;
        std::ofstream(data_ + "/binary.kdx")
            << std::string(cube_head) + std::string("PK\x03\x04\x14\0\x08\0\n", 9) + end_record + cube_tail;
        std::ofstream(data_ + "/empty.kdx");
        const std::string no_file = "File open for read failed: ";
        return {
            {"fifo.kdx", no_file + data_ + "/fifo.kdx"},
            {"folder.kdx", no_file + data_ + "/folder.kdx"},
            {"zero.kdx", no_file + data_ + "/zero.kdx"},
            {"nan.kdx", "Error - the number nan on line 3 of the data file " + data_ + "/nan.kdx"},
            {"stopped.kdx", "Error - unexpected end of file: " + data_ + "/stopped.kdx"},
            {"binary.kdx", "Error - the data file " + data_ + "/binary.kdx is incomplete or damaged: the line holds "
                           "bytes that are no text (line 6)"},
            {"empty.kdx", "Could not read the data file:"},  // the file's name follows on the next line
        };
    }

    // Close the message box, whether it shows its caption ("Error", "Message", "Warning") or none.
    void close_messages() {
        dismiss_messages();
        for (const std::string& id : window_ids("^(Error|Message|Warning)$"))
            run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", id, "key", "Return"}, tool_env());
    }

    // The prompt lines of the trace.
    std::vector<std::string> prompts() { return trace_lines("prompt"); }

    // Wait up to ms for the n-th prompt; its text ("" when it did not come).
    std::string wait_for_prompt(std::size_t n, int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        std::vector<std::string> seen;
        while ((seen = prompts()).size() < n && Clock::now() < end) pause_ms(50);
        return seen.size() >= n ? seen[n - 1].substr(7) : std::string();
    }

    // The graphics window of the data file name, once a picture after the first `drawn` is drawn
    // ("" when either did not come).
    std::string shown_file(const std::string& name, std::size_t drawn) {
        const std::string window =
            wait_for_window_only("^KALDEX \\[" + std::regex_replace(name, std::regex("[.-]"), "\\$&") + "\\]$", 20000);
        Rect canvas;
        if (window.empty() || !wait_for_drawing(drawn + 1, canvas)) return "";
        pause_ms(500);
        return window;
    }

    // The face, corner and edge counts of File > List Results. The pointer leaves the place of the
    // options' OK first: a button takes a click only after the pointer came onto it.
    std::string counts_listed(const std::string& window) {
        run_tool({"/usr/bin/xdotool", "mousemove", "--sync", "1000", "740"}, tool_env());
        return listed_counts(listing(window));
    }

    // File > Save As into the data folder; the text written ("" when nothing was).
    std::string save_as(const std::string& window, const std::string& name) {
        menu_keys(window, {"alt+f", "a"});
        const std::string path = data_ + "/" + name;
        if (!save_in_chooser("^Save a KALDEX data file$", path) || !wait_for_file(path)) return "";
        return kaldex::test::file_text(path);
    }

    // File > Open of the data folder's file name through Ctrl+O in the window.
    void open_through_chooser(const std::string& window, const std::string& name) {
        // Ctrl+O again when the keys went to a message box still closing.
        for (int attempt = 0; attempt < 4 && window_ids("^Open a KALDEX data file$").empty(); ++attempt) {
            close_messages();
            run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+o"}, tool_env());
            for (int i = 0; i < 20 && window_ids("^Open a KALDEX data file$").empty(); ++i) pause_ms(150);
        }
        ASSERT_FALSE(choose_file("^Open a KALDEX data file$", data_ + "/" + name).empty()) << "no file chooser";
    }
};

TEST_F(BadDataFiles, NamedOnTheCommandLineEachGivesOneMessage) {
    for (const auto& [name, message] : make_bad_files()) {
        SCOPED_TRACE(name);
        std::filesystem::remove(trace_path());
        start_program({name});
        const std::string told = wait_for_prompt(1, 30000);
        EXPECT_EQ(told.substr(0, message.size()), message);
        pause_ms(1000);
        EXPECT_EQ(prompts().size(), 1u) << "more than one message";
        close_messages();
        ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty());
        pause_ms(300);
        EXPECT_TRUE(window_ids("^KALDEX \\[").empty()) << "a graphics window opened";
        EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
        kill_and_reap(program_pid_);
    }
}

// File > Open of a FIFO (nobody writes to it) and of the other bad files (but the folder, which
// the chooser opens) while the cube is shown:
// the message comes within a second of the chooser closing, and the cube stays as it was.
TEST_F(BadDataFiles, FileOpenKeepsTheCrystalOnShow) {
    const auto bad = make_bad_files();
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const std::size_t before = prompts().size();
    const Picture first = settled_screenshot("first", canvas);
    std::size_t n = before;
    for (const auto& [name, message] : bad) {
        if (name == "folder.kdx") continue;  // the chooser opens a folder instead of choosing it
        SCOPED_TRACE(name);
        open_through_chooser(window, name);
        if (HasFatalFailure()) return;
        const auto chosen = Clock::now();
        const std::string told = wait_for_prompt(++n, 10000);
        // A reader that waited on the FIFO would never answer; a loaded machine may take seconds.
        EXPECT_LT(Clock::now() - chosen, std::chrono::seconds(6)) << "the message was slow to come";
        EXPECT_EQ(told.substr(0, message.size()), message);
        pause_ms(800);
        EXPECT_EQ(prompts().size(), n) << "more than one message";
        close_messages();
        pause_ms(500);
        EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
        EXPECT_FALSE(wait_for_window_only("^KALDEX \\[cube\\.kdx\\]$").empty()) << "the cube's window is gone";
    }
    const Picture last = screenshot_when("last", [&](const Picture& p) { return differing_pixels(first, p, canvas) < 50; });
    EXPECT_LT(differing_pixels(first, last, canvas), 50) << "the crystal on show changed";
}

// The epitaxial crystals list's Read from File with an empty file, a title alone, a file cut right after
// a guest's tag and one cut before its end: each gives its one message naming the file (that no
// guest was read, where the reader has no more to say), no guest is added, and after OK of the list
// the cube on show is as it was.
TEST_F(BadDataFiles, EpitaxyReadAddsNoGuestFromAFileWithoutOne) {
    make_bad_files();
    std::ofstream(data_ + "/title.kdx") << "Cube\n";
    std::ofstream(data_ + "/guest_cut.kdx")
        << std::string(cube_head) + end_record + "-666     1     0  1000     1   1.200000     0 !Epitaxy\n";
    auto no_guest = [this](const std::string& name) {
        return "Could not read the data file:\n" + data_ + "/" + name + "\nNo epitaxial crystal was read from it";
    };
    const std::vector<std::pair<std::string, std::string>> files = {
        {"empty.kdx", no_guest("empty.kdx")},
        {"title.kdx", no_guest("title.kdx")},
        {"guest_cut.kdx", no_guest("guest_cut.kdx")},
        {"stopped.kdx", "Error - unexpected end of file: " + data_ + "/stopped.kdx"},
    };
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const Picture first = settled_screenshot("first", canvas);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "150", "alt+1", "e"}, tool_env());
    const std::map<int, Rect> list = wait_dialog("Epitaxial Crystals");
    ASSERT_FALSE(list.empty()) << "no epitaxial crystals list";
    ASSERT_FALSE(wait_for_window_only("^Epitaxial Crystals$").empty()) << "the list is not shown";
    pause_ms(1500);
    std::size_t n = prompts().size();
    for (const auto& [name, message] : files) {
        SCOPED_TRACE(name);
        focus_window("^Epitaxial Crystals$");
        ASSERT_TRUE(list.count(6201)) << "no Read from File button";
        press_button(list.at(6201));
        ASSERT_FALSE(wait_for_window_only("^Open a KALDEX data file$", 30000).empty()) << "no file chooser";
        ASSERT_FALSE(choose_file("^Open a KALDEX data file$", data_ + "/" + name).empty()) << "no file chooser";
        wait_for_prompt(++n, 10000);
        EXPECT_NE(kaldex::test::file_text(trace_path()).find("prompt " + message + "\n"), std::string::npos)
            << "not told";
        pause_ms(500);
        EXPECT_EQ(prompts().size(), n) << "more than one message";
        close_messages();
        pause_ms(1500);
        ASSERT_FALSE(window_ids("^Epitaxial Crystals$").empty()) << "the list closed";
    }
    const std::size_t drawn = trace_lines("drawn").size();
    const int ok_button = 5100;  // wxID_OK
    ASSERT_TRUE(click_control(list, ok_button));
    EXPECT_TRUE(window_gone("^Epitaxial Crystals$")) << "the list is still open";
    Rect after;
    wait_for_drawing(drawn + 1, after, 5000);
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
    const Picture last = screenshot_when("last", [&](const Picture& p) { return differing_pixels(first, p, canvas) < 50; });
    EXPECT_LT(differing_pixels(first, last, canvas), 50) << "the crystal on show changed";
}

// File > Open of files the reader takes as far as they go, while the cube is shown: the short form and
// a form list cut at a line end show one warning naming the file and the line, then the crystal of
// their forms; a form list ended by an empty line shows its warning and the forms before the line;
// orientation lines cut short, a line outside the sections that holds a control byte and a section
// whose tag line holds a damaged number show the cube after their warning; a whole file with more
// after its end shows the crystal without a word.
TEST_F(BadDataFiles, FileOpenShowsTheCrystalAfterOneWarning) {
    std::ofstream(data_ + "/cut.kdx") << std::string(cube_head) + second_form;
    std::ofstream(data_ + "/gap.kdx") << std::string(cube_head) + "\n" + second_form + end_record + cube_tail;
    std::ofstream(data_ + "/short.kdx") << std::string(cube_head);
    std::ofstream(data_ + "/torn.kdx") << std::string(cube_head) + end_record + cube_tail + second_form;
    const std::string tail(cube_tail);
    std::ofstream(data_ + "/view_cut.kdx")
        << std::string(cube_head) + end_record + tail.substr(0, tail.rfind("           0\n"));
    std::ofstream(data_ + "/at_998.kdx") << std::string(cube_head) + end_record + tail.substr(0, tail.find('\n') + 1);
    std::ofstream(data_ + "/stray_byte.kdx") << std::string(cube_head) + end_record + "note\x01\n" + cube_tail;
    std::ofstream(data_ + "/damaged_tag.kdx")
        << std::string(cube_head) + end_record + "-311   255     0     0     1 11x0.000000     1 !Shading\n" +
               "  0.5 0.5 0.5 0.5\n" + cube_tail;
    const std::string cut_short = " without its end record, so the file may be cut short";
    auto view_cut = [](int line) {
        return "the orientation lines after -998 end after line " + std::to_string(line) +
               " before all their values, so the file may be cut short: the view settings it lacks keep their "
               "values";
    };
    const struct {
        const char* name;
        std::string warning;  // "" for none
        bool cube;            // the crystal drawn is the cube alone
    } files[] = {
        {"cut.kdx", "the form list ends after line 6" + cut_short, false},
        {"gap.kdx",
         "an empty line (line 6) ends the form list before its end record: the forms before it are read, the "
         "lines after it are not",
         true},
        {"short.kdx", "the form list ends after line 5" + cut_short, true},
        {"torn.kdx", "", true},
        {"view_cut.kdx", view_cut(10), true},
        {"at_998.kdx", view_cut(7), true},
        {"stray_byte.kdx", "line 7 belongs to no section and was skipped", true},
        {"damaged_tag.kdx", "the tag line -311 on line 7 holds the damaged number 11x0.000000: that section was skipped",
         true},
    };
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const Picture cube = settled_screenshot("cube", canvas);
    std::size_t n = prompts().size();
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::size_t drawn = trace_lines("drawn").size();
        open_through_chooser(window, f.name);
        if (HasFatalFailure()) return;
        if (!f.warning.empty()) {
            const std::string told = wait_for_prompt(++n, 10000);
            EXPECT_EQ(told, "Warning - the data file " + data_ + "/" + f.name + ": " + f.warning);
            ASSERT_FALSE(wait_for_window_only("^Warning$").empty()) << "no warning box";
            pause_ms(300);
            close_messages();
        }
        const std::string stem = std::string(f.name).substr(0, std::strlen(f.name) - 4);
        EXPECT_FALSE(wait_for_window_only("^KALDEX \\[" + stem + "\\.kdx\\]$").empty())
            << "the window does not show the file";
        Rect after;
        ASSERT_TRUE(wait_for_drawing(drawn + 1, after, 10000)) << "no crystal drawn";
        pause_ms(800);
        EXPECT_EQ(prompts().size(), n) << "more than one message";
        const Picture shown = screenshot_when(std::string("shown-") + f.name, [&](const Picture& p) {
            return f.cube ? differing_pixels(cube, p, canvas) < 50 : differing_pixels(cube, p, canvas) > 200;
        });
        if (f.cube)
            EXPECT_LT(differing_pixels(cube, shown, canvas), 50) << "not the cube";
        else
            EXPECT_GT(differing_pixels(cube, shown, canvas), 200) << "the second form is missing";
    }
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

// Quartz with every central distance times 1e-158, through File > Open while quartz is shown: it is
// calculated and listed with quartz's faces, corners and edges, without a word; Save As writes its
// distances, and the saved file opens again with them.
TEST_F(BadDataFiles, ATinyQuartzOpensCalculatesAndKeepsItsDistances) {
    const std::string tiny = "quartz_times_1e-158.kdx";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/model/scale_files/" + tiny, data_ + "/" + tiny);
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/examples/quartz.kdx", data_ + "/quartz.kdx");
    const std::vector<double> typed = form_distances(kaldex::test::file_text(data_ + "/" + tiny));
    ASSERT_EQ(typed.size(), 4u);
    ASSERT_EQ(typed[0], 1e-158);
    start_program({"quartz.kdx"});
    std::string window = shown_file("quartz.kdx", 0);
    ASSERT_FALSE(window.empty()) << "quartz was not drawn";
    const std::string counts = counts_listed(window);
    ASSERT_FALSE(counts.empty()) << "no listing of quartz";

    std::size_t drawn = trace_lines("drawn").size();
    open_through_chooser(window, tiny);
    if (HasFatalFailure()) return;
    window = shown_file(tiny, drawn);
    ASSERT_FALSE(window.empty()) << "the tiny quartz was not drawn";
    EXPECT_EQ(counts_listed(window), counts);
    const std::string saved = save_as(window, "saved.kdx");
    ASSERT_FALSE(saved.empty()) << "Save As wrote nothing";
    EXPECT_EQ(form_distances(saved), typed) << saved.substr(0, 400);

    drawn = trace_lines("drawn").size();
    open_through_chooser(window, "saved.kdx");
    if (HasFatalFailure()) return;
    window = shown_file("saved.kdx", drawn);
    ASSERT_FALSE(window.empty()) << "the saved file was not drawn";
    EXPECT_EQ(counts_listed(window), counts);
    EXPECT_EQ(save_as(window, "again.kdx"), saved) << "the saved file did not open as it was written";
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

// Input1 > Epitaxy > Read from File, beside the guest of the epitaxial pair, of files that File >
// Open reads with a note (a line outside every section, an end tag that is no whole number, a tag
// line holding a damaged number): the same warnings come, and the messages that name the new guest,
// not placed before its relation is given, name it 3, as its relation editor does.
TEST_F(BadDataFiles, EpitaxyReadGivesTheNotesOfFileOpen) {
    const std::string tail(cube_tail);
    const std::string head = std::string(cube_head) + end_record;
    const struct {
        const char* name;
        std::string text;
        std::string note;
    } files[] = {
        {"stray.kdx", head + "note\n" + tail, "line 7 belongs to no section and was skipped"},
        {"end_tag.kdx", head + "-998x" + tail.substr(4), "line 7 holds the tag -998x, read as the end tag -998"},
        {"damaged_tag.kdx", head + "-311   255     0     0     1 11x0.000000     1 !Shading\n  0.5 0.5 0.5 0.5\n" + tail,
         "the tag line -311 on line 7 holds the damaged number 11x0.000000: that section was skipped"},
    };
    for (const auto& f : files) std::ofstream(data_ + "/" + f.name) << f.text;
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/examples/epitaxial_pair.kdx", data_ + "/pair.kdx");
    start_program({"pair.kdx"});
    std::string window = shown_file("pair.kdx", 0);
    ASSERT_FALSE(window.empty()) << "the epitaxial pair was not drawn";
    ASSERT_TRUE(prompts().empty()) << prompts().front();

    const std::map<int, Rect> list = open_dialog(window, {"alt+1", "e"}, "Epitaxial Crystals");
    ASSERT_TRUE(list.count(6201)) << "no epitaxial crystals list";
    ASSERT_FALSE(wait_for_window_only("^Epitaxial Crystals$").empty()) << "the list is not shown";
    pause_ms(1000);
    const std::regex named_crystal("crystal (number )?(\\d+)");
    // The relation editors opened for crystal 3.
    auto editors_of_guest_3 = [this] {
        const std::vector<std::string> lines = trace_lines("text");
        return std::count(lines.begin(), lines.end(), "text 6017 Epitaxial crystal number 3");
    };
    std::vector<std::string> read_notes;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::size_t before = prompts().size();
        const long editors = editors_of_guest_3();
        focus_window("^Epitaxial Crystals$");
        press_button(list.at(6201));
        ASSERT_FALSE(choose_file("^Open a KALDEX data file$", data_ + "/" + f.name).empty()) << "no file chooser";
        // Each message answered until the relation editor of the new guest comes.
        std::map<int, Rect> editor;
        for (int i = 0; i < 15 && editor.empty(); ++i) {
            close_messages();
            editor = wait_dialog("Epitaxial Relations", 1500);
        }
        ASSERT_FALSE(editor.empty()) << "no relation editor";
        const std::vector<std::string> told = prompts();
        ASSERT_GT(told.size(), before) << "nothing was told";
        read_notes.push_back(told[before]);
        EXPECT_EQ(told[before], "prompt Warning - the data file " + data_ + "/" + f.name + ": " + f.note);
        int naming = 0;  // the unplaced guest is named at least once
        for (std::size_t i = before; i < told.size(); ++i) {
            std::smatch number;
            if (!std::regex_search(told[i], number, named_crystal)) continue;
            ++naming;
            EXPECT_EQ(number[2], "3") << told[i];
        }
        EXPECT_GT(naming, 0) << "no message names the new guest";
        EXPECT_EQ(editors_of_guest_3(), editors + 1) << "the editor is not that of crystal 3";
        // Cancel drops the guest again.
        focus_window("^Epitaxial Relations$");
        ASSERT_TRUE(click_control(editor, 5101));
        ASSERT_TRUE(window_gone("^Epitaxial Relations$")) << "the relation editor stayed";
        pause_ms(800);
    }
    focus_window("^Epitaxial Crystals$");
    ASSERT_TRUE(click_control(list, 5101));
    ASSERT_TRUE(window_gone("^Epitaxial Crystals$")) << "the list stayed";
    pause_ms(800);

    // File > Open of the same files gives the same warnings.
    for (std::size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].name);
        const std::size_t before = prompts().size();
        const std::size_t drawn = trace_lines("drawn").size();
        open_through_chooser(window, files[i].name);
        if (HasFatalFailure()) return;
        EXPECT_EQ("prompt " + wait_for_prompt(before + 1, 15000), read_notes[i]);
        close_messages();
        window = shown_file(files[i].name, drawn);
        ASSERT_FALSE(window.empty()) << "the file was not drawn";
        EXPECT_EQ(prompts().size(), before + 1) << prompts().back();
    }
}
