// Damaged settings: the configuration file or its values broken in the ways a crash, a full disk,
// a stray tool or a hand edit leave them. Each start must tell the damage once, keep the sound
// settings, fall back to the first-start values for the rest, and never save the damage again.
#include "initial.h"

#include "scripted_seam.h"
#include "settings_archive.h"
#include "settings_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cmath>
#include <functional>
#include <string>

// This file's own namespace: its names and its using directive reach no other file.
namespace settings_damage_test_file {
using namespace settings_test;

namespace {

using kaldex::test::ScriptedSeam;
namespace fs = std::filesystem;

const std::string reset_header =
    "These saved settings were damaged; what could not be used is back at its first-start value:\n";

class DamagedSettings : public SettingsTest {
protected:
    // A first start, then sound settings saved with a rotation step of 45 degrees: the
    // configuration file and the DEFAULTS file in the program folder exist.
    void save_sound_settings() {
        {
            ScriptedSeam seam;
            seam.expect(no_defaults_message(), "Message");
            initkaldex();
        }
        bc.rot_step = 45.0;
        ASSERT_TRUE(writescconfig());
        ASSERT_TRUE(writedefconfig());
        ASSERT_TRUE(close_config_file());
        ASSERT_TRUE(fs::is_regular_file(config_path()));
    }
    // Start again from the file as it now stands, as the program does.
    void start() {
        clear_blocks();
        geninit();
        set_folders();
        gl_config = open_config_file("KALDEX");
        initkaldex();
    }
    // The value of key in group of the configuration text set to value.
    static std::string with_entry(std::string text, const std::string& group, const std::string& key,
                                  const std::string& value) {
        std::size_t at = text.find("[" + group + "]");
        at = text.find("\n" + key + "=", at);
        EXPECT_NE(at, std::string::npos) << group << "/" << key;
        const std::size_t end = text.find('\n', at + 1);
        return text.replace(at + 1, end - at - 1, key + "=" + value);
    }
    std::vector<std::string> files_in_home() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(home_)) names.push_back(entry.path().filename().string());
        return names;
    }
};

struct Damage {
    const char* name;
    // Breaks the saved settings (the configuration file at path).
    std::function<void(DamagedSettings&, const std::string& path)> apply;
    // The one message of the start: what is wrong with the file (after "The settings file <path> ")
    // and the list of the settings put back.
    std::string told_of_file;
    std::string told_of_settings;
    bool sound_settings_kept;
    std::function<void()> check;  // the damaged setting is back at its first-start value
    const char* not_saved_again;  // text that must not come back into the saved file
};

TEST_F(DamagedSettings, EachDamageIsToldOnceAndTheSoundSettingsStay) {
    const auto edit = [](std::function<std::string(const std::string&)> change) {
        return [change](DamagedSettings&, const std::string& path) { write_file(path, change(read_file(path))); };
    };
    const std::string big_value(10 << 20, 'x');
    const std::vector<Damage> damages = {
        {"garbage", edit([](const std::string& t) {
             return with_entry(t, "scrptr", "line13", "zz%$#!") +
                    "\x01\x02\xff\xfe binary\nthis is no setting\n[scrptr]binary trailer\n";
         }),
         "had 3 damaged lines, which were left out.\nThe Config file's record scrptr/line13 (radius of stereonet symbols) "
         "holds \"zz%$#!\", which is no number: this value and those after it in the record keep what they held.",
         "",
         true, [] { EXPECT_DOUBLE_EQ(bc.stnet_radius_screen, 0.05); }, "binary"},
        {"NaN", edit([](const std::string& t) { return with_entry(t, "defaults", "line09", "40 0.1 0.5 nan 1 1"); }),
         "", reset_header + "  perspective, dashes and stereo angle (defaults/line09)", true,
         [] {
             EXPECT_DOUBLE_EQ(wxgen.stereo_angle, 3.0);
             EXPECT_DOUBLE_EQ(wxgen.persp_distance, 40.0);
         },
         "nan"},
        {"1e308", edit([](const std::string& t) { return with_entry(t, "scrptr", "line13", "1e308 0.05 0.05"); }), "",
         reset_header + "  radius of stereonet symbols (scrptr/line13)", true,
         [] { EXPECT_DOUBLE_EQ(bc.stnet_radius_screen, 0.05); }, "1e308"},
        {"2e9", edit([](const std::string& t) { return with_entry(t, "scrptr", "line44", " 0 2000000000"); }), "",
         reset_header + "  font size for dialog lists (scrptr/line44)", true,
         [] { EXPECT_EQ(wxgen.list_font_size, 10); }, "2000000000"},
        {"10 MB value", edit([&](const std::string& t) { return with_entry(t, "scrptr", "line10", big_value); }),
         "had 1 damaged line, which was left out.", "", true, [] { EXPECT_STREQ(wxgen.plotter_name, "HPGL"); },
         "xxxxxxxxxxxxxxxx"},
        {"folder",
         [](DamagedSettings&, const std::string& path) {
             fs::remove(path);
             fs::create_directory(path);
         },
         "is not a plain file (a folder stands in its place): the settings are neither read nor saved in this run.", "",
         false, [] {}, nullptr},
        {"FIFO",
         [](DamagedSettings&, const std::string& path) {
             fs::remove(path);
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         },
         "is not a plain file (a device or pipe stands in its place): the settings are neither read nor saved in "
         "this run.",
         "", false, [] {}, nullptr},
        {"unreadable",
         [](DamagedSettings&, const std::string& path) {
             fs::remove(path);
             fs::create_symlink(path, path);  // a link to itself: no user, root included, can read it
         },
         std::string("cannot be read (") + std::strerror(ELOOP) +
             "): the settings are neither read nor saved in this run.",
         "", false, [] {}, nullptr},
        {"far too large",
         [](DamagedSettings&, const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 17 << 20), 0); },
         "is too large to hold settings (17825792 bytes): it is neither read nor replaced in this run.", "", false,
         [] {}, nullptr},
    };

    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TearDown();
        SetUp();
        save_sound_settings();
        const std::string path = config_path();
        damage.apply(*this, path);
        const auto before = fs::symlink_status(path);
        const std::uintmax_t size_before = fs::is_regular_file(before) ? fs::file_size(path) : 0;

        const auto started = std::chrono::steady_clock::now();
        {
            ScriptedSeam seam;
            std::string told = damage.told_of_settings;
            if (!damage.told_of_file.empty())
                told = "The settings file " + path + " " + damage.told_of_file + (told.empty() ? "" : "\n\n" + told);
            seam.expect(told, "Message");
            start();
            EXPECT_TRUE(seam.done());
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        EXPECT_DOUBLE_EQ(bc.rot_step, damage.sound_settings_kept ? 45.0 : 90.0);
        damage.check();

        // The exit saves the settings without the damage, or leaves a file it could not read alone.
        ASSERT_TRUE(writescconfig());
        EXPECT_TRUE(close_config_file());
        EXPECT_EQ(files_in_home(), std::vector<std::string>{".KALDEX"}) << "no temporary files are left";
        if (damage.not_saved_again) {
            const std::string saved = read_file(path);
            EXPECT_EQ(saved.find(damage.not_saved_again), std::string::npos);
        } else {
            EXPECT_EQ(fs::symlink_status(path).type(), before.type());
            if (fs::is_regular_file(before)) EXPECT_EQ(fs::file_size(path), size_before);
        }

        // The next start finds nothing more to tell.
        if (damage.sound_settings_kept) {
            ScriptedSeam quiet;
            start();
            EXPECT_DOUBLE_EQ(bc.rot_step, 45.0);
        }
    }
}

