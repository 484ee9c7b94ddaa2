// The roads of the graphics window driven as a user would: the orientation square after the
// rotation commands, data files opened into a running window in every drawing mode, Preferences
// and the right bar, the 3D picture as EPS, the epitaxial import's relations dialog, and an edit
// that needs a calculation.
#include "end_to_end_fixture.h"
#include "page_readers.h"

namespace {

constexpr int id_stereo_angle = 6296;     // Preferences
constexpr int id_guest_list = 6382;       // "Epitaxial Crystals"
constexpr int id_guest_delete = 6026;
// file_calculate presses Down this many times after opening the File menu, so the number has to
// follow when an item is put in or taken out above Calculate.
constexpr int calculate_downs = 7;        // File > Calculate from the top of the menu

// The strict order red over green over blue leaves out greys and white, whose parts are equal:
// (200, 120, 40) counts, (255, 255, 255) does not. The floor on red drops near-black tones such as
// (50, 30, 10).
bool orange(int r, int g, int b) { return r > g && g > b && r > 60; }

// The rectangle is walked without clipping, so a caller first makes sure with inside() that it
// lies in the picture.
int orange_pixels(const Picture& p, const Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            // Red stands in the lowest byte of a pixel, then green, then blue: 0x2878C8 gives red
            // 200, green 120 and blue 40, which is orange.
            const unsigned c = p.pixel(x, y);
            n += orange(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    return n;
}

}  // namespace

// The steps that several of these tests share, on top of the common fixture. Places on screen are
// worked out from the canvas or from the traced cursor-mode box. Waits go by the number of trace
// lines: the count is taken before an action and one more is awaited, so that an earlier picture
// cannot pass for the new one.
class ShellRoads : public EndToEnd {
protected:
    // The left bar's orientation square beside the canvas.
    static Rect orientation_square(const Rect& canvas) { return Rect{canvas.x - 110, canvas.y + 2, 106, 106}; }

    // A point of the right bar's controls, from the traced place of its cursor-mode box (the
    // bar's controls stand at fixed places below it).
    Rect right_bar_point(int dx, int dy_below_modes) {
        // The last line counts, as the bar may have been traced more than once. With a box at 700,
        // 100 of 150 by 80 pixels, the offsets 74 and 131 give the point 774, 311 (100 + 80 +
        // 131).
        const std::vector<std::string> bar = trace_lines("rightbar");
        Rect modes;
        if (!bar.empty())
            std::sscanf(bar.back().c_str(), "rightbar modes %d %d %d %d", &modes.x, &modes.y, &modes.width,
                        &modes.height);
        return Rect{modes.x + dx, modes.y + modes.height + dy_below_modes, 1, 1};
    }

    // The graphics window of a data file started from the command line and its first picture
    // (2D or OpenGL).
    std::string start_with(const std::string& name, bool gl, Rect& canvas) {
        start_program({name});
        // The title is matched as a regular expression, so the brackets and the dots of the name
        // are escaped: solid.kdx is searched as solid\.kdx. No other special character is escaped;
        // names should hold none.
        const std::string window = wait_for_window("^KALDEX \\[" + std::regex_replace(name, std::regex("\\."), "\\.") +
                                                   "\\]$");
        if (window.empty()) return "";
        // This waits for picture number one of the trace, so the trace must hold no picture of an
        // earlier start; a test that starts the program twice removes the trace file in between.
        // An empty result tells the caller that the window or the picture did not come.
        if (!(gl ? wait_for_gl_drawing(1, canvas, 20000) : wait_for_drawing(1, canvas))) return "";
        pause_ms(800);
        return window;
    }

