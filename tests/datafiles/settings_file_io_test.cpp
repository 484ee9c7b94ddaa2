#include "settings_file_io.h"

#include "settings_archive.h"
#include "scripted_seam.h"
#include "settings_fixture.h"
#include "user_seam.h"

#include <cstdio>
#include <stdexcept>
#include <cstring>
#include <string>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace settings_file_io_test_file {
using namespace settings_test;

namespace {

// Answers every prompt with OK and, while the prompt is open, changes the crystal and a setting
// that the reading does not hold, as a user working beside a message can.
class ChangingSeam : public kaldex::UserSeam {
public:
    ChangingSeam() : previous_(kaldex::set_user_seam(this)) {}
    ~ChangingSeam() override { kaldex::set_user_seam(previous_); }
    ChangingSeam(const ChangingSeam&) = delete;
    ChangingSeam& operator=(const ChangingSeam&) = delete;

    int message(const std::string& text, const std::string&, long) override {
        texts.push_back(text);
        bc.cell_a[1] = 7.5;
        wxgen.persp_distance = 12.0;
        return wxOK;
    }
    void busy(bool) override {}
    void bell() override {}

    std::vector<std::string> texts;

private:
    kaldex::UserSeam* previous_;
};

using SettingsReads = SettingsTest;

// A reading of the settings writes back only the settings it read: the model as it stands when
// the reading ends keeps everything else, whatever changed while the reading asked.
TEST_F(SettingsReads, WriteBackOnlyTheSettingsTheyRead) {
    bc.settings_loaded = 1;
    bc.import_format_count = cap_import_tags;
    for (int i = 1; i <= cap_import_tags; ++i) std::snprintf(bc.import_format_names[i], 5, "T%03d", i);
    writesc();
    // One name more than the table holds: the reading tells the limit while it reads.
    std::string text = read_file(user_ + "/SCRPTR");
    const std::string count = "\n " + std::to_string(cap_import_tags) + "\n";
    const std::size_t at = text.find(count);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, count.size(), "\n " + std::to_string(cap_import_tags + 1) + "\n");
    const std::string last_name = "T" + std::to_string(cap_import_tags);
    text.insert(text.find(last_name) + last_name.size(), "\n XTRA");
    write_file(user_ + "/SCRPTR", text);
    const std::string limit = "Limit reached for import record names: " + std::to_string(cap_import_tags + 1);

    put("scrptr/beginningscrptr", "present");
    put("scrptr/line34", std::to_string(cap_import_tags + 1).c_str());

    const struct {
        const char* name;
        void (*read)();
    } readings[] = {
        {"SCRPTR", readsc},
        {"scrptr group", [] { readscconfig(); }},
    };
    for (const auto& r : readings) {
        SCOPED_TRACE(r.name);
        bc.cell_a[1] = 3.25;
        wxgen.persp_distance = 45.0;
        ChangingSeam seam;
        r.read();
        ASSERT_EQ(seam.texts, std::vector<std::string>{limit});
        EXPECT_EQ(bc.import_format_count, cap_import_tags);
        EXPECT_EQ(bc.cell_a[1], 7.5);
        EXPECT_EQ(wxgen.persp_distance, 12.0);
    }
}

// The trial reading of a last line without a line end shows nothing, and a question it asks is
// declined.
TEST_F(SettingsReads, TheTrialOfACutLastLineDeclinesItsQuestions) {
    const std::string path = root_ + "/cut";
    write_file(path, "1 2\n3 4");
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    settings_util::WholeLines text(fp);
    std::fclose(fp);
    ASSERT_EQ(text.cut_line(), 2);
    std::vector<int> answers;
    int readings = 0;
    kaldex::test::ScriptedSeam shown;
    shown.expect("Done", "Message");
    const auto lines = settings_util::read_record_lines(text, [&](settings_util::RecordLines& r) {
        ++readings;
        int a = 0, b = 0;
        while (r.record({a, b})) {}
        if (readings > 1) {
            kaldex::ask("Done", "Message", wxOK);
            return;
        }
        answers.push_back(kaldex::ask("Go on?", "Question", wxYES_NO | wxICON_QUESTION));
        answers.push_back(kaldex::ask("Go on?", "Question", wxYES_NO | wxCANCEL));
        answers.push_back(kaldex::ask("Done", "Message", wxOK));
    });
    // The trial shows nothing and declines; the reading that counts is shown. The cut line is whole.
    EXPECT_EQ(readings, 2);
    EXPECT_EQ(answers, (std::vector<int>{wxNO, wxCANCEL, wxOK}));
    EXPECT_TRUE(shown.done());
    EXPECT_TRUE(lines->faults().empty());
}

// A value holds copies of the fields it touched, a part of one found inside its copy; the model
// takes those copies and nothing else.
TEST_F(SettingsReads, AValueHoldsTheFieldsItTouchedAndTheModelTakesOnlyThose) {
    wxgen.start_window_pos.x = 5;
    wxgen.start_window_pos.y = 6;
    bc.rot_step = 45.0;
    settings_util::SettingsValue read;
    read(wxgen.start_window_pos).y = 7;
    read(wxgen.start_window_pos.x) = 9;
    EXPECT_EQ(&read(wxgen.start_window_pos.x), &read(wxgen.start_window_pos).x);
    EXPECT_EQ(read.find(&bc.rot_step), nullptr);
    EXPECT_EQ(wxgen.start_window_pos.x, 5);
    bc.rot_step = 30.0;
    read.store();
    EXPECT_EQ(wxgen.start_window_pos.x, 9);
    EXPECT_EQ(wxgen.start_window_pos.y, 7);
    EXPECT_EQ(bc.rot_step, 30.0);
}

// A part touched after its whole is found inside the whole's copy; a whole touched after a part of
// it is refused in every build, and the part's reference stays good: every write reaches the model.
TEST_F(SettingsReads, AFieldTouchedAfterAPartOfItIsRefusedAndNoWriteIsLost) {
    wxgen.start_window_pos.x = 5;
    wxgen.start_window_pos.y = 6;
    for (int k = 1; k <= cap_crystals; ++k) bc.crystal_colors[k] = k;
    settings_util::SettingsValue read;
    read(wxgen.start_window_pos).y = 7;
    read(wxgen.start_window_pos.x) = 9;
    EXPECT_EQ(&read(wxgen.start_window_pos.x), &read(wxgen.start_window_pos).x);

    int& part = read(bc.crystal_colors[2]);
    part = 200;
    EXPECT_THROW(read(bc.crystal_colors), std::logic_error);
    part = 250;  // the part's copy is still there
    read(bc.crystal_colors[cap_crystals]) = 300;
    EXPECT_EQ(bc.crystal_colors[2], 2);
    read.store();
    EXPECT_EQ(wxgen.start_window_pos.x, 9);
    EXPECT_EQ(wxgen.start_window_pos.y, 7);
    EXPECT_EQ(bc.crystal_colors[1], 1);
    EXPECT_EQ(bc.crystal_colors[2], 250);
    EXPECT_EQ(bc.crystal_colors[cap_crystals], 300);
}

}  // namespace

}  // namespace settings_file_io_test_file
