// Fixed symmetry tables of the 32 point groups (index 1..32): the generator codes and their
// index operations, the sector planes of one symmetry wedge, the wedge-copying codes, the
// direction operations and the seed elements of the drawn symmetry elements.
#pragma once

namespace symtab {

// One operation on an index triple. Each entry chooses a new index: 1 h, 2 k, 3 l, 4 h + k;
// a negative code negates it. Example: {-2, 1, 3} turns (h k l) into (-k h l).
struct IndexOp {
    int a, b, c;
};

// The operations of one generator code, applied in order; `alt` replaces them in the alternative
// orientation of the point group (when alt_count is non-zero).
struct GeneratorOps {
    int count;
    IndexOp op[5];
    int alt_count;
    IndexOp alt[5];
};

// The index that an index code chooses from (h k l): 1 h, 2 k, 3 l, 4 h + k, and for copying the
// wedge also 11 h + 2k + 2l, 12 h - k - l, 13 l - 2k - h, 14 2h + k + l; a negative code negates
// it, an unknown code gives 0.
constexpr int index_by_code(int code, int h, int k, int l) {
    int v = 0;
    switch (code < 0 ? -code : code) {
        case 1: v = h; break;
        case 2: v = k; break;
        case 3: v = l; break;
        case 4: v = h + k; break;
        case 11: v = h + 2 * k + 2 * l; break;
        case 12: v = h - k - l; break;
        case 13: v = l - 2 * k - h; break;
        case 14: v = 2 * h + k + l; break;
        default: v = 0; break;
    }
    return code < 0 ? -v : v;
}

// Generator codes 1..14 as operations on face indices (h k l).
constexpr GeneratorOps face_generators[15] = {
    /*  0 */ {0, {}, 0, {}},
    /*  1 */ {1, {{-1, -2, -3}}, 0, {}},                      // inversion centre
    /*  2 */ {2, {{2, 3, 1}, {3, 1, 2}}, 0, {}},              // threefold axis along [111]
    /*  3 */ {1, {{-1, 2, -3}}, 1, {{2, 1, -3}}},             // twofold along b; alt: exchanges h, k
    /*  4 */ {1, {{1, -2, 3}}, 0, {}},                        // mirror normal to b
    /*  5 */ {1, {{-1, -2, 3}}, 0, {}},                       // twofold axis along c
    /*  6 */ {1, {{1, 2, -3}}, 0, {}},                        // mirror normal to c
    /*  7 */ {2, {{2, -4, 3}, {-4, 1, 3}}, 0, {}},            // threefold along c, hexagonal axes
    /*  8 */ {3, {{-2, 1, 3}, {-1, -2, 3}, {2, -1, 3}}, 0, {}},    // fourfold axis along c
    /*  9 */ {3, {{-2, 1, -3}, {-1, -2, 3}, {2, -1, -3}}, 0, {}},  // fourfold inversion axis along c
    /* 10 */ {5, {{-2, 4, 3}, {-4, 1, 3}, {-1, -2, 3}, {2, -4, 3}, {4, -1, 3}}, 0, {}},  // sixfold along c
    /* 11 */ {1, {{2, 1, -3}}, 1, {{-2, -1, -3}}},            // twofold exchanging h and k
    /* 12 */ {1, {{2, 1, 3}}, 0, {}},                         // mirror exchanging h and k
    /* 13 */ {1, {{-2, -1, 3}}, 1, {{2, 1, 3}}},              // mirror exchanging -h and -k; alt as 12
    /* 14 */ {1, {{-3, -2, -1}}, 0, {}},                      // twofold exchanging h and l (rhombohedral)
};

// Generator codes 1..14 as operations on lattice directions [u v w] (code 4 here is u - v).
// These have no alternative-orientation variants.
constexpr GeneratorOps direction_generators[15] = {
    /*  0 */ {0, {}, 0, {}},
    /*  1 */ {1, {{-1, -2, -3}}, 0, {}},
    /*  2 */ {2, {{2, 3, 1}, {3, 1, 2}}, 0, {}},
    /*  3 */ {1, {{-1, 2, -3}}, 0, {}},
    /*  4 */ {1, {{1, -2, 3}}, 0, {}},
    /*  5 */ {1, {{-1, -2, 3}}, 0, {}},
    /*  6 */ {1, {{1, 2, -3}}, 0, {}},
    /*  7 */ {2, {{-2, 4, 3}, {-4, -1, 3}}, 0, {}},
    /*  8 */ {3, {{-2, 1, 3}, {-1, -2, 3}, {2, -1, 3}}, 0, {}},
    /*  9 */ {3, {{-2, 1, -3}, {-1, -2, 3}, {2, -1, -3}}, 0, {}},
    /* 10 */ {5, {{4, 1, 3}, {-2, 4, 3}, {-1, -2, 3}, {-4, -1, 3}, {2, -4, 3}}, 0, {}},
    /* 11 */ {1, {{2, 1, -3}}, 0, {}},
    /* 12 */ {1, {{2, 1, 3}}, 0, {}},
    /* 13 */ {1, {{-2, -1, 3}}, 0, {}},
    /* 14 */ {1, {{-3, -2, -1}}, 0, {}},
};

// A short list of codes.
struct CodeList {
    int count;
    int code[5];
};

// Generator codes per point-group index, in the order applied.
constexpr CodeList point_group_generators[33] = {
    /*  0 */ {0, {}},
    /*  1  1     */ {0, {}},
    /*  2 -1     */ {1, {1}},
    /*  3  2     */ {1, {3}},
    /*  4  m     */ {1, {4}},
    /*  5  2/m   */ {2, {3, 4}},
    /*  6  mm2   */ {2, {4, 5}},
    /*  7  222   */ {2, {3, 5}},
    /*  8  mmm   */ {3, {1, 4, 6}},
    /*  9  3     */ {1, {7}},
    /* 10 -3     */ {2, {1, 7}},
    /* 11  32    */ {2, {11, 7}},
    /* 12  3m    */ {2, {13, 7}},
    /* 13 -3m    */ {3, {1, 13, 7}},
    /* 14  4     */ {1, {8}},
    /* 15 -4     */ {1, {9}},
    /* 16  4/m   */ {2, {6, 8}},
    /* 17  422   */ {2, {3, 8}},
    /* 18  4mm   */ {2, {4, 8}},
    /* 19 -42m   */ {2, {3, 9}},
    /* 20  4/mmm */ {3, {3, 6, 8}},
    /* 21  6     */ {1, {10}},
    /* 22 -6     */ {2, {6, 7}},
    /* 23  6/m   */ {2, {6, 10}},
    /* 24  622   */ {2, {11, 10}},
    /* 25  6mm   */ {2, {13, 10}},
    /* 26 -6m2   */ {3, {13, 6, 7}},
    /* 27  6/mmm */ {3, {13, 6, 10}},
    /* 28  23    */ {3, {2, 3, 5}},
    /* 29  m-3   */ {4, {1, 2, 4, 6}},
    /* 30 -43m   */ {4, {2, 3, 5, 12}},
    /* 31  432   */ {4, {2, 3, 5, 11}},
    /* 32  m-3m  */ {5, {1, 2, 4, 6, 12}},
};

// Rows 9..13 on rhombohedral axes.
constexpr CodeList rhombohedral_generators[14] = {
    {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}},
    /*  9  3     */ {1, {2}},
    /* 10 -3     */ {2, {1, 2}},
    /* 11  32    */ {2, {2, 14}},
    /* 12  3m    */ {2, {2, 12}},
    /* 13 -3m    */ {3, {1, 2, 12}},
};

