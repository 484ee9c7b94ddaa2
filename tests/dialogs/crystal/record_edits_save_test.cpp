// Every state the crystal data dialogs reach is saved in a file that opens again: random sequences
// of the record lists' add, delete and store functions, each run in a dialog session that ends
// with OK or Cancel, over every example, in the crystal and the Cartesian mode, with switches of
// the operate mode between them. After each session the form count agrees with the crystals' form
// runs, and the file finoutw writes reads back through finoutr with no message, to the same model,
// and writes the same file again. A switch of the operate mode saves changed data in their own mode
// or not at all, and leaves nothing to save until a file of the new mode is opened.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "../../datafiles/kdx_fixture.h"
#include "data_save.h"
#include "epitaxy_records.h"
#include "fill_records.h"
#include "form_records.h"
#include "grax_modes.h"
#include "kdx_format.h"
#include "model/crystal_fields.h"
#include "model/crystal_system.h"
#include "shell_rules.h"
#include "space_group.h"
#include "striation_records.h"
#include "title_axes.h"
#include "twin_records.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace record_edits_save_test_file {
using namespace kdx_test;

namespace {

// Answers every question, mostly Yes or OK, from the run's random numbers.
class RandomAnswers : public kaldex::UserSeam {
public:
    explicit RandomAnswers(std::mt19937& rng) : rng_(rng), previous_(kaldex::set_user_seam(this)) {}
    ~RandomAnswers() override { kaldex::set_user_seam(previous_); }
    RandomAnswers(const RandomAnswers&) = delete;
    RandomAnswers& operator=(const RandomAnswers&) = delete;

    int message(const std::string&, const std::string&, long style) override {
        const bool yes = std::uniform_int_distribution<int>(0, 7)(rng_) != 0;
        if (style & wxYES_NO) return yes ? wxYES : wxNO;
        if (style & wxCANCEL) return yes ? wxOK : wxCANCEL;
        return wxOK;
    }
    void busy(bool) override {}
    void bell() override {}

private:
    std::mt19937& rng_;
    kaldex::UserSeam* previous_;
};

// A record editor's window that answers the save question at random.
struct RandomView : RecordEditorView {
    explicit RandomView(std::mt19937& rng) : rng(rng) {}
    void read_controls() override {}
    void show_record() override {}
    bool ask_save(const char*) override { return std::uniform_int_distribution<int>(0, 3)(rng) != 0; }
    std::mt19937& rng;
};

// The dialog sessions a user can run, with random values typed into them.
class Sessions {
public:
    // Of every hundred sessions, about epitaxy_percent are the epitaxial crystals list and
    // twins_percent the twins list.
    Sessions(std::mt19937& rng, int epitaxy_percent, int twins_percent)
        : rng_(rng), epitaxy_percent_(epitaxy_percent), twins_percent_(twins_percent) {}

