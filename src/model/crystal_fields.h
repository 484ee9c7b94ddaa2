// The fields of the model that belong to one crystal, each named once: copying, moving and
// clearing a crystal, and their tests, walk these lists. A field of crystal k is an array whose
// last index is the crystal (a text: whose first index is); a crystal beyond an array's slots has
// none of that field.
#pragma once

#include <cstddef>
#include <cstring>

#include "ct_bc.h"

// What a crystal is: title, cell, crystal system and rhombohedral axes, the axes made from the
// cell, point group and its symbol, sign mode and the Cartesian symmetry matrices.
#define KALDEX_CRYSTAL_IDENTITY_FIELDS(X) \
    X(crystal_title)                      \
    X(cell_a)                             \
    X(cell_b)                             \
    X(cell_c)                             \
    X(cell_alpha)                         \
    X(cell_beta)                          \
    X(cell_gamma)                         \
    X(xtl_system)                         \
    X(xtl_rhombo)                         \
    X(xtl_axes)                           \
    X(xtl_recip)                          \
    X(point_group)                        \
    X(point_group_symbol)                 \
    X(sym_sign_mode)                      \
    X(symmetry_file)                      \
    X(symmat_count)                       \
    X(symmat)

// Where a crystal stands: its relation to the host, its range of forms, growth times and colour.
#define KALDEX_CRYSTAL_PLACE_FIELDS(X) \
    X(epi_dist)                        \
    X(epi_contact_type)                \
    X(epi_translation_par)             \
    X(epi_translation_perp)            \
    X(epi_flag_a)                      \
    X(epi_hkl)                         \
    X(epi_q)                           \
    X(epi_align)                       \
    X(xtl_form_first)                  \
    X(xtl_form_last)                   \
    X(epi_start_time)                  \
    X(epi_end_time)                    \
    X(crystal_colors)

// Per-crystal results that the calculation makes afresh: neither copied nor cleared.
#define KALDEX_CRYSTAL_RESULT_FIELDS(X) \
    X(xtl_axes_view)                    \
    X(xtl_face_first)                   \
    X(xtl_face_last)                    \
    X(xtl_corner_first)                 \
    X(xtl_corner_last)                  \
    X(xtl_edge_first)                   \
    X(xtl_edge_last)                    \
    X(epi_genep_work)                   \
    X(epi_growing)

namespace crystal_fields {

// Whether crystal k has a slot in a field of n crystals (slot 0 unused).
constexpr bool has_slot(int k, std::size_t n) { return k >= 1 && static_cast<std::size_t>(k) < n; }

// Slot to of one field takes the value of slot from.
template <typename T, std::size_t N>
void copy_slot(T (&field)[N], int to, int from) {
    if (has_slot(to, N) && has_slot(from, N)) field[to] = field[from];
}
template <typename T, std::size_t M, std::size_t N>
void copy_slot(T (&field)[M][N], int to, int from) {
    for (auto& part : field) copy_slot(part, to, from);
}
template <std::size_t N, std::size_t L>
void copy_slot(char (&field)[N][L], int to, int from) {
    if (has_slot(to, N) && has_slot(from, N)) std::memcpy(field[to], field[from], L);
}

// Calls visit(name, value) for every value crystal k holds in one field, in index order; value
// is a reference to the element (a text: to its character array).
template <typename T, std::size_t N, typename Visit>
void each_value(const char* name, T (&field)[N], int k, Visit&& visit) {
    if (has_slot(k, N)) visit(name, field[k]);
}
template <typename T, std::size_t M, std::size_t N, typename Visit>
void each_value(const char* name, T (&field)[M][N], int k, Visit&& visit) {
    for (auto& part : field) each_value(name, part, k, visit);
}
template <std::size_t N, std::size_t L, typename Visit>
void each_value(const char* name, char (&field)[N][L], int k, Visit&& visit) {
    if (has_slot(k, N)) visit(name, field[k]);
}
template <std::size_t N, std::size_t L, typename Visit>
void each_value(const char* name, const char (&field)[N][L], int k, Visit&& visit) {
    if (has_slot(k, N)) visit(name, field[k]);
}

}  // namespace crystal_fields