// Generator codes of a point group, rhombohedral rows included.
constexpr const CodeList& generators_of(int pg_index, bool rhombohedral) {
    return (rhombohedral && pg_index >= 9 && pg_index <= 13) ? rhombohedral_generators[pg_index]
                                                             : point_group_generators[pg_index];
}

// A plane (h k l) through the centre; the wedge is the half-space n.x <= 0.
struct Plane {
    int h, k, l;
};

// Sector planes by code 1..10, with the alternative-orientation variant.
struct SectorPlane {
    Plane plane;
    Plane alt;
};

constexpr SectorPlane sector_planes[11] = {
    /*  0 */ {{0, 0, 0}, {0, 0, 0}},
    /*  1 */ {{-1, 0, 0}, {-1, 0, 0}},
    /*  2 */ {{0, -1, 0}, {0, -1, 0}},
    /*  3 */ {{0, 0, -1}, {0, 0, -1}},
    /*  4 */ {{-1, 1, 0}, {-1, 0, 0}},
    /*  5 */ {{1, -2, 0}, {0, -1, 0}},
    /*  6 */ {{-2, 1, 0}, {-1, 1, 0}},
    /*  7 */ {{0, 1, -1}, {0, 1, -1}},
    /*  8 */ {{-1, 0, 1}, {-1, 0, 1}},
    /*  9 */ {{0, -1, -1}, {0, -1, -1}},
    /* 10 */ {{-1, -1, 0}, {0, -1, 0}},
};