    void any() {
        const int session = pick(1, 100);
        if (session <= epitaxy_percent_) {
            epitaxy();
            return;
        }
        if (session <= epitaxy_percent_ + twins_percent_) {
            twins();
            return;
        }
        switch (pick(0, 6)) {
        case 0:
        case 1: forms(pick(1, std::max(bc.ncrystal, 1))); break;
        case 2: space_group(); break;
        case 3: growth(); break;
        case 4: fills(); break;
        case 5: title_axes(); break;
        default: striations(); break;
        }
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

private:
    bool cartesian_mode() const { return bc.cartesian_mode != 0; }
    // Values at the limits their dialogs accept: cell edges of 0.1 and 1000, distances, shifts and
    // spacings of 100000 or 1000, indices of -65535, 65535, -900 and -328, twin angles of -359 and 359.9.
    bool at_limit() { return chance(15); }
    // Lengths the file keeps exactly, or now and then the largest a dialog takes.
    double length(double limit = 1000.0) { return at_limit() ? limit : pick(1, 32) / 8.0; }
    int index() {
        static const int limits[] = {-65535, 65535, -900, -328};
        return at_limit() ? limits[pick(0, 3)] : pick(-3, 3);
    }
    void indices(int (&v)[3]) {
        for (int& c : v) c = index();
    }
    void normal(double (&q)[3]) {
        for (double& c : q) c = pick(-2, 2);
    }

    void randomize(FormEditorValues& v) {
        indices(v.hkl);
        normal(v.q);
        v.dist = length(100000.0);
        static const char* const letters[] = {"", "a", "X", "z", " ", "#"};
        v.letter = letters[pick(0, 5)];
        v.red = pick(0, 255);
        v.pattern = pick(0, 15);
        v.pen = pick(0, 9);
    }
    void randomize(TwinValues& v) {
        v.optype = pick(0, 1);
        v.angle = at_limit() ? (chance(50) ? -359.0 : 359.9) : 30.0 * pick(0, 11);
        indices(v.hkl);
        normal(v.q);
        v.parent = pick(0, 2);
    }
    void randomize(CplaneValues& v) {
        v.plane_kind = chance(30) ? 0 : 1;
        indices(v.hkl);
        normal(v.q);
    }
    void randomize(StriationValues& v) {
        indices(v.face);
        indices(v.dir);
        v.spacing = at_limit() ? 100000.0 : length() / 8.0;
        v.crystal = pick(0, bc.ncrystal);
    }
    // A fill of a form of its crystal, with the form's indices.
    void randomize(FillValues& v) {
        v.kind = fill_kind_form;
        v.crystal = bc.ncrystal > 1 ? pick(1, bc.ncrystal) : 0;
        const int k = std::max(v.crystal, 1);
        const int first = bc.xtl_form_first[k], last = bc.xtl_form_last[k];
        const int n = last >= first ? pick(first, last) : 0;
        for (int c = 0; c < 3; ++c) {
            v.hkl[c] = n > 0 ? bc.form_hkl[c + 1][n] : 1;
            v.q[c] = n > 0 ? bc.form_q[c + 1][n] : 1.0;
        }
        v.pattern = pick(0, 15);
        v.red = pick(0, 255);
    }

    // An editor run on record n: a few Last and Next, then OK (Cancel when the store refuses).
    template <class Values>
    void edit(RecordList& list, Values& values, int n, int is_new, int max_steps) {
        RandomView view(rng_);
        RecordEditor editor(list, values, view);
        editor.open(n, is_new, is_new != 0);
        for (int steps = pick(0, max_steps); steps > 0; --steps) {
            randomize(values);
            if (chance(70))
                editor.next();
            else
                editor.last();
        }
        randomize(values);
        if (chance(80) && editor.ok()) return;
        editor.cancel();
    }

    // A list's Add (with its editor), Delete or Revise.
    template <class Values>
    void list_command(RecordList& list, Values values, int max_steps) {
        switch (pick(0, 2)) {
        case 0:
            if (const int n = record_add(list)) edit(list, values, n, 1, max_steps);
            break;
        case 1: record_delete(list, pick(0, list.rows())); break;
        default:
            if (const int n = record_of_row(list, pick(0, list.rows()))) edit(list, values, n, 0, max_steps);
            break;
        }
    }

    // The forms list of a crystal.
    void forms(int crystal) {
        bc.cur_crystal = crystal;
        const auto opened = take_snapshot();
        FormRecords list(cartesian_mode());
        for (int i = pick(1, 3); i > 0; --i) list_command(list, FormEditorValues(cartesian_mode()), 2);
        if (chance(20)) restore(*opened);
    }

    void twins() {
        const auto opened = take_snapshot();
        if (!twins_may_open()) return;
        TwinRecords operators(cartesian_mode());
        CplaneRecords planes(cartesian_mode());
        for (int i = pick(1, 3); i > 0; --i) {
            if (chance(60))
                list_command(operators, TwinValues(cartesian_mode()), 2);
            else
                list_command(planes, CplaneValues(cartesian_mode()), 0);
        }
        TwinSettings settings = load_twin_settings();
        settings.kind_index = pick(0, 2);
        settings.edges_in_faces = chance(50);
        if (chance(80))
            store_twin_settings(settings);
        else
            restore(*opened);
    }

    // A guest's relation typed into its editor and OK (false when cancelled).
    bool relation(int k) {
        if (chance(20)) return false;
        static const int faces[3][2][3] = {{{0, 0, 1}, {1, 0, 0}}, {{1, 1, 1}, {1, -1, 0}}, {{1, 0, 0}, {0, 1, 1}}};
        EpiRelationValues v(cartesian_mode());
        v.load(k);
        for (int side = 0; side < 2; ++side) {
            const int (&pair)[2][3] = faces[pick(0, 2)];
            for (int c = 0; c < 3; ++c) {
                v.hkl[side][c] = pair[0][c], v.hkl[side + 2][c] = pair[1][c];
                v.q[side][c] = pair[0][c], v.q[side + 2][c] = pair[1][c];
            }
        }
        v.relation_type = pick(0, 1);
        v.distance = length();
        v.trans_parallel = chance(50) ? (chance(20) ? -length() : length()) : 0.0;
        v.trans_perpendicular = 0.0;
        if (!v.check()) return false;
        v.store(k);
        return true;
    }

    void epitaxy() {
        const auto opened = take_snapshot();
        if (!epitaxy_may_open()) return;
        for (int i = pick(1, 3); i > 0; --i) {
            switch (pick(0, 5)) {
            case 0:
            case 5:
                if (const int k = epitaxy_add()) {
                    // "Revise Forms" of the relation editor gives the new guest its forms.
                    if (chance(80)) forms(k);
                    bc.cur_crystal = k;
                    epitaxy_add_done(relation(k));
                }
                break;
            case 1:
                if (const int k = epitaxy_duplicate(pick(0, bc.ncrystal - 1))) {
                    if (chance(30)) forms(k);
                    relation(k);
                    bc.epitaxy_state = step_requested;
                }
                break;
            case 2: epitaxy_delete(pick(0, bc.ncrystal - 1)); break;
            case 3:
                if (bc.ncrystal > 1) {
                    const int k = pick(2, bc.ncrystal);
                    forms(k);
                    relation(k);
                }
                break;
            default:
                bc.cur_crystal = pick(1, bc.ncrystal);
                epitaxy_rescale(chance(50) ? "2" : "0.5");
                break;
            }
        }
        if (chance(80))
            bc.stnet_symbols = pick(0, 1);
        else
            restore(*opened);
    }

    // The Donnay-Harker list replaces the forms (and drops the guests).
    void space_group() {
        if (cartesian_mode()) return;
        static const char* const symbols[] = {"P 1", "P m -3 m", "F d -3 m", "P 63/m m c", "P 1 21/c 1"};
        SpaceGroupValues v = spgp_load();
        v.symbol_kind = 0;
        v.hm_text = symbols[pick(0, 4)];
        v.hmax = v.kmax = v.lmax = 2;
        v.max_list_forms = pick(2, 12);
        spgp_apply(v);
    }

    // The zone dialog and the growth-rate editors of some forms.
    void growth() {
        bc.section_type = pick(0, 1);
        bc.zone_type = pick(0, 2);
        for (int i = pick(0, 4); i > 0 && bc.nform > 0; --i) {
            const int n = pick(1, bc.nform);
            bc.growth_nint[n] = pick(0, 3);
            for (int j = 0; j < 8; ++j) bc.growth_data[j][n] = length();
        }
    }

    void fills() {
        if (chance(30)) {
            fill_all_forms();
            return;
        }
        FillRecords list(cartesian_mode());
        list_command(list, FillValues(cartesian_mode()), 1);
    }

    // Title - Axes of a crystal: its edges (the system forces what it fixes), in the crystal mode.
    void title_axes() {
        if (cartesian_mode()) return;
        bc.cur_crystal = pick(1, bc.ncrystal);
        TitleAxesValues v = titleaxes_load();
        static const double edges[] = {0.1, 1000.0};
        for (double* edge : {&v.a, &v.b, &v.c}) *edge = at_limit() ? edges[pick(0, 1)] : pick(4, 80) / 8.0;
        if (chance(80)) titleaxes_store(v);
    }

    void striations() {
        StriationRecords list;
        list_command(list, StriationValues(), 1);
    }

    std::mt19937& rng_;
    int epitaxy_percent_;
    int twins_percent_;
};

// The counts agree with the crystals: crystal 1's forms from 1, each guest's right after, and the
// last of them the form count; twins and guests never both.
::testing::AssertionResult counts_agree() {
    const int guests = kdx::guests_in_file();
    if (bc.twin_state != 0 && bc.epitaxy_state != 0 && bc.ncrystal > 1)
        return ::testing::AssertionFailure() << "twins and guests together";
    if (bc.ncrystal != 1 + guests) return ::testing::AssertionFailure() << "ncrystal " << bc.ncrystal;
    if (bc.xtl_form_first[1] != 1) return ::testing::AssertionFailure() << "crystal 1 begins at " << bc.xtl_form_first[1];
    int end = bc.xtl_form_last[1];
    for (int k = 2; k <= 1 + guests; ++k) {
        if (bc.xtl_form_first[k] != end + 1 || bc.xtl_form_last[k] < end)
            return ::testing::AssertionFailure() << "guest " << k << " forms " << bc.xtl_form_first[k] << ".."
                                                 << bc.xtl_form_last[k] << " after " << end;
        end = bc.xtl_form_last[k];
    }
    if (end != bc.nform) return ::testing::AssertionFailure() << "forms end at " << end << ", nform " << bc.nform;
    if (bc.cur_crystal < 1 || bc.cur_crystal > bc.ncrystal)
        return ::testing::AssertionFailure() << "current crystal " << bc.cur_crystal;
    return ::testing::AssertionSuccess();
}

char letter_of(const ct_bc& m, int n) { return m.form_letter[n][0] == ' ' ? '\0' : m.form_letter[n][0]; }

// The model read back (bc) against the model written (a), in what the file carries of it.
void expect_same_model(const ct_bc& a, int guests) {
    const bool twins = a.twin_state != 0;
    EXPECT_EQ(bc.ncrystal, 1 + guests);
    ASSERT_EQ(bc.nform, a.nform);
    for (int k = 1; k <= 1 + guests; ++k) {
        EXPECT_EQ(bc.xtl_form_first[k], a.xtl_form_first[k]) << k;
        EXPECT_EQ(bc.xtl_form_last[k], a.xtl_form_last[k]) << k;
    }
    for (int n = 1; n <= a.nform; ++n) {
        SCOPED_TRACE("form " + std::to_string(n));
        for (int c = 1; c <= 3; ++c) {
            if (a.cartesian_mode)
                EXPECT_NEAR(bc.form_q[n][c], a.form_q[n][c], 1e-8);
            else
                EXPECT_EQ(bc.form_hkl[n][c], a.form_hkl[n][c]);
        }
        EXPECT_NEAR(bc.form_dist[n], a.form_dist[n], 1e-5);
        EXPECT_EQ(letter_of(bc, n), letter_of(a, n));
        if (a.section_type != 0 && a.zone_type == zone_type_discontinuous) {
            EXPECT_EQ(bc.growth_nint[n], a.growth_nint[n]);
            for (int i = 0; i < 2 * a.growth_nint[n]; ++i) EXPECT_NEAR(bc.growth_data[i][n], a.growth_data[i][n], 1e-6);
        }
        if (a.section_type != 0 && a.zone_type == zone_type_exponential)
            for (int i : {0, 2, 4, 6, 3, 5, 7}) EXPECT_NEAR(bc.growth_data[i][n], a.growth_data[i][n], 1e-6);
    }
    for (int k = 1; k <= 1 + guests; ++k) {
        EXPECT_NEAR(bc.cell_a[k], a.cell_a[k], 1e-6) << k;
        EXPECT_NEAR(bc.cell_b[k], a.cell_b[k], 1e-6) << k;
        EXPECT_NEAR(bc.cell_c[k], a.cell_c[k], 1e-6) << k;
    }
    EXPECT_EQ(bc.ntwin, twins ? a.ntwin : 0);
    EXPECT_EQ(bc.ncplane, twins ? a.ncplane : 0);
    for (int n = 1; twins && n <= a.ncplane; ++n) {
        EXPECT_EQ(bc.cplane_type[n], a.cplane_type[n]) << "plane " << n;
        for (int c = 1; c <= 3; ++c) {
            if (a.cartesian_mode)
                EXPECT_NEAR(bc.cplane_q[c][n], a.cplane_q[c][n], 1e-5) << "plane " << n;
            else
                EXPECT_EQ(bc.cplane_hkl[c][n], a.cplane_hkl[c][n]) << "plane " << n;
        }
    }
    for (int i = 1; twins && i <= a.ntwin; ++i) {
        EXPECT_EQ(bc.twin_type[i], a.twin_type[i]);
        EXPECT_NEAR(bc.twin_angle[i], a.twin_angle[i], 1e-5);
        EXPECT_EQ(bc.twin_parent[i], a.twin_parent[i]);
        for (int c = 1; c <= 3; ++c) {
            if (a.cartesian_mode)
                EXPECT_NEAR(bc.twin_q[c][i], a.twin_q[c][i], 1e-5);
            else
                EXPECT_EQ(bc.twin_hkl[c][i], a.twin_hkl[c][i]);
        }
    }
    for (int k = 2; k <= 1 + guests; ++k) {
        SCOPED_TRACE("guest " + std::to_string(k));
        EXPECT_EQ(bc.epi_contact_type[k], a.epi_contact_type[k]);
        EXPECT_NEAR(bc.epi_dist[k], a.epi_dist[k], 1e-5);
        EXPECT_NEAR(bc.epi_translation_par[k], a.epi_translation_par[k], 1e-6);
        EXPECT_EQ(bc.epi_flag_a[k], a.epi_flag_a[k]);
        for (int j = 0; j < 4; ++j)
            for (int c = 1; c <= 3; ++c) {
                if (a.cartesian_mode)
                    EXPECT_NEAR(bc.epi_q[c][j][k], a.epi_q[c][j][k], 1e-8);
                else
                    EXPECT_EQ(bc.epi_hkl[c][j][k], a.epi_hkl[c][j][k]);
            }
    }
    EXPECT_EQ(bc.nfill, a.nfill);
    EXPECT_EQ(bc.nstriations, a.nstriations);
    EXPECT_EQ(bc.spgp_number_value, a.spgp_number_value);
    EXPECT_EQ(bc.spgp_max_forms, a.spgp_max_forms);
}

class RecordEditsSave : public KdxTest {
protected:
    // Save the model, open the file in a fresh program state with no message, compare; the model
    // as edited stays current.
    void expect_file_reopens(const std::string& trace) {
        SCOPED_TRACE(trace);
        ASSERT_TRUE(counts_agree());
        Blocks edited;
        edited.take();
        const int guests = kdx::guests_in_file();
        const std::string first = write("saved.kdx");
        {
            kaldex::test::ScriptedSeam quiet;  // any message fails
            ASSERT_EQ(read_fresh("saved.kdx"), 0) << first;
        }
        expect_same_model(*edited.model, guests);
        EXPECT_EQ(write("again.kdx"), first);
        edited.put();
    }

