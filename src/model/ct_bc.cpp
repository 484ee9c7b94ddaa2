// The crystal model block: zero at load; start-up stores the initial values.
#include "ct_bc.h"

#include <type_traits>

// The block is copied as bytes (snapshots, the off-screen 3D helper): it stays plain data.
static_assert(std::is_trivially_copyable<ct_bc>::value, "ct_bc must be trivially copyable");
static_assert(std::is_standard_layout<crystal_model>::value, "crystal_model must be standard layout");
static_assert(std::is_standard_layout<drawing_state>::value, "drawing_state must be standard layout");

// Array extents that the engine, the settings and the data files rely on.
#define BC_EXTENT(field, dim, expected) \
    static_assert(std::extent<decltype(ct_bc::field), dim>::value == std::size_t(expected), #field "[" #dim "]")
// 1-based arrays: capacity + 1 elements, indexed 1..capacity.
BC_EXTENT(form_hkl, 0, cap_forms + 1);
BC_EXTENT(form_hkl, 1, 4);
BC_EXTENT(form_dist, 0, cap_forms + 1);
BC_EXTENT(growth_data, 0, 40);
BC_EXTENT(growth_data, 1, cap_forms + 1);
BC_EXTENT(face_hkl, 0, cap_faces + 1);
BC_EXTENT(face_nx, 0, cap_faces + 1);
BC_EXTENT(face_centre, 1, 5);
BC_EXTENT(face_list, 0, cap_faces + 1);
BC_EXTENT(edge_c1, 0, cap_edges + 1);
BC_EXTENT(edge_f2, 0, cap_edges + 1);
BC_EXTENT(corner_x, 0, cap_corners + 1);
BC_EXTENT(corner_face, 0, cap_corner_faces + 1);
BC_EXTENT(corner_face, 1, cap_corners + 1);
BC_EXTENT(twin_hkl, 0, 4);
BC_EXTENT(twin_hkl, 1, cap_twins + 1);
BC_EXTENT(isect_val, 1, cap_isect + 1);
BC_EXTENT(fill_hkl, 1, cap_fills + 1);
BC_EXTENT(xtl_edge_last, 0, cap_crystals + 1);
// [0..n] dimensions have n + 1 elements.
BC_EXTENT(epi_hkl, 1, 4);
BC_EXTENT(epi_hkl, 2, cap_crystals + 1);
BC_EXTENT(xtl_axes, 0, 9);
BC_EXTENT(symmat, 0, 9);
BC_EXTENT(symmat, 1, 63);
BC_EXTENT(symmat, 2, 6);
BC_EXTENT(color_palettes, 0, 2);
BC_EXTENT(color_palettes, 1, 17);
// 3x3 matrices, 1-based both ways.
BC_EXTENT(clino_mat, 0, 4);
BC_EXTENT(orient_mat, 1, 4);
// Section tables: both coordinate arrays hold two sets of 98 corners.
BC_EXTENT(section_x, 0, 197);
BC_EXTENT(section_y, 0, 197);
BC_EXTENT(section_edge_faces, 0, 99);
BC_EXTENT(section_edge_faces, 2, cap_corner_faces + 1);
BC_EXTENT(section_edge_c1, 0, 201);
// Fixed-size texts read from files and settings (the NUL included).
BC_EXTENT(crystal_title, 1, 64);
BC_EXTENT(symmetry_file, 1, 256);
BC_EXTENT(symop_text, 0, 193);
BC_EXTENT(symop_text, 1, 32);
BC_EXTENT(import_format_names, 0, cap_import_tags + 1);
BC_EXTENT(spgp_hm, 0, 64);
BC_EXTENT(symel_vectors, 1, 121);
BC_EXTENT(striation_spacing, 0, 21);
BC_EXTENT(gray_levels, 0, 17);
#undef BC_EXTENT

ct_bc bc;

void set_capacity_words() {
    bc.max_corner_faces = cap_corner_faces;
    bc.max_corners = cap_corners;
    bc.max_crystals = cap_crystals;
    bc.max_edges = cap_edges;
    bc.max_faces = cap_faces;
    bc.max_forms = cap_forms;
    bc.max_isect = cap_isect;
    bc.max_twins = cap_twins;
    bc.max_fills = cap_fills;
}
