// Shared facts of the crystal data file (.kdx) for its writer and reader: section tags, the
// format version and how many guest crystals and crystal colours a file carries.
#pragma once

#include "blocks.h"
#include "colours.h"
#include "pointgroups.h"

#include <string>

namespace kdx {

// Format version written into the header: 5.83 as a single-precision value widened to double.
inline const double format_version = static_cast<double>(5.83f);

// Header versions at which the file layout grew; a file carries a part when its version is
// above ("after") or at least ("from") the threshold.
constexpr double version_anaglyph_colours_after = 5.49;    // anaglyph, striation colours
constexpr double version_striation_options_after = 5.599;  // striation random/length/interval row
constexpr double version_axes_rows_after = 5.61;           // 3D symmetry and axes rows; shading switch
constexpr double version_imaginary_colours_after = 5.71;   // imaginary edge colours
constexpr double version_rescale_factor_from = 5.805;      // rescale factor on the scales row
constexpr double version_symmetry_sign_from = 5.819;       // sign mode beside the operator count
constexpr double version_axes_label_scale_from = 5.825;    // axes label scale; imaginary edge pen
// Largest file the reader opens: far beyond any crystal data file.
constexpr long long file_size_limit = 16LL << 20;
// Files of the version written now hold the form list's end record, every section whole and the
// orientation lines after -998: what such a file lacks is told to the user.
constexpr double version_complete_from = 5.8295;

// Section tags.
constexpr int tag_display = -111;
constexpr int tag_display_v73 = -110;
constexpr int tag_display_v55 = -112;
constexpr int tag_reflection_twin = -777;
constexpr int tag_rotation_twin = -888;
constexpr int tag_rhombic_section = -555;
constexpr int tag_composition_plane = -444;
constexpr int tag_twin_parents = -778;
constexpr int tag_epitaxy = -666;
constexpr int tag_shading = -311;
constexpr int tag_fills = -312;
constexpr int tag_sections_zones = -322;
constexpr int tag_striations = -326;
constexpr int tag_form_letters = -327;
constexpr int tag_space_group = -328;
constexpr int tag_3d_parameters = -329;
constexpr int tag_symmetry_operators = -330;
constexpr int tag_twin_scaling = -332;
constexpr int tag_3d_printing = -333;
constexpr int tag_done = -998;
constexpr int tag_old_end = -999;
constexpr int tag_end_limit = -900;  // tags below this end the reading

// I4 of a -555 tag line written by this program: the rhombic section is the next composition plane
// and has its own indices (I1..I3, or the real indices on the next line in Cartesian mode). Without
// it (files of other writers) every twin read so far gives its indices to the plane of its number.
constexpr int rhombic_own_indices = 1;

// Index values that mark the end of the form list.
constexpr int end_index = 99;
constexpr double end_q = 0.9999;

// True when a real index of a Cartesian form line marks the end record (0.9999 within eq_tolerance).
inline bool is_end_q(double v) {
    double tol = wxgen.eq_tolerance > 0.0 ? wxgen.eq_tolerance : 5e-7;
    return v - end_q <= tol && end_q - v <= tol;
}

// Growth intervals kept per form in the intervals growth model.
constexpr int cap_growth_intervals = 16;

// A colour from three parts read from a file; parts outside 0..255 are held at those ends so
// that one part never spills into another.
inline int file_colour(int r, int g, int b) {
    auto part = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return rgb2cref(part(r), part(g), part(b));
}

// Clamp a count taken from the model to 0..cap for a loop over a fixed array.
inline int bounded(int count, int cap) { return count < 0 ? 0 : (count > cap ? cap : count); }

// A point-group symbol without its surrounding blanks, as the files carry it (right-aligned in
// its columns); symbols of the program's table are padded with trailing blanks.
inline std::string symbol_text(const char (&symbol)[pg_symbol_len]) {
    std::size_t len = 0;
    while (len < pg_symbol_len && symbol[len]) ++len;
    std::size_t from = 0;
    while (from < len && symbol[from] == ' ') ++from;
    while (len > from && symbol[len - 1] == ' ') --len;
    return std::string(symbol + from, len - from);
}

// Guest crystals written as -666 sections: only without twins, with epitaxy and guests present.
inline int guests_in_file() {
    if (bc.twin_state == step_off && bc.epitaxy_state != step_off && bc.ncrystal > 1)
        return bounded(bc.ncrystal, cap_crystals) - 1;
    return 0;
}

// Crystal colour lines of -329: one per crystal that a reader of the file counts, that is
// crystal 1, the guests written and the twins written. Lines past the last crystal slot are
// written black and skipped by the reader.
inline int crystal_colours_in_file() {
    return 1 + (bc.twin_state != step_off ? bounded(bc.ntwin, cap_twins) : guests_in_file());
}

// How messages about the file name crystal k: "the main crystal", "epitaxial crystal 2".
inline std::string crystal_name(int k) {
    return k == 1 ? "the main crystal" : "epitaxial crystal " + std::to_string(k);
}

}  // namespace kdx
