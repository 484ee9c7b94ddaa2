#include "calculation.h"

#include <cstring>
#include <memory>

#include "model/blocks.h"
#include "model/calc.h"

namespace {

// The orientation held outside the crystal block.
struct Orientation {
    double view_matrix[4][4];
    double saved_view_matrix[4][4];
    double clino_matrix[4][4];
    int clino_on;
};

struct LastGood {
    ct_bc model;
    Orientation view;
};

std::unique_ptr<LastGood> last_good;
bool pending = false;

void keep_last_good() {
    if (!last_good) last_good = std::make_unique<LastGood>();
    last_good->model = bc;
    Orientation& v = last_good->view;
    std::memcpy(v.view_matrix, wxgen.view_matrix, sizeof v.view_matrix);
    std::memcpy(v.saved_view_matrix, wxgen.saved_view_matrix, sizeof v.saved_view_matrix);
    std::memcpy(v.clino_matrix, wxgen.clino_matrix, sizeof v.clino_matrix);
    v.clino_on = wxgen.clino_on;
}

void put_last_good_back() {
    bc = last_good->model;
    const Orientation& v = last_good->view;
    std::memcpy(wxgen.view_matrix, v.view_matrix, sizeof v.view_matrix);
    std::memcpy(wxgen.saved_view_matrix, v.saved_view_matrix, sizeof v.saved_view_matrix);
    std::memcpy(wxgen.clino_matrix, v.clino_matrix, sizeof v.clino_matrix);
    wxgen.clino_on = v.clino_on;
    wxgen.data_state = data_state_calculated;
}

bool model_is_calculated_picture() { return wxgen.data_state >= data_state_calculated && !pending; }

}  // namespace

void before_data_change() {
    if (model_is_calculated_picture()) keep_last_good();
}

bool calculate_model() {
    // Turns and display changes since the last edit belong to the good crystal too.
    if (model_is_calculated_picture()) keep_last_good();
    wxgen.calc_abort = 0;
    calcall();
    const bool good = wxgen.calc_abort == 0;
    if (good) {
        wxgen.data_state = data_state_calculated;
        last_good.reset();
        pending = false;
    } else {
        take_back_failed_calculation();
    }
    return good;
}

void take_back_failed_calculation() {
    if (!last_good) return;
    const int abort = wxgen.calc_abort;
    put_last_good_back();
    wxgen.calc_abort = abort;
    last_good.reset();
    pending = false;
}

void note_calculation_needed() { pending = true; }

bool calculation_needed() { return pending; }

void new_data_set() {
    last_good.reset();
    pending = false;
}