    // File > Open of a data file into the running window: No to saving changes when asked.
    void open_into(const std::string& window, const std::string& path) {
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+o"}, tool_env());
        const auto end = Clock::now() + std::chrono::seconds(10);
        // The question about saving comes only at times, so each round looks for the chooser and
        // for the question. A question still open 200 ms later gets its alt+n again, and after ten
        // seconds choose_file decides whether the step failed.
        while (Clock::now() < end && window_ids("^Open a KALDEX data file$").empty()) {
            const std::vector<std::string> save = window_ids("^Save changes to file:$");
            if (!save.empty())
                run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save.front(), "key", "alt+n"}, tool_env());
            pause_ms(200);
        }
        // A failed ASSERT leaves only this helper; the caller has to look at HasFatalFailure() to
        // stop as well.
        ASSERT_FALSE(choose_file("^Open a KALDEX data file$", path).empty()) << "no file chooser";
    }

    // The window made tall enough for every control of the side bars; the canvas after it.
    void enlarge(const std::string& window, Rect& canvas) {
        // Counted before the resize, so that the wait below ends with a picture drawn after it and
        // canvas holds the new rectangle. Places worked out from the old canvas no longer count.
        const std::size_t drawn = trace_lines("drawn").size();
        run_tool({"/usr/bin/xdotool", "windowsize", "--sync", window, "900", "730"}, tool_env());
        ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "no picture after the resize";
        pause_ms(800);
    }

    void file_calculate(const std::string& window) {
        std::vector<std::string> seq{"alt+f"};
        for (int i = 0; i < calculate_downs; ++i) seq.push_back("Down");
        seq.push_back("Return");
        menu_keys(window, seq);
    }
};

// Three pictures are taken: at the start, after the rotation and after Original. Each is compared
// with the one before it, in the canvas and in the orientation square, so that a square left
// behind by a turning crystal shows up.
TEST_F(ShellRoads, TheOrientationSquareFollowsTheRotationDialogAndTheOriginalButton) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    enlarge(window, canvas);
    // Worked out after enlarge, which may change the canvas. The square ends 4 pixels left of the
    // canvas: 110 pixels back, 106 wide.
    const Rect square = orientation_square(canvas);
    const Picture first = settled_screenshot("first", canvas);
    ASSERT_TRUE(inside(first, square));
    // Axes must be there at the start, otherwise a later difference in the square would not mean
    // that they turned.
    ASSERT_GT(marks_on_background(first, square).count, 50) << "no axes in the orientation square";

    // Rotation > Cartesian Axes: three presses of Rotate (10 degrees about x each), then Done.
    menu_keys(window, {"alt+r", "Return"});
    const std::map<int, Rect> rotation = wait_dialog("Rotate on Cartesian Axes");
    ASSERT_FALSE(rotation.empty()) << "no rotation dialog";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(click_control(rotation, id_rotate));
    // Read after the three presses of Rotate, so that pictures traced by then do not satisfy the
    // wait after OK.
    std::size_t drawn = trace_lines("drawn").size();
    ASSERT_TRUE(click_control(rotation, id_ok));
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas));
    // inside() stands first so that the pixels are compared only when the rectangle lies in the
    // picture. The limits are checked once more below, which reports separately whether the
    // crystal or the square failed to change.
    const Picture turned = screenshot_when("turned", [&](const Picture& p) {
        return inside(p, canvas) && differing_pixels(first, p, canvas) > 200 && differing_pixels(first, p, square) > 30;
    });
    EXPECT_GT(differing_pixels(first, turned, canvas), 200) << "the crystal did not turn";
    EXPECT_GT(differing_pixels(first, turned, square), 30) << "the orientation square did not follow";

    // The right bar's "Original" button, once the dialog that may cover it has gone.
    ASSERT_TRUE(window_gone("^Rotate on Cartesian Axes$")) << "the rotation dialog stayed";
    drawn = trace_lines("drawn").size();
    press_button(right_bar_point(74, 131));
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "Original drew nothing";
    // Compared with the turned picture and not with the first one: the test shows that Original
    // changes the view and the square, not that every pixel returns.
    const Picture original = screenshot_when("original", [&](const Picture& p) {
        return inside(p, canvas) && differing_pixels(turned, p, canvas) > 200 &&
               differing_pixels(turned, p, square) > 30;
    });
    EXPECT_GT(differing_pixels(turned, original, canvas), 200);
    EXPECT_GT(differing_pixels(turned, original, square), 30) << "the orientation square did not follow";
}