// Sector-plane codes per point-group index.
constexpr CodeList point_group_sectors[33] = {
    /*  0 */ {0, {}},
    /*  1  1     */ {0, {}},
    /*  2 -1     */ {0, {}},
    /*  3  2     */ {0, {}},
    /*  4  m     */ {1, {2}},
    /*  5  2/m   */ {1, {2}},
    /*  6  mm2   */ {2, {1, 2}},
    /*  7  222   */ {0, {}},
    /*  8  mmm   */ {3, {1, 2, 3}},
    /*  9  3     */ {0, {}},
    /* 10 -3     */ {0, {}},
    /* 11  32    */ {0, {}},
    /* 12  3m    */ {2, {5, 6}},
    /* 13 -3m    */ {2, {5, 6}},
    /* 14  4     */ {0, {}},
    /* 15 -4     */ {0, {}},
    /* 16  4/m   */ {1, {3}},
    /* 17  422   */ {0, {}},
    /* 18  4mm   */ {2, {2, 4}},
    /* 19 -42m   */ {2, {10, 4}},
    /* 20  4/mmm */ {3, {2, 4, 3}},
    /* 21  6     */ {0, {}},
    /* 22 -6     */ {1, {3}},
    /* 23  6/m   */ {1, {3}},
    /* 24  622   */ {0, {}},
    /* 25  6mm   */ {2, {5, 4}},
    /* 26 -6m2   */ {3, {5, 6, 3}},
    /* 27  6/mmm */ {3, {4, 5, 3}},
    /* 28  23    */ {0, {}},
    /* 29  m-3   */ {3, {1, 2, 3}},
    /* 30 -43m   */ {3, {9, 7, 8}},
    /* 31  432   */ {0, {}},
    /* 32  m-3m  */ {3, {2, 8, 7}},
};

// One copy of the wedge corners: b, c, d build the face indices, e, f, g the coordinates.
// Index codes: +-1 h, +-2 k, +-3 l, +-4 h+k, +-11 h+2k+2l, +-12 h-k-l, +-13 l-2k-h, +-14 2h+k+l.
// Coordinate codes (s = sin 60): +-1 x, +-2 y, +-3 z, +-4 (-x/2 + s y), 5 (-s x - y/2),
// 6 (-x/2 - s y), 7 (s x - y/2), 8 (x/2 + s y).
struct CopyOp {
    int b, c, d, e, f, g;
};

struct CopyCode {
    int count;
    CopyOp op[3];
    int alt_count;  // alternative orientation: non-zero replaces the operations
    CopyOp alt[3];
};

// Wedge-copying codes 1..13.
constexpr CopyCode wedge_copy_codes[14] = {
    /*  0 */ {0, {}, 0, {}},
    /*  1 */ {1, {{-1, 2, 3, -1, 2, 3}}, 0, {}},
    /*  2 */ {1, {{1, -2, 3, 1, -2, 3}}, 0, {}},
    /*  3 */ {1, {{1, 2, -3, 1, 2, -3}}, 0, {}},
    /*  4 */ {1, {{4, -2, 3, 1, -2, 3}}, 1, {{2, 1, 3, 8, 7, 3}}},
    /*  5 */ {1, {{2, 1, 3, 2, 1, 3}}, 1, {{-1, 2, 3, -1, 2, 3}}},
    /*  6 */ {1, {{-2, -1, 3, -2, -1, 3}}, 1, {{1, -2, 3, 1, -2, 3}}},
    /*  7 */ {1, {{1, -3, -2, 1, -3, -2}}, 0, {}},
    /*  8 */ {2, {{2, -4, 3, 4, 5, 3}, {-4, 1, 3, 6, 7, 3}}, 2, {{1, -4, 3, -4, 5, 3}, {-4, 2, 3, -1, 2, 3}}},
    /*  9 */ {3, {{-2, 1, 3, -2, 1, 3}, {-1, -2, 3, -1, -2, 3}, {2, -1, 3, 2, -1, 3}}, 0, {}},
    /* 10 */ {1, {{1, -2, -3, 1, -2, -3}}, 0, {}},
    /* 11 */ {2, {{2, 3, 1, 2, 3, 1}, {3, 1, 2, 3, 1, 2}}, 0, {}},
    /* 12 */ {1, {{1, 3, 2, 1, 3, 2}}, 0, {}},
    /* 13 */ {1, {{2, 1, 3, 8, 7, 3}}, 0, {}},
};