    // File > Open of an example: its data are entered and unchanged, and its file is a copy in the
    // test's folder.
    void open_example(const std::filesystem::path& example) {
        {
            kaldex::test::ScriptedSeam seam;
            seam.allow_any(wxOK);  // the switch to the example's mode
            int err = -1;
            finoutr(0, example.c_str(), err);
            ASSERT_EQ(err, 0) << example;
        }
        std::filesystem::copy_file(example, path("current.kdx"), std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(copy_if_fits(wxgen.file_path, path("current.kdx")));
        ASSERT_TRUE(copy_if_fits(wxgen.file_name, "current.kdx"));
        wxgen.data_modified = false;
    }

    // Modes > Operate after edits that marked the data or not: changed data are saved in their own
    // mode or not at all; after the switch nothing is offered for saving and the file is left alone,
    // until File > Open of an example of the new mode.
    void switch_operate_mode_and_open(Sessions& sessions, const std::map<std::string, int>& modes,
                                      const std::string& trace) {
        SCOPED_TRACE(trace);
        wxgen.data_modified = sessions.chance(50);
        const std::string kept = read_file(wxgen.file_path);
        const std::string saved = write("mode_left.kdx");
        const int target = bc.cartesian_mode != 0 ? 0 : 1;
        if (!switch_operate_mode(target)) return;
        const std::string now = read_file(wxgen.file_path);
        EXPECT_TRUE(now == kept || now == saved) << "the switch wrote another file:\n" << now;
        EXPECT_EQ(bc.cartesian_mode, target);
        EXPECT_FALSE(changes_to_save());
        {
            kaldex::test::ScriptedSeam quiet;  // nothing is asked
            EXPECT_TRUE(save_queries());
        }
        EXPECT_EQ(read_file(wxgen.file_path), now);
        std::vector<std::string> of_mode;
        for (const auto& [file, mode] : modes)
            if (mode == target) of_mode.push_back(file);
        ASSERT_FALSE(of_mode.empty());
        open_example(of_mode[sessions.pick(0, static_cast<int>(of_mode.size()) - 1)]);
    }


    // The examples with their operate mode (1 Cartesian).
    std::map<std::string, int> example_modes() {
        std::map<std::string, int> modes;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(KALDEX_SOURCE_DIR) + "/examples")) {
            if (entry.path().extension() != ".kdx") continue;
            start_state().put();
            open_example(entry.path());
            modes[entry.path().string()] = bc.cartesian_mode != 0 ? 1 : 0;
        }
        return modes;
    }