// The archive files are read through the same checks: the value goes back, the message names it.
TEST_F(DamagedSettings, ArchiveFilesAreCheckedAlike) {
    save_sound_settings();
    writesc();
    wrtdflt();
    const std::string scrptr = user_ + "/SCRPTR", defaults = user_ + "/DEFAULTS";
    std::vector<std::string> lines = lines_of(read_file(scrptr));
    lines[12] = "1e308 0.050000 0.050000 ";  // line13
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    write_file(scrptr, text);
    lines = lines_of(read_file(defaults));
    lines[8] = "40.000000 0.100000 0.500000 1e308 1.000000 1.000000 ";  // line09
    text.clear();
    for (const std::string& l : lines) text += l + "\n";
    write_file(defaults, text);

    bc.stnet_radius_screen = 0.07;
    wxgen.stereo_angle = 2.5;
    ScriptedSeam seam;
    seam.expect(reset_header + "  radius of stereonet symbols (scrptr/line13)", "Message");
    seam.expect(reset_header + "  perspective, dashes and stereo angle (defaults/line09)", "Message");
    readsc();
    reddflt();
    EXPECT_TRUE(seam.done());
    EXPECT_DOUBLE_EQ(bc.stnet_radius_screen, 0.07);
    EXPECT_DOUBLE_EQ(wxgen.stereo_angle, 2.5);
    EXPECT_DOUBLE_EQ(bc.rot_step, 45.0);
}

// A start that changes no setting writes every settings file byte for byte as it found it, whether
// it read the groups of the configuration or, without them, the archive files.
TEST_F(DamagedSettings, StartsThatChangeNoSettingWriteTheSameBytes) {
    save_sound_settings();
    writesc();
    wrtdflt();
    const std::string scrptr = user_ + "/SCRPTR", defaults = user_ + "/DEFAULTS";
    const std::string config = read_file(config_path()), scrptr_text = read_file(scrptr),
                      defaults_text = read_file(defaults);
    ASSERT_NE(config.find("[scrptr]"), std::string::npos);
    ASSERT_NE(config.find("[defaults]"), std::string::npos);
    // The lines of one group of a configuration text, its head included.
    const auto group_text = [](const std::string& text, const std::string& group) {
        const std::size_t at = text.find("[" + group + "]");
        if (at == std::string::npos) return std::string();
        const std::size_t next = text.find("\n[", at);
        return text.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
    };
    // The configuration text without one group.
    const auto without = [&](const std::string& group) {
        std::string text = config;
        return text.erase(text.find(group_text(config, group)), group_text(config, group).size());
    };
    for (const std::string& first : {config, config, without("scrptr"), without("defaults")}) {
        write_file(config_path(), first);
        {
            ScriptedSeam quiet;
            start();
        }
        ASSERT_TRUE(writescconfig());
        ASSERT_TRUE(writedefconfig());
        writesc();
        wrtdflt();
        ASSERT_TRUE(close_config_file());
        // A group written anew stands after the other one.
        const std::string again = read_file(config_path());
        if (first == config) EXPECT_EQ(again, config);
        for (const char* group : {"defaults", "scrptr"}) EXPECT_EQ(group_text(again, group), group_text(config, group));
        EXPECT_EQ(read_file(scrptr), scrptr_text);
        EXPECT_EQ(read_file(defaults), defaults_text);
    }
}

}  // namespace

}  // namespace settings_damage_test_file