// Wedge-copying codes per point group 1..32 (0 = none): first, second and third table.
constexpr int wedge_copy_first[33] = {0,
    0, 0, 0, 2, 2, 1, 0, 1, 0, 0, 0, 4, 4, 0, 0, 3, 0, 5, 5, 2, 0, 3, 3, 0, 4, 4, 4, 0, 1, 12, 0, 12};
constexpr int wedge_copy_second[33] = {0,
    0, 0, 0, 0, 0, 2, 0, 2, 0, 0, 0, 8, 8, 0, 0, 0, 0, 9, 6, 9, 0, 0, 0, 0, 13, 8, 13, 0, 2, 11, 0, 11};
constexpr int wedge_copy_third[33] = {0,
    0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 8, 3, 8, 0, 3, 6, 0, 1};
// Fourth table, point groups 27..32 only.
constexpr int wedge_copy_fourth[6] = {3, 0, 0, 10, 0, 2};

// Wedge copies of rhombohedral crystals (3m, -3m): the mirror exchanging k and l, then the two
// threefold rotations about z.
constexpr CopyOp rhombohedral_copies[3] = {
    {1, 3, 2, 1, -2, 3}, {2, 3, 1, 4, 5, 3}, {3, 1, 2, 6, 7, 3}};

// A seed of the drawn symmetry elements: lattice direction [u v w] and kind
// (2, 3, 4, 6 rotation axes; -2 mirror normal; -3, -4, -6 rotoinversion axes).
struct Seed {
    double u, v, w;
    int kind;
};

struct SeedList {
    int count;
    Seed seed[6];
};

constexpr double third = static_cast<double>(0.33333f);
constexpr double two_thirds = static_cast<double>(0.66666f);