    // Random sessions on the example, each saved and reopened; one in ten a switch of the operate
    // mode.
    void run_sessions(const std::string& example, unsigned seed, int steps, int epitaxy_percent, int twins_percent,
                      const std::map<std::string, int>& modes) {
        const std::string name = std::filesystem::path(example).filename().string() + " seed " + std::to_string(seed);
        start_state().put();
        open_example(example);
        std::mt19937 rng(seed);
        RandomAnswers answers(rng);
        Sessions sessions(rng, epitaxy_percent, twins_percent);
        for (int step = 1; step <= steps && !HasFailure(); ++step) {
            const std::string trace = name + " after session " + std::to_string(step);
            if (sessions.chance(10))
                switch_operate_mode_and_open(sessions, modes, trace);
            else
                sessions.any();
            expect_file_reopens(trace);
        }
    }
};

TEST_F(RecordEditsSave, EveryFileWrittenAfterRandomEditsOpensAgainWhole) {
    const std::map<std::string, int> modes = example_modes();
    ASSERT_FALSE(modes.empty());
    for (const auto& [example, mode] : modes) {
        for (unsigned seed = 1; seed <= 3 && !HasFailure(); ++seed) run_sessions(example, seed, 12, 20, 20, modes);
    }
}

// Cartesian crystals with many guests: the list fills up to the crystals that have room for
// symmetry matrices, and every file keeps all of them.
TEST_F(RecordEditsSave, CartesianEpitaxyListsOpenAgainWhole) {
    const std::map<std::string, int> modes = example_modes();
    for (const auto& [example, mode] : modes) {
        if (mode != 1) continue;
        for (unsigned seed = 1; seed <= 3 && !HasFailure(); ++seed) run_sessions(example, seed, 16, 70, 0, modes);
    }
}

// Twins with many composition planes, in both modes.
TEST_F(RecordEditsSave, TwinsAndTheirCompositionPlanesOpenAgainWhole) {
    const std::map<std::string, int> modes = example_modes();
    for (const auto& [example, mode] : modes) {
        if (example.find("twin") == std::string::npos && example.find("cube") == std::string::npos) continue;
        for (unsigned seed = 1; seed <= 3 && !HasFailure(); ++seed) run_sessions(example, seed, 16, 0, 70, modes);
    }
}


// A duplicate is the crystal it copies, for every system and axes: every field of the crystal's
// record comes over, the placement Duplicate gives stays with it when a Delete moves it down a
// slot, and Save and Open keep it the same crystal.
TEST_F(RecordEditsSave, ADuplicateIsTheCrystalItCopiesOnEverySystemAndAxes) {
    const struct {
        const char* name;
        double cell[6];
        int rhombohedral, point_group;
    } cases[] = {
        {"triclinic", {5, 6, 7, 80, 85, 95}, 0, 2},       {"monoclinic", {5, 6, 7, 90, 100, 90}, 0, 5},
        {"orthorhombic", {5, 6, 7, 90, 90, 90}, 0, 8},    {"tetragonal", {5, 5, 7, 90, 90, 90}, 0, 20},
        {"trigonal hexagonal", {5, 5, 7, 90, 90, 120}, 0, 13},
        {"trigonal rhombohedral", {5, 5, 5, 75, 75, 75}, 1, 10},
        {"hexagonal", {5, 5, 7, 90, 90, 120}, 0, 27},     {"cubic", {5, 5, 5, 90, 90, 90}, 0, 32},
    };
    // The crystal's own fields of slot k (the model's table of them), as one text per value.
    auto record = [](int k) {
        std::vector<std::string> fields;
        auto add = [&fields](const char* name, const auto& value) {
            using Value = std::remove_cv_t<std::remove_reference_t<decltype(value)>>;
            if constexpr (std::is_array_v<Value>)
                fields.push_back(std::string(name) + " " + std::string(value, strnlen(value, sizeof value)));
            else
                fields.push_back(std::string(name) + " " + std::to_string(value));
        };
#define KALDEX_RECORD_FIELD(name) crystal_fields::each_value(#name, bc.name, k, add);
        KALDEX_CRYSTAL_IDENTITY_FIELDS(KALDEX_RECORD_FIELD)
#undef KALDEX_RECORD_FIELD
        return fields;
    };
    // What Duplicate gives the copy's place: the relation, its forms and growth times.
    auto placement = [](int k) {
        std::vector<double> v = {bc.epi_dist[k], bc.epi_translation_par[k], bc.epi_translation_perp[k],
                                 static_cast<double>(bc.epi_flag_a[k]), bc.epi_start_time[k], bc.epi_end_time[k]};
        for (int j = 0; j < 4; ++j)
            for (int c = 1; c <= 3; ++c) v.push_back(bc.epi_hkl[c][j][k]);
        for (int f = bc.xtl_form_first[k]; f <= bc.xtl_form_last[k]; ++f)
            v.insert(v.end(), {static_cast<double>(bc.form_hkl[f][1]), static_cast<double>(bc.form_hkl[f][2]),
                               static_cast<double>(bc.form_hkl[f][3]), bc.form_dist[f]});
        return v;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        begin_crystal(1, "Source crystal", c.point_group);
        set_cell(1, c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5]);
        bc.xtl_rhombo[1] = c.rhombohedral;
        set_crystal_system(1);
        add_form(1, 0, 0, 1.0);
        add_form(0, 1, 1, 1.25);
        bc.sym_sign_mode[1] = 1;
        std::strcpy(bc.symmetry_file[1], "source.sym");
        bc.symmat_count[1] = 3;
        for (int e = 0; e < 9; ++e) {
            bc.xtl_axes[e][1] = e + 0.5;
            bc.xtl_recip[e][1] = e + 0.25;
            for (int m = 1; m <= cap_sym_matrices; ++m) bc.symmat[e][m][1] = 100 * e + m;
        }
        ASSERT_EQ(epitaxy_add(), 2);  // a cubic guest of cell 1 in slot 2
        std::strcpy(bc.crystal_title[2], "Other");
        kaldex::test::ScriptedSeam seam;
        seam.expect("Duplicate main crystal ?", "", wxOK);
        ASSERT_EQ(epitaxy_duplicate(0), 3);
        EXPECT_EQ(record(3), record(1));
        const std::vector<double> placed = placement(3);

        seam.expect("Delete epitaxial crystal number 2 ?", "", wxYES);
        ASSERT_TRUE(epitaxy_delete(1));
        ASSERT_EQ(bc.ncrystal, 2);
        EXPECT_EQ(record(2), record(1)) << "moved down a slot";
        EXPECT_EQ(placement(2), placed);

        bc.epitaxy_state = 1;
        write("duplicate.kdx");
        ASSERT_EQ(read_fresh("duplicate.kdx"), 0);
        ASSERT_EQ(bc.ncrystal, 2);
        EXPECT_EQ(bc.xtl_system[2], bc.xtl_system[1]);
        EXPECT_EQ(bc.xtl_rhombo[2], c.rhombohedral);
        EXPECT_EQ(bc.point_group[2], c.point_group);
        // Title, cell, system, rhombohedral axes and point group: what the file keeps of a guest.
        auto kept = [](const std::vector<std::string>& fields) {
            std::vector<std::string> out;
            for (const std::string& f : fields)
                for (const char* name : {"crystal_title ", "cell_", "xtl_system ", "xtl_rhombo ", "point_group "})
                    if (f.rfind(name, 0) == 0) out.push_back(f);
            return out;
        };
        EXPECT_EQ(kept(record(2)), kept(record(1))) << "after Save and Open";
        EXPECT_EQ(kept(record(2)).size(), 10u);
    }
}

}  // namespace

}  // namespace record_edits_save_test_file