// Two files are opened in each of the six drawing modes, twelve openings in one running window.
// Whatever mode was on show, the file's own mode must win, and both canvas and left bar must look
// as after a fresh start with that file.
TEST_F(ShellRoads, FilesOpenedIntoARunningWindowInEveryDrawingModeLookAsAtAFreshStart) {
    // The last argument is the file's drawing mode, 0 for 2D and 2 for OpenGL, the same numbers as
    // in the list of the loop below.
    const std::string flat = shaded_octahedron(data_, "flat.kdx", 0);
    const std::string solid = shaded_octahedron(data_, "solid.kdx", 2);

    // The pictures of fresh starts with either file.
    Rect canvas;
    ASSERT_FALSE(start_with("solid.kdx", true, canvas).empty()) << "no OpenGL picture at start-up";
    const Picture fresh_solid = settled_screenshot("fresh_solid", canvas);
    ASSERT_TRUE(inside(fresh_solid, canvas));
    ASSERT_GT(orange_pixels(fresh_solid, canvas), 3000) << "no shaded crystal at start-up";
    // The solid file's program only supplies a reference picture. It must be gone, and its trace
    // with it, before the flat file starts: start_with waits for the first picture of the trace.
    kill_and_reap(program_pid_);
    std::filesystem::remove(trace_path());
    Rect flat_canvas;
    const std::string window = start_with("flat.kdx", false, flat_canvas);
    ASSERT_FALSE(window.empty()) << "no 2D picture at start-up";
    // The rectangle of the first start serves for the pictures of both programs, so the widths
    // have to agree.
    ASSERT_EQ(flat_canvas.width, canvas.width);
    const Picture fresh_flat = settled_screenshot("fresh_flat", canvas);
    // A strip of 108 pixels that ends 2 pixels before the canvas; it takes in the orientation
    // square too.
    const Rect left_bar{canvas.x - 110, canvas.y, 108, canvas.height};

    int mode = 0;  // the drawing mode on show
    for (int shown = 0; shown <= 5; ++shown) {
        for (const auto& [path, file_mode, fresh] :
             {std::tuple{solid, 2, &fresh_solid}, std::tuple{flat, 0, &fresh_flat}}) {
            SCOPED_TRACE("mode " + std::to_string(shown) + ", " + path);
            // An opened file changes the mode, so the window is put back before each file. With
            // shown 0, the solid file leaves mode 2 and the flat one needs a switch back to 0;
            // with shown 2, only the solid file needs a switch.
            if (mode != shown) {
                const std::size_t switched = trace_lines("modes").size();
                mode_item(window, "d", shown);
                std::string last;
                ASSERT_TRUE(wait_for_trace("modes", switched + 1, last));
                pause_ms(800);
            }
            // Both counts are read before the opening, as 2D and OpenGL pictures have trace lines
            // of their own. Which one is awaited depends on the mode of the file, not on the mode
            // shown before.
            const std::size_t drawn2d = trace_lines("drawn").size(), drawn3d = trace_lines("drawn3d").size();
            open_into(window, path);
            if (HasFatalFailure()) return;
            Rect now;
            if (file_mode == 2)
                ASSERT_TRUE(wait_for_gl_drawing(drawn3d + 1, now)) << "the OpenGL file was not drawn";
            else
                ASSERT_TRUE(wait_for_drawing(drawn2d + 1, now)) << "the 2D file was not drawn";
            mode = file_mode;
            // Less than one percent of the canvas may differ, for instance 3000 pixels of a canvas
            // of 500 by 600, and fewer than 150 pixels in the left bar.
            const Picture shot = screenshot_when("opened", [&](const Picture& p) {
                return inside(p, canvas) &&
                       differing_pixels(*fresh, p, canvas) < canvas.width * canvas.height / 100 &&
                       differing_pixels(*fresh, p, left_bar) < 150;
            });
            EXPECT_LT(differing_pixels(*fresh, shot, canvas), canvas.width * canvas.height / 100)
                << "the picture differs from a fresh start";
            EXPECT_LT(differing_pixels(*fresh, shot, left_bar), 150) << "the left bar's modes differ";
        }
    }
}

