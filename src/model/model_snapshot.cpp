/*
 * Copies the global record bc, a chosen set of wxgen fields and p3d into a ModelSnapshot and back,
 * and compares a snapshot with the live globals. Two tables of member pointers fix which wxgen
 * view fields take part, so saving, restoring and comparing walk the same fields in the same
 * order. The record comparisons work on a heap copy of bc: fields that must not count are first
 * overwritten with the snapshot's values, then the bytes are compared. The orientation and p3d are
 * saved and put back, but no comparison here looks at them.
 */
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
// An entry's position is its index in ViewSettings::words, so a new setting needs an entry here
// and one more slot there.
constexpr int _wxgen::*view_words[] = {
    &_wxgen::scale_mode,       &_wxgen::persp_on,        &_wxgen::pattern_series,
    &_wxgen::draw_mode,        &_wxgen::centering_mode,  &_wxgen::background_color,
    &_wxgen::anaglyph_color1,  &_wxgen::anaglyph_color2, &_wxgen::anaglyph_background,
    &_wxgen::anaglyph_background_white,
};
// The loops run to the table size, so equal lengths keep them inside the ViewSettings arrays. The
// order of entries is not checked here.
static_assert(std::size(view_reals) == std::size(ViewSettings{}.reals), "one slot per real view setting");
static_assert(std::size(view_words) == std::size(ViewSettings{}.words), "one slot per integer view setting");

// Put the scratch words of the record, which every paint, output and listing rewrites, to their
// values in from.
void copy_scratch_words(const ct_bc& from, ct_bc& to) {
    // The comparisons pass the snapshot as from and a copy of the live record as to, so afterwards
    // these words are equal whatever a paint left in them. If a scratch word were missing from
    // this list, a mere redraw that alters it would count as a change of the model.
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
    // The drawing's own work words: hidden lines, fills, stereo pairs and the pen plotter.
    to.hl_flag = from.hl_flag;
    std::memcpy(to.net_work, from.net_work, sizeof to.net_work);
    std::memcpy(to.vtmp, from.vtmp, sizeof to.vtmp);
    std::memcpy(to.isect_kind, from.isect_kind, sizeof to.isect_kind);
    std::memcpy(to.isect_next, from.isect_next, sizeof to.isect_next);
    std::memcpy(to.isect_val, from.isect_val, sizeof to.isect_val);
    to.fill_pen_current = from.fill_pen_current;
    std::memcpy(to.fill_work, from.fill_work, sizeof to.fill_work);
    to.fill_scale = from.fill_scale;
    std::memcpy(to.raster_fill_work, from.raster_fill_work, sizeof to.raster_fill_work);
    std::memcpy(to.raster_color_work, from.raster_color_work, sizeof to.raster_color_work);
    to.plot_scale = from.plot_scale;
    to.output_scale = from.output_scale;
    to.stereo_rotation_done = from.stereo_rotation_done;
    to.stereo_pair_offset = from.stereo_pair_offset;
    to.stnet_center = from.stnet_center;
    to.zone_drawing_active = from.zone_drawing_active;
    to.penplot_pen_count = from.penplot_pen_count;
    std::memcpy(to.penplot_pen_list, from.penplot_pen_list, sizeof to.penplot_pen_list);
    std::memcpy(to.penplot_clip, from.penplot_clip, sizeof to.penplot_clip);
    std::memcpy(to.penplot_circle, from.penplot_circle, sizeof to.penplot_circle);
    to.penplot_state = from.penplot_state;
    to.penplot_pen_current = from.penplot_pen_current;
}

