#include "model_snapshot.h"

#include <cstring>
#include <iterator>

#include "wxgen.h"

namespace {

// The view settings of the application block that the data file keeps, in ViewSettings order.
constexpr double _wxgen::*view_reals[] = {
    &_wxgen::stereo_angle,       &_wxgen::rescale_factor,    &_wxgen::persp_distance,
    &_wxgen::fixed_scale_screen, &_wxgen::fixed_scale_print, &_wxgen::fixed_scale_pen,
    &_wxgen::disp_h,             &_wxgen::disp_v,            &_wxgen::dash_ratio,
    &_wxgen::dash_length,        &_wxgen::axes_disp_h,       &_wxgen::axes_disp_v,
};
constexpr int _wxgen::*view_words[] = {
    &_wxgen::scale_mode,       &_wxgen::persp_on,        &_wxgen::pattern_series,
    &_wxgen::draw_mode,        &_wxgen::centering_mode,  &_wxgen::background_color,
    &_wxgen::anaglyph_color1,  &_wxgen::anaglyph_color2, &_wxgen::anaglyph_background,
    &_wxgen::anaglyph_background_white,
};
static_assert(std::size(view_reals) == std::size(ViewSettings{}.reals), "one slot per real view setting");
static_assert(std::size(view_words) == std::size(ViewSettings{}.words), "one slot per integer view setting");

// Put the scratch words of the record, which every paint and listing rewrites, to their values in from.
void copy_scratch_words(const ct_bc& from, ct_bc& to) {
    to.work_20 = from.work_20;
    to.work_36 = from.work_36;
    to.work_44 = from.work_44;
    to.work_48 = from.work_48;
    to.work_52 = from.work_52;
    to.work_56 = from.work_56;
    to.work_60 = from.work_60;
    to.work_88 = from.work_88;
    to.work_92 = from.work_92;
    to.work_96 = from.work_96;
    to.draw_scale = from.draw_scale;
    to.draw_unit = from.draw_unit;
    to.stnet_scale = from.stnet_scale;
    to.plot_origin_x = from.plot_origin_x;
    to.cur_line_width = from.cur_line_width;
    to.cur_wide_line = from.cur_wide_line;
    to.cur_line_width_px = from.cur_line_width_px;
}

}  // namespace

void take(ModelSnapshot& snapshot) {
    // As bytes, padding included, so that the comparisons see only what changed.
    std::memcpy(&snapshot.record, &bc, sizeof bc);
    for (std::size_t i = 0; i < std::size(view_reals); ++i) snapshot.view.reals[i] = wxgen.*view_reals[i];
    for (std::size_t i = 0; i < std::size(view_words); ++i) snapshot.view.words[i] = wxgen.*view_words[i];
    ViewOrientation& o = snapshot.orientation;
    std::memcpy(o.view_matrix, wxgen.view_matrix, sizeof o.view_matrix);
    std::memcpy(o.saved_view_matrix, wxgen.saved_view_matrix, sizeof o.saved_view_matrix);
    std::memcpy(o.clino_matrix, wxgen.clino_matrix, sizeof o.clino_matrix);
    o.clino_on = wxgen.clino_on;
    snapshot.print3d = p3d;
}

std::unique_ptr<ModelSnapshot> take_snapshot() {
    auto snapshot = std::make_unique<ModelSnapshot>();
    take(*snapshot);
    return snapshot;
}

void restore(const ModelSnapshot& snapshot) {
    std::memcpy(&bc, &snapshot.record, sizeof bc);
    for (std::size_t i = 0; i < std::size(view_reals); ++i) wxgen.*view_reals[i] = snapshot.view.reals[i];
    for (std::size_t i = 0; i < std::size(view_words); ++i) wxgen.*view_words[i] = snapshot.view.words[i];
    const ViewOrientation& o = snapshot.orientation;
    std::memcpy(wxgen.view_matrix, o.view_matrix, sizeof o.view_matrix);
    std::memcpy(wxgen.saved_view_matrix, o.saved_view_matrix, sizeof o.saved_view_matrix);
    std::memcpy(wxgen.clino_matrix, o.clino_matrix, sizeof o.clino_matrix);
    wxgen.clino_on = o.clino_on;
    p3d = snapshot.print3d;
}

bool changed_since(const ModelSnapshot& before) {
    auto now = std::make_unique<ct_bc>();
    std::memcpy(now.get(), &bc, sizeof bc);
    copy_scratch_words(before.record, *now);
    return std::memcmp(&before.record, now.get(), sizeof(ct_bc)) != 0;
}

bool view_changed_since(const ModelSnapshot& before) {
    for (std::size_t i = 0; i < std::size(view_reals); ++i)
        if (before.view.reals[i] != wxgen.*view_reals[i]) return true;
    for (std::size_t i = 0; i < std::size(view_words); ++i)
        if (before.view.words[i] != wxgen.*view_words[i]) return true;
    return false;
}