TEST_F(ShellRoads, PreferencesStereoAngleIsShownInTheRightBar) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    enlarge(window, canvas);
    // 2D Stereo Pair shows the bar's stereo-angle field.
    mode_item(window, "d", 1);
    pause_ms(800);

    // Return takes the entry on which the opened Settings menu starts, which must be Preferences.
    menu_keys(window, {"alt+s", "Return"});
    const std::map<int, Rect> preferences = wait_dialog("Preferences");
    ASSERT_FALSE(preferences.empty()) << "no Preferences dialog";
    ASSERT_TRUE(type_into("Preferences", preferences, id_stereo_angle, "5.5"));
    ASSERT_TRUE(click_control(preferences, id_ok));
    pause_ms(800);

    // The field's text, selected by a triple click and read back from the primary selection, until
    // the bar shows the new angle.
    const Rect field = right_bar_point(39, 332);
    std::string text;
    // Click and read are repeated because the bar may take the new angle only some time after OK;
    // the loop ends at the first match or after 15 seconds.
    for (const auto end = Clock::now() + std::chrono::seconds(15); text != "5.5" && Clock::now() < end;) {
        run_tool({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(field.x), std::to_string(field.y),
                  "click", "--repeat", "3", "--delay", "80", "1"},
                 tool_env());
        pause_ms(400);
        text = run_tool({"/usr/bin/xclip", "-o", "-selection", "primary"}, tool_env());
        // Leading blanks of the field are dropped. If the text is empty or all blanks, the search
        // gives npos, everything is erased and the loop goes on.
        text.erase(0, text.find_first_not_of(' '));
    }
    EXPECT_EQ(text, "5.5");
}