// Put the fields of the crystal model that only the drawing and the listings read to their
// values in from.
void copy_drawn_only_fields(const crystal_model& from, crystal_model& to) {
    // A field belongs here only if the calculation does not read it: a listed field is made equal
    // before the comparison, so solid_changed_since() can no longer notice its change.
    std::memcpy(to.form_letter, from.form_letter, sizeof to.form_letter);
    std::memcpy(to.form_color, from.form_color, sizeof to.form_color);
    std::memcpy(to.form_pattern, from.form_pattern, sizeof to.form_pattern);
    std::memcpy(to.form_pen, from.form_pen, sizeof to.form_pen);
    std::memcpy(to.crystal_title, from.crystal_title, sizeof to.crystal_title);
    // The count goes over together with the whole fill arrays, so adding, deleting or editing a
    // fill does not count as a change of the solid.
    to.nfill = from.nfill;
    std::memcpy(to.fill_kind, from.fill_kind, sizeof to.fill_kind);
    std::memcpy(to.fill_color, from.fill_color, sizeof to.fill_color);
    std::memcpy(to.fill_pattern, from.fill_pattern, sizeof to.fill_pattern);
    std::memcpy(to.fill_hkl, from.fill_hkl, sizeof to.fill_hkl);
    std::memcpy(to.fill_xtl, from.fill_xtl, sizeof to.fill_xtl);
    std::memcpy(to.fill_q, from.fill_q, sizeof to.fill_q);
    std::memcpy(to.fill_num, from.fill_num, sizeof to.fill_num);
    to.fills_state = from.fills_state;
    std::memcpy(to.striation_face_hkl, from.striation_face_hkl, sizeof to.striation_face_hkl);
    std::memcpy(to.striation_dir_hkl, from.striation_dir_hkl, sizeof to.striation_dir_hkl);
    to.nstriations = from.nstriations;
    std::memcpy(to.striation_crystal, from.striation_crystal, sizeof to.striation_crystal);
    std::memcpy(to.striation_spacing, from.striation_spacing, sizeof to.striation_spacing);
    to.list_detail = from.list_detail;
    to.list_edge_angles = from.list_edge_angles;
    to.list_details = from.list_details;
    to.list_selection = from.list_selection;
    // Made equal as well, so that choosing another current crystal does not by itself report a
    // changed solid.
    to.cur_crystal = from.cur_crystal;
    to.keep_orientation = from.keep_orientation;
    to.calc_done_flag = from.calc_done_flag;
    to.file_saved_marker = from.file_saved_marker;
}

}  // namespace

// Overwrites every member of snapshot, so an existing one can be taken again without clearing it
// first.
void take(ModelSnapshot& snapshot) {
    // As bytes, padding included, so that the comparisons see only what changed.
    std::memcpy(&snapshot.record, &bc, sizeof bc);
    // The table entry selects the field: i = 2 copies wxgen.persp_distance to reals[2].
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
    // Not value-initialised: take() copies the whole record over it, so clearing its 400 KB first
    // would only double the cost of every snapshot.
    std::unique_ptr<ModelSnapshot> snapshot(new ModelSnapshot);
    // Must come before take(), which fills both parts; clearing them afterwards would wipe the
    // saved settings.
    snapshot->view = {};
    snapshot->orientation = {};
    take(*snapshot);
    return snapshot;
}

// The mirror image of take(). It only writes the globals and starts no calculation or redraw
// itself.
void restore(const ModelSnapshot& snapshot) {
    // The scratch words return too, with the values they had when the snapshot was taken.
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

// Works on a copy because the scratch words have to be overwritten before comparing, and bc itself
// must keep its current ones. The copy is on the heap because the record is large.
bool changed_since(const ModelSnapshot& before) {
    auto now = std::make_unique<ct_bc>();
    std::memcpy(now.get(), &bc, sizeof bc);
    copy_scratch_words(before.record, *now);
    // A comparison of bytes, not of values: 0.0 against -0.0 counts as a change. Padding is
    // compared too, which works because the snapshot was also filled by a byte copy of bc.
    return std::memcmp(&before.record, now.get(), sizeof(ct_bc)) != 0;
}

// Goes further than changed_since(): after the scratch words it also makes the drawn-only fields
// equal, then compares the crystal_model part as bytes and a few drawing fields one by one.
bool solid_changed_since(const ModelSnapshot& before) {
    auto now = std::make_unique<ct_bc>();
    std::memcpy(now.get(), &bc, sizeof bc);
    copy_scratch_words(before.record, *now);
    copy_drawn_only_fields(before.record, *now);
    const crystal_model& was = before.record;
    const crystal_model& is = *now;
    if (std::memcmp(&was, &is, sizeof(crystal_model)) != 0) return true;
    // The few words of the drawing state that the calculation reads.
    const drawing_state& drawn_was = before.record;
    // These are read from bc directly; none of them is among the scratch words, so the copy would
    // give the same answer. Another drawing field that the calculation comes to read must be added
    // here.
    return drawn_was.stnet_symbols != bc.stnet_symbols || drawn_was.edges_in_faces != bc.edges_in_faces ||
           drawn_was.display_mode != bc.display_mode || drawn_was.clino_view != bc.clino_view ||
           std::memcmp(drawn_was.clino_mat, bc.clino_mat, sizeof bc.clino_mat) != 0;
}

// Compares values exactly, without a tolerance, so the smallest difference in a real setting
// counts. The matrices are not looked at: turning the crystal alone gives false.
bool view_changed_since(const ModelSnapshot& before) {
    for (std::size_t i = 0; i < std::size(view_reals); ++i)
        if (before.view.reals[i] != wxgen.*view_reals[i]) return true;
    for (std::size_t i = 0; i < std::size(view_words); ++i)
        if (before.view.words[i] != wxgen.*view_words[i]) return true;
    return false;
}