// Seeds per point-group index: standard orientation.
constexpr SeedList element_seeds[33] = {
    /*  0 */ {0, {}},
    /*  1  1     */ {0, {}},
    /*  2 -1     */ {0, {}},
    /*  3  2     */ {1, {{0, 1, 0, 2}}},
    /*  4  m     */ {1, {{0, 1, 0, -2}}},
    /*  5  2/m   */ {2, {{0, 1, 0, 2}, {0, 1, 0, -2}}},
    /*  6  mm2   */ {3, {{1, 0, 0, -2}, {0, 1, 0, -2}, {0, 0, 1, 2}}},
    /*  7  222   */ {3, {{1, 0, 0, 2}, {0, 1, 0, 2}, {0, 0, 1, 2}}},
    /*  8  mmm   */ {6, {{1, 0, 0, -2}, {0, 1, 0, -2}, {0, 0, 1, -2}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 0, 1, 2}}},
    /*  9  3     */ {1, {{0, 0, 1, 3}}},
    /* 10 -3     */ {1, {{0, 0, 1, -3}}},
    /* 11  32    */ {2, {{0, 0, 1, 3}, {1, 0, 0, 2}}},
    /* 12  3m    */ {2, {{0, 0, 1, 3}, {1, 0, 0, -2}}},
    /* 13 -3m    */ {3, {{0, 0, 1, -3}, {1, 0, 0, -2}, {1, 0, 0, 2}}},
    /* 14  4     */ {1, {{0, 0, 1, 4}}},
    /* 15 -4     */ {1, {{0, 0, 1, -4}}},
    /* 16  4/m   */ {2, {{0, 0, 1, 4}, {0, 0, 1, -2}}},
    /* 17  422   */ {3, {{0, 0, 1, 4}, {1, 0, 0, 2}, {0.5, 0.5, 0, 2}}},
    /* 18  4mm   */ {3, {{0, 0, 1, 4}, {1, 0, 0, -2}, {0.5, 0.5, 0, -2}}},
    /* 19 -42m   */ {3, {{0, 0, 1, -4}, {1, 0, 0, 2}, {0.5, 0.5, 0, -2}}},
    /* 20  4/mmm */ {6, {{0, 0, 1, 4}, {0, 0, 1, -2}, {1, 0, 0, -2}, {0.5, 0.5, 0, -2}, {1, 0, 0, 2}, {0.5, 0.5, 0, 2}}},
    /* 21  6     */ {1, {{0, 0, 1, 6}}},
    /* 22 -6     */ {2, {{0, 0, 1, -6}, {0, 0, 1, -2}}},
    /* 23  6/m   */ {2, {{0, 0, 1, 6}, {0, 0, 1, -2}}},
    /* 24  622   */ {3, {{0, 0, 1, 6}, {1, 0, 0, 2}, {two_thirds, third, 0, 2}}},
    /* 25  6mm   */ {3, {{0, 0, 1, 6}, {1, 0, 0, -2}, {two_thirds, third, 0, -2}}},
    /* 26 -6m2   */ {4, {{0, 0, 1, -6}, {0, 0, 1, -2}, {1, 0, 0, -2}, {two_thirds, third, 0, 2}}},
    /* 27  6/mmm */ {6, {{0, 0, 1, 6}, {0, 0, 1, -2}, {1, 0, 0, -2}, {two_thirds, third, 0, -2}, {1, 0, 0, 2}, {two_thirds, third, 0, 2}}},
    /* 28  23    */ {2, {{third, third, third, 3}, {1, 0, 0, 2}}},
    /* 29  m-3   */ {3, {{third, third, third, -3}, {1, 0, 0, 2}, {1, 0, 0, -2}}},
    /* 30 -43m   */ {3, {{third, third, third, 3}, {1, 0, 0, -4}, {0.5, 0.5, 0, -2}}},
    /* 31  432   */ {3, {{third, third, third, 3}, {1, 0, 0, 4}, {0.5, 0.5, 0, 2}}},
    /* 32  m-3m  */ {5, {{third, third, third, 3}, {1, 0, 0, 4}, {1, 0, 0, -2}, {0.5, 0.5, 0, -2}, {0.5, 0.5, 0, 2}}},
};

// Seeds of the alternative orientations (312, 31m, -31m, -4m2, -62m); other rows unused.
constexpr SeedList element_seeds_alt[27] = {
    {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}},
    /* 11 312    */ {2, {{0, 0, 1, 3}, {1, -1, 0, 2}}},
    /* 12 31m    */ {2, {{0, 0, 1, 3}, {1, -1, 0, -2}}},
    /* 13 -31m   */ {3, {{0, 0, 1, -3}, {1, -1, 0, -2}, {1, -1, 0, 2}}},
    {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}},
    /* 19 -4m2   */ {3, {{0, 0, 1, -4}, {0.5, 0.5, 0, 2}, {1, 0, 0, -2}}},
    {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}},
    /* 26 -62m   */ {4, {{0, 0, 1, -6}, {0, 0, 1, -2}, {two_thirds, third, 0, -2}, {1, 0, 0, 2}}},
};

// Seeds on rhombohedral axes (rows 9..13), standard and alternative orientation.
constexpr SeedList element_seeds_rhombohedral[14] = {
    {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}},
    /*  9  3     */ {1, {{1, 1, 1, 3}}},
    /* 10 -3     */ {1, {{1, 1, 1, -3}}},
    /* 11  32    */ {2, {{1, 1, 1, 3}, {1, -1, 0, 2}}},
    /* 12  3m    */ {2, {{1, 1, 1, 3}, {1, -1, 0, -2}}},
    /* 13 -3m    */ {3, {{1, 1, 1, -3}, {1, -1, 0, -2}, {1, -1, 0, 2}}},
};
constexpr SeedList element_seeds_rhombohedral_alt13 = {3, {{1, 1, 1, -3}, {1, 0, 0, -2}, {1, 0, 0, 2}}};

// Centrosymmetric point groups (-1, 2/m, mmm, -3, -3m, 4/m, 4/mmm, 6/m, 6/mmm, m-3, m-3m).
constexpr bool centrosymmetric[33] = {false,
    false, true, false, false, true, false, false, true, false, true, false, false, true, false, false,
    true, false, false, false, true, false, false, true, false, false, false, true, false, true, false, false,
    true};

}  // namespace symtab