TEST_F(ShellRoads, PostScriptInOpenGlSingleWritesTheThreeDimensionalPicture) {
    if (access("/usr/bin/gs", X_OK) != 0) GTEST_SKIP() << "ghostscript missing";
    shaded_octahedron(data_, "solid.kdx", 2);
    Rect canvas;
    const std::string window = start_with("solid.kdx", true, canvas);
    ASSERT_FALSE(window.empty()) << "no OpenGL picture";

    const std::string eps = data_ + "/solid.eps";
    file_item_from_bottom(window, postscript_item);
    const std::string caption = "Direct PostScript Output - Crystal Drawing";
    const std::map<int, Rect> controls = wait_dialog(caption);
    ASSERT_FALSE(controls.empty()) << "the command was refused";
    focus_window("^" + caption + "$");
    click_radio_item(controls.at(id_postscript_destination), 1, 2);
    ASSERT_TRUE(click_control(controls, id_ok));
    ASSERT_TRUE(save_in_chooser("^Write an EPS File$", eps)) << "no EPS chooser";
    ASSERT_TRUE(wait_for_file(eps, 30000));
    pause_ms(1000);

    const std::string text = kaldex::test::file_text(eps);
    // With position 0, rfind can match only at the very start, so the header has to be the first
    // bytes of the file.
    EXPECT_EQ(text.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
    EXPECT_NE(text.find("/DataSource currentfile /ASCII85Decode filter /RunLengthDecode filter"), std::string::npos);
    // The text shows only that image data are embedded; Ghostscript has to render the page to show
    // that they hold the shaded crystal.
    const kaldex::test::GhostscriptPage page = kaldex::test::ghostscript_read(eps, work_);
    ASSERT_EQ(page.render_status, 0) << page.report;
    int shaded = 0;
    // Three values make one pixel; the bound i + 2 keeps an incomplete last pixel from being read.
    for (std::size_t i = 0; i + 2 < page.rgb.size(); i += 3) shaded += orange(page.rgb[i], page.rgb[i + 1], page.rgb[i + 2]);
    EXPECT_GT(shaded, 2000) << "the EPS does not show the shaded crystal";
}

TEST_F(ShellRoads, ImportAsAnEpitaxialCrystalOpensTheRelationsDialog) {
    // The format choice on CIF, as a previous run left it in the settings.
    first_run();
    // This has to stand between first_run, which leaves a settings file to change, and the next
    // start, which reads it.
    set_config_field("line44", 1, "3");
    const std::string cif = data_ + "/zircon.cif";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/pymatgen_zircon.cif", cif);
    std::filesystem::remove(trace_path());
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    // File > Import..., the format dialog's OK (the focus starts there), No to replacing: an
    // epitaxial guest.
    menu_keys(window, {"alt+f", "i"});
    const std::string formats = wait_for_window("^Import a File$");
    ASSERT_FALSE(formats.empty()) << "no format dialog";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", formats, "key", "Return"}, tool_env());
    answer("Crystal(s) are already present - do you want to replace them(Yes) or add an epitaxial crystal (No) ?",
           "alt+n");
    const std::string options = wait_for_window("^Import File$");
    ASSERT_FALSE(options.empty()) << "no import options";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", options, "key", "Return"}, tool_env());
    ASSERT_FALSE(choose_file("^Import CIF File$", cif).empty()) << "no file chooser";

    EXPECT_FALSE(wait_dialog("Epitaxial Relations").empty()) << "no epitaxial relations dialog";
    const std::string relation = wait_for_window_only("^Epitaxial Relations$");
    ASSERT_FALSE(relation.empty());
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", relation, "key", "Escape"}, tool_env());
    pause_ms(500);
    // With WNOHANG, waitpid gives 0 while the child still runs, so leaving the relations dialog
    // with Escape must not have ended the program.
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

TEST_F(ShellRoads, AGuestDeletedWithoutRecalculationAsksForCalculateOnTheCanvas) {
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/examples/epitaxial_pair.kdx",
                               data_ + "/epitaxial_pair.kdx");
    Rect canvas;
    const std::string window = start_with("epitaxial_pair.kdx", false, canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    // The picture with host and guest, against which the one after Calculate is compared.
    const Picture pair = settled_screenshot("pair", canvas);

    // Input1 > Epitaxy: the second line of the list (the guest), Delete, Yes, OK.
    menu_keys(window, {"alt+1", "e"});
    const std::map<int, Rect> guests = wait_dialog("Epitaxial Crystals");
    ASSERT_FALSE(guests.empty()) << "no epitaxial crystals list";
    const Rect list = guests.at(id_guest_list);
    // A strip 14 pixels high that begins 32 pixels below the top of the list; it has to fall on
    // the second line, otherwise the question names another crystal.
    click_at(Rect{list.x + 10, list.y + 32, list.width - 20, 14});
    ASSERT_TRUE(click_control(guests, id_guest_delete));
    answer("Delete epitaxial crystal number 2 ?", "Return");
    // The list again above the graphics window, which the question's end brought forward.
    const std::string list_window = wait_for_window_only("^Epitaxial Crystals$");
    ASSERT_FALSE(list_window.empty());
    run_tool({"/usr/bin/xdotool", "windowraise", list_window}, tool_env());
    pause_ms(300);
    // The places of the controls were read before the question came, so the list must still stand
    // where it did.
    ASSERT_TRUE(click_control(guests, id_ok));

    std::string notice;
    ASSERT_TRUE(wait_for_trace("notice", 1, notice)) << "the canvas did not ask for Calculate";
    EXPECT_EQ(notice, "notice Hit Calculate to see structure");
    // The limit leaves room for the notice's own text on the canvas but not for the drawn
    // crystals.
    const Picture asked = screenshot_when(
        "asked", [&](const Picture& p) { return inside(p, canvas) && marks_on_background(p, canvas).count < 3000; });
    EXPECT_LT(marks_on_background(asked, canvas).count, 3000) << "the deleted guest is still drawn";

    // Calculate draws the host alone.
    const std::size_t drawn = trace_lines("drawn").size();
    file_calculate(window);
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas));
    // More than 200 marks show that something is drawn, and more than 200 pixels unlike the first
    // picture that the guest did not come back.
    const Picture host = screenshot_when("host", [&](const Picture& p) {
        return inside(p, canvas) && marks_on_background(p, canvas).count > 200 && differing_pixels(pair, p, canvas) > 200;
    });
    EXPECT_GT(marks_on_background(host, canvas).count, 200);
    EXPECT_GT(differing_pixels(pair, host, canvas), 200);
}
