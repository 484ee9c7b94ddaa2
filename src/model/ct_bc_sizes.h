// Further fixed sizes of the crystal model block (besides capacities.h): growth data, sections,
// symmetry matrices and elements, striations, palettes, import tables and scratch areas.
#pragma once

#include "capacities.h"

constexpr int cap_growth_arrays = 40;     // per-form growth arrays (20 pairs), indexed 0..39
constexpr int cap_cpfaces = 50;           // composition-plane faces listed in cpface
constexpr int cap_sym_crystals = 5;       // crystals that can hold Cartesian symmetry matrices
constexpr int cap_sym_matrices = 62;      // Cartesian symmetry matrices per crystal
constexpr int cap_pen_list = 64;          // distinct pens per pen-sorting list (two lists)
constexpr int cap_section_corners = 98;   // corners of one section outline
constexpr int section_coord_values = 196; // two doubles per section corner (current and previous set)
constexpr int cap_section_edges = 200;    // edges of one section outline
constexpr int cap_strhide_blocks = 5;     // work blocks of the striation hidden-line splitter
constexpr int cap_striation_work = 12;    // striation drawing work values
constexpr int cap_raster_work = 16;       // raster fill scratch values
constexpr int cap_striations = 20;        // striation table entries
constexpr int cap_sym_elements = 120;     // symmetry elements (seed list and display list)
constexpr int cap_symops = 192;           // imported operator lines
constexpr int symop_text_len = 32;        // one operator triplet: 31 characters and a NUL
constexpr int cap_import_tags = 100;      // SHELX record tags: 67 built in, room for the user's
constexpr int import_tag_len = 5;         // four characters and a NUL
constexpr int palette_colors = 16;        // colours per palette; also the black-and-white patterns
constexpr int hkl_code_count = 11;        // index-pattern codes "HKL ", "HHL ", ...
constexpr int hkl_code_len = 5;           // four characters and a NUL
constexpr int pg_symbol_len = 6;          // point-group symbol, five characters and a NUL
constexpr int title_len = 64;             // crystal title, 63 characters and a NUL
constexpr int face_name_len = 64;         // label font face names
constexpr int spgp_text_len = 64;         // space-group symbol texts
constexpr int path_len = 256;             // file names and paths
constexpr int form_letter_len = 2;        // form label letter and a NUL
constexpr int cap_fill_patterns = 64;     // 8x8 fill-pattern bitmaps (two series of 32)
constexpr int window_state_points = 4;    // positions kept in window_state
constexpr int wx_palette_size = 256;      // entries of the drawing palette
