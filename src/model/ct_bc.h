// The crystal model block: one global record of fixed-capacity, 1-based parallel arrays holding
// the input forms, the calculated faces, corners and edges, and the display state of the crystal.
//
// Plain data only, so the block can be copied as a snapshot. Arrays written [1..N] have N+1
// elements and are indexed 1..N directly (element 0 unused); [0..n] has n+1. 3x3 matrices are
// double [4][4], element [row][column], 1-based. Colours are red | green << 8 | blue << 16.
// Toolkit objects that belong with the block live in ct_bc_gui (src/drawing/bc_gui.h).
#pragma once

#include "capacities.h"
#include "ct_bc_sizes.h"
#include "records.h"

// A point as kept in the settings (same member names as the toolkit's point).
struct bc_point {
    int x;
    int y;
};

// A rectangle as drawn by the panels (same member names as the toolkit's rectangle).
struct bc_rect {
    int x;
    int y;
    int width;
    int height;
};

// Values of xtl_system, the crystal system of a crystal's axes.
constexpr int system_triclinic = 1;
constexpr int system_monoclinic = 2;
constexpr int system_orthorhombic = 3;
constexpr int system_trigonal = 4;           // rhombohedral axes when xtl_rhombo is set
constexpr int system_tetragonal = 5;
constexpr int system_hexagonal = 6;
constexpr int system_cubic = 7;
constexpr int system_cartesian = 8;          // forms given as Cartesian normals, no cell

// Values of display_mode.
constexpr int display_mode_standard = 0;
constexpr int display_mode_stereonet = 1;
constexpr int display_mode_section = 2;      // sections and growth zoning

// Values of twin_state and epitaxy_state.
constexpr int step_off = 0;
constexpr int step_requested = 1;
constexpr int step_calculated = 2;

// Values of calc_state.
constexpr int calc_state_none = 0;
constexpr int calc_state_crystal = 1;        // the single crystal is calculated
constexpr int calc_state_combined = 2;       // twins and epitaxy are calculated too

// Values of fills_state.
constexpr int fills_none = 0;
constexpr int fills_read = 1;                // read from a file, still to be applied
constexpr int fills_applied = 2;

// Values of zone_type: the growth function of the zoning.
constexpr int zone_type_linear = 0;
constexpr int zone_type_exponential = 1;
constexpr int zone_type_discontinuous = 2;

// Values of view_kind.
constexpr int view_kind_single = 0;
constexpr int view_kind_stereonet = 1;
constexpr int view_kind_stereo_pair = 2;
constexpr int view_kind_section = 3;
constexpr int view_kind_anaglyph = 4;
constexpr int view_kind_3d = 5;
constexpr int view_kind_3d_stereo = 6;

// Values of twin_kind.
constexpr int twin_kind_contact = 0;
constexpr int twin_kind_penetration = 1;         // interpenetration without intercrystal edges
constexpr int twin_kind_penetration_edges = 2;   // interpenetration with intercrystal edges

// Values of twin_type.
constexpr int twin_type_reflection = 1;      // reflection on (hkl)
constexpr int twin_type_rotation = 2;        // rotation about [uvw]

// Values of cplane_type.
constexpr int cplane_type_indexed = 1;
constexpr int cplane_type_rhombic = 2;       // rhombic section

// Values of epi_contact_type.
constexpr int epi_contact_unset = 0;         // not chosen yet
constexpr int epi_contact = 1;
constexpr int epi_interpenetration = 2;

// Values of back_edge_style.
constexpr int back_edges_none = 0;
constexpr int back_edges_dashed = 1;
constexpr int back_edges_solid = 2;

// Values of labels_mode.
constexpr int labels_none = 0;
constexpr int labels_indices = 1;
constexpr int labels_letters = 2;

// Values of fill_kind.
constexpr int fill_kind_face = 0;
constexpr int fill_kind_form = 1;

// Values of section_type.
constexpr int section_type_single = 0;       // one section outline
constexpr int section_type_zones = 1;        // growth zones

// Values of sym_axis_setting: the orientation of the point group's symmetry.
constexpr int sym_axis_standard = 0;
constexpr int sym_axis_alternative = 1;      // the group's alternative setting

// Values of section_edge_kind: the faces a section edge has in common.
constexpr int section_edge_one_face = 1;
constexpr int section_edge_two_faces = 2;

// Values of sym_sign_mode.
constexpr int sign_mode_both = 0;            // + and - (centrosymmetric)
constexpr int sign_mode_plus = 1;            // + only

// Values of monoclinic_setting: the unique axis.
constexpr int monoclinic_unique_b = 0;
constexpr int monoclinic_unique_a = 1;
constexpr int monoclinic_unique_c = 2;

// Values of align_kind.
constexpr int align_on_face = 0;             // face (hkl)
constexpr int align_on_vector = 1;           // vector [uvw]

// Values of contin_axis.
constexpr int contin_axis_x = 0;
constexpr int contin_axis_y = 1;
constexpr int contin_axis_z = 2;

// Values of palette_select.
constexpr int palette_main = 0;
constexpr int palette_conversion = 1;        // colour-number conversion

// Values of spgp_option_b: the growth function of the Donnay-Harker weights.
constexpr int growth_law_inverse = 0;        // 1/d (any value but the two below)
constexpr int growth_law_exp = 1;            // exp(-kd)
constexpr int growth_law_d_exp = 2;          // d exp(-kd)

// The symel_kind of a mirror plane; other kinds are the orders of rotation (negative:
// rotoinversion) axes.
constexpr int symel_kind_mirror = -2;

// Values of sym3d_show_planes.
constexpr int mirror_planes_discs = 0;
constexpr int mirror_planes_squares = 1;

// The crystal model: what the calculation computes and the data file stores (cell, symmetry,
// forms, twins, epitaxy, faces, corners, edges, sections, zones, striations), with the scratch
// words of the calculation. The drawing reads it and never writes it.
struct crystal_model {
    // ---- Flags, scratch indices and counts (state words: 0 off, 1 requested, 2 computed) ----
    int cur_crystal;      // crystal being edited or calculated (1 = main crystal); per-crystal index
    int epitaxy_state;    // step_* above
    int pg_index;         // point group 1..32 of the current crystal (alternative settings folded)
    int twin_kind;        // 0 contact twins, 2 interpenetration with intercrystal edges, 1 without
    int list_detail;      // results listing includes per-face/corner/edge details
    int twin_state;       // step_* above
    int work_44;          // shared scratch index of the face-generation routines
    int work_48;          // shared scratch index (edges, composition planes, twins, epitaxy)
    int work_56;          // shared scratch index (edges, composition planes, twins, epitaxy)
    int work_60;          // running corner counter checked by twin2; corner count copy of prout
    int ncpface;          // number of composition-plane faces in cpface
    int ncorner;          // number of corners of all crystals
    int ncplane;          // number of composition planes (at most max_twins)
    int ncrystal;         // number of crystals (main + guests; twin2 adds the twin individuals)
    int nedge;            // number of edges of all crystals
    int nform;            // number of input forms of all crystals
    int work_92;          // scratch index of the symmetry expansion routines
    int nsecface;         // sector planes at the head of face_list
    int nface;            // number of faces of all crystals
    int nface_list;       // number of entries in face_list
    int ntwin;            // number of twin operators (at most max_twins)

    // ---- Capacities (set at start, never changed) ----
    int max_corner_faces;  // faces meeting at one corner (24)
    int max_corners;       // corners (800)
    int max_crystals;      // crystals (20)
    int max_edges;         // edges (1600)
    int max_faces;         // faces (700)
    int max_forms;         // input forms (200)
    int max_isect;         // line intersections per edge in hidden-line removal (50)
    int max_twins;         // twin operators, also composition planes (20)
    int max_fills;         // face/form fills (50)

    // ---- View, cell and scratch values ----
    int have_orient_mat;              // orient_mat holds an orientation read from the data file
    double cell_work[5 + 1];          // [1..5] trigonometric work values of the cell computation
    double ovl_tol;                   // tolerance 0.001 of the section overlap test
    double ovl_eps;                   // tolerance 5e-9 of the section overlap test
    double orient_mat[3 + 1][3 + 1];  // [1..3][1..3] orientation matrix of the last initial orientation
    double xtl_axes_view[9][cap_crystals + 1];  // [0..8][1..20] axes matrix per crystal; never filled

    // ---- Input forms (crystal k owns xtl_form_first[k]..xtl_form_last[k]) ----
    int form_hkl[cap_forms + 1][3 + 1];            // [1..200][1..3] Miller indices h, k, l
    char form_letter[cap_forms + 1][form_letter_len];  // [1..200] label letter of the form
    double form_q[cap_forms + 1][3 + 1];           // [1..200][1..3] real indices (Cartesian mode)
    double form_dist[cap_forms + 1];               // [1..200] central distance of the form

    // ---- Faces and per-form growth data (faces above nfaces_real are imaginary) ----
    int face_hkl[cap_faces + 1][3 + 1];       // [1..700][1..3] indices h, k, l of face f
    double face_q[cap_faces + 1][3 + 1];      // [1..700][1..3] real indices of face f (Cartesian mode)
    double face_nx[cap_faces + 1];            // [1..700] x of the unit outward normal (turns with crystal)
    double face_ny[cap_faces + 1];            // [1..700] y of the unit outward normal
    double face_nz[cap_faces + 1];            // [1..700] z of the unit outward normal
    double face_centre[cap_faces + 1][4 + 1]; // [1..700][1..4] label anchor x, y, z and point count
    int rep_list[cap_corner_faces + 1];       // [1..24] scratch of the repeated-face search
    double form_dist_saved[cap_forms + 1];    // [1..200] form distances kept while zones rescale them
    double growth_data[cap_growth_arrays][cap_forms + 1];  // [0..39][1..200] growth-rate parameters
    int face_xtl[cap_faces + 1];              // [1..700] crystal of face f
    int face_form[cap_faces + 1];             // [1..700] input form of face f
    double face_dist[cap_faces + 1];          // [1..700] central distance of face f
    int face_list[cap_faces + 1];             // [1..700] faces intersected for corners; sectors first

    // ---- Edges ----
    int edge_c1[cap_edges + 1];  // [1..1600] first corner of edge e
    int edge_c2[cap_edges + 1];  // [1..1600] second corner of edge e
    int edge_f1[cap_edges + 1];  // [1..1600] first face of edge e
    int edge_f2[cap_edges + 1];  // [1..1600] second face of edge e

    // ---- Per-form drawing attributes and results ----
    int form_color[cap_forms + 1];       // [1..200] colour of the form for zoning and fills
    int form_pattern[cap_forms + 1];     // [1..200] black-and-white pattern 0 white..15 black
    int form_pen[cap_forms + 1];         // [1..200] pen-plotter pen number
    int form_first_face[cap_forms + 1];  // [1..200] first face generated from the form
    int form_present[cap_forms + 1];     // [1..200] form present on the calculated crystal
    int growth_nint[cap_forms + 1];      // [1..200] growth intervals (0..16) of the intervals model

    // ---- Corners (coordinates turn with the crystal) ----
    int corner_nface[cap_corners + 1];                         // [1..800] faces meeting at corner c
    int corner_face[cap_corner_faces + 1][cap_corners + 1];    // [1..24][1..800] k-th face of corner c
    double corner_x[cap_corners + 1];                          // [1..800] x of corner c
    double corner_y[cap_corners + 1];                          // [1..800] y of corner c
    double corner_z[cap_corners + 1];                          // [1..800] z of corner c

    // ---- Twins and composition planes ----
    double twin_axis[3 + 1][cap_twins + 1];   // [1..3][1..20] Cartesian axis or plane normal of twin i
    double twin_angle[cap_twins + 1];         // [1..20] rotation angle of twin i, degrees
    double twin_scale[cap_twins + 1];         // [1..20] size factor of twin individual i
    int twin_parent[cap_twins + 1];           // [1..20] parent twin of twin i (0 = main crystal)
    int twin_type[cap_twins + 1];             // [1..20] 1 reflection on (hkl), 2 rotation about [uvw]
    int twin_hkl[3 + 1][cap_twins + 1];       // [1..3][1..20] hkl of the twin plane or uvw of the axis
    int cplane_hkl[3 + 1][cap_twins + 1];     // [1..3][1..20] indices of composition plane i
    int cplane_type[cap_twins + 1];           // [1..20] 1 indexed plane, 2 rhombic section
    double twin_q[3 + 1][cap_twins + 1];      // [1..3][1..20] real indices of twin i (Cartesian mode)
    double cplane_q[3 + 1][cap_twins + 1];    // [1..3][1..20] real indices of composition plane i

    // ---- Per-crystal ranges ----
    int xtl_form_first[cap_crystals + 1];    // [1..20] first input form of crystal k
    int xtl_form_last[cap_crystals + 1];     // [1..20] last input form of crystal k
    int xtl_face_first[cap_crystals + 1];    // [1..20] first face of crystal k
    int xtl_face_last[cap_crystals + 1];     // [1..20] last face of crystal k
    int xtl_corner_first[cap_crystals + 1];  // [1..20] first corner of crystal k
    int xtl_corner_last[cap_crystals + 1];   // [1..20] last corner of crystal k
    int xtl_edge_first[cap_crystals + 1];    // [1..20] first edge of crystal k
    int xtl_edge_last[cap_crystals + 1];     // [1..20] last edge of crystal k

    // ---- Epitaxy relation, crystal axes and cell ----
    int epi_hkl[3 + 1][4][cap_crystals + 1];       // [1..3][0..3][1..20] component, kind (host face,
                                                   // guest face, host vector, guest vector), crystal
    double epi_align[3 + 1][4][cap_crystals + 1];  // [1..3][0..3][1..20] Cartesian unit directions
    double epi_q[3 + 1][4][cap_crystals + 1];      // [1..3][0..3][1..20] real relation (Cartesian mode)
    double xtl_axes[9][cap_crystals + 1];          // [0..8][1..20] axes A, B, C (3 x axis + component)
    double xtl_recip[9][cap_crystals + 1];         // [0..8][1..20] reciprocal axes, laid out as xtl_axes
    double epi_dist[cap_crystals + 1];             // [1..20] contact-plane or centre-centre distance
    int cpface[cap_cpfaces + 1];                   // [1..50] composition-plane faces (count ncpface)
    double cell_a[cap_crystals + 1];               // [1..20] cell edge a, angstrom
    double cell_b[cap_crystals + 1];               // [1..20] cell edge b
    double cell_c[cap_crystals + 1];               // [1..20] cell edge c
    double cell_alpha[cap_crystals + 1];           // [1..20] cell angle alpha, degrees
    double cell_beta[cap_crystals + 1];            // [1..20] cell angle beta
    double cell_gamma[cap_crystals + 1];           // [1..20] cell angle gamma
    int xtl_rhombo[cap_crystals + 1];              // [1..20] trigonal crystal on rhombohedral axes
    int xtl_system[cap_crystals + 1];              // [1..20] crystal system, system_* above

    // ---- Face and form fills ----
    int nfill;                           // number of fills (at most max_fills)
    int fill_kind[cap_fills + 1];        // [1..50] fill_kind_* above
    int fill_color[cap_fills + 1];       // [1..50] colour of fill i
    int fill_pattern[cap_fills + 1];     // [1..50] black-and-white pattern 0..15
    int fill_hkl[3 + 1][cap_fills + 1];  // [1..3][1..50] indices of the face or form
    int fill_xtl[cap_fills + 1];         // [1..50] crystal of fill i
    double fill_q[3 + 1][cap_fills + 1]; // [1..3][1..50] real indices (Cartesian mode)
    int fill_num[cap_fills + 1];         // [1..50] face or form the fill resolved to (0 = none)

    // ---- Cartesian symmetry and twin scaling ----
    int symmat_count[cap_sym_crystals + 1];  // [1..5] Cartesian symmetry matrices of crystal k
    double symmat[9][cap_sym_matrices + 1][cap_sym_crystals + 1];  // [0..8][1..62][1..5] row + 3 x column
    double twin_scale_step;                  // interpenetration scale step of twin individuals

    // ---- Line pens and patterns, states ----
    int twin_scaling_on;            // twin scaling switch
    int calc_state;                 // calc_state_* above
    int cartesian_mode;             // non-zero = Cartesian mode (real indices, symmetry matrices)
    int fills_state;                // fills_* above
    int ncorners_crystals;          // corners before the intercrystal corners
    int nedges_crystals;            // edges before the intercrystal edges
    int list_edge_angles;           // results listing includes angles between edges in faces
    int ngrowth_terms;              // growth term pairs kept per form in growth_data

    // ---- Data-file version and epitaxial crystals ----
    double header_version;                       // data-file header number
    int epi_contact_type[cap_crystals + 1];      // [1..20] 1 contact, 2 interpenetration
    double epi_translation_par[cap_crystals + 1];   // [1..20] translation parallel to the contact plane
    double epi_translation_perp[cap_crystals + 1];  // [1..20] translation perpendicular to it
    int epi_flag_a[cap_crystals + 1];            // [1..20] translations present for guest k
    double epi_genep_work[cap_crystals + 1];     // [1..20] genep work (matched host face distance)
    int point_group[cap_crystals + 1];           // [1..20] point-group code (alternative setting +100)

    // ---- Sections and growth zones ----
    int section_corner_count_prev;  // corner count of the previous section set
    int nsection_corners;           // corners of the section outline (0 = none)
    int nsection_edges;             // section edges
    double section_x[section_coord_values + 1];  // [1..196] first coordinate, corner c at 2c-1
    double section_y[section_coord_values + 1];  // [1..196] second coordinate, corner c at 2c-1
    int section_edge_corners[cap_section_corners + 1][2 + 1];  // [1..98][1..2] faces through corner
                                                               // c of set s (1 current, 2 previous)
    int section_edge_faces[cap_section_corners + 1][2 + 1][cap_corner_faces + 1];  // [1..98][1..2]
                                                               // [1..24] k-th face of corner c, set s
    int section_edge_extra[cap_section_corners + 1][2 + 1];    // [1..98][1..2] hidden flag of corner c
    int section_edge_kind[cap_section_edges + 1];  // [1..200] common faces (1 or 2) of edge e
    int section_edge_c1[cap_section_edges + 1];    // [1..200] first corner of edge e
    int section_edge_c2[cap_section_edges + 1];    // [1..200] second corner of edge e
    double section_height;           // section height (x coordinate)
    int section_limit_a;             // section capacity constant 198
    int section_limit_b;             // section capacity constant 200
    double zone_total_time;          // growth zones total time
    double zone_interval;            // growth zones time interval
    int section_keep;                // section option of the section dialog
    int zone_type;                   // zone_type_* above
    int zone_epitaxy_times;          // epitaxial crystals use start and end times
    int nzones;                      // number of growth zones
    int zone_list[cap_section_edges + 1][3 + 1];  // [1..200][1..3] common faces [1], [2] and hidden
                                                  // flag [3] of section edge e
    double epi_start_time[cap_crystals + 1];  // [1..20] growth start time of crystal k
    double epi_end_time[cap_crystals + 1];    // [1..20] growth end time of crystal k
    int epi_growing[cap_crystals + 1];        // [1..20] 1 = crystal k absent at the current zone time
    int section_type;                // 0 single section outline, 1 growth zones
    int section_scaling;             // 0 section only, 1 all corners
    int section_added_corners;       // section corners appended to the corner list
    int section_added_edges;         // section edges appended to the edge list

    // ---- Window records, symbols and titles ----
    int keep_orientation;         // keep the orientation through the next calculation
    char point_group_symbol[cap_crystals + 1][pg_symbol_len];  // [1..20] point-group symbol ("m3m")
    char spgp_schoenflies[pg_symbol_len];         // symbol copied from an import; unused
    char spgp_pg_symbol[pg_symbol_len];           // second symbol copied from an import; unused
    char symmetry_file[cap_crystals + 1][path_len];  // [1..20] Cartesian symmetry-matrix file name
    char hkl_letter_codes[hkl_code_count + 1][hkl_code_len];  // [1..11] index-pattern codes "HKL " ...

    // ---- Fonts, titles and palettes ----
    char crystal_title[cap_crystals + 1][title_len];  // [1..20] title of crystal k

    // ---- Display and rotation settings ----
    int sym_sign_mode[cap_crystals + 1];  // [1..20] sign mode, sign_mode_* above
    int import_flag;                    // written by the symmetry dialog and initimport; unused
    int cell_option;                    // kept in the settings; unused
    int monoclinic_setting;             // monoclinic setting used when setting cell angles
    int list_selection;                 // selected row of the current list dialog
    int calc_done_flag;                 // set by every path that calculates the model
    int file_saved_marker;              // set after the data file is saved
    int list_details;                   // copy of the listing-detail choice kept in the settings

    // ---- Striations ----
    int striation_face_hkl[cap_striations + 1][3 + 1];  // [1..20][1..3] striated face h k l
    int striation_dir_hkl[cap_striations + 1][3 + 1];   // [1..20][1..3] face giving the direction
    int nstriations;                                    // number of striations
    int striation_crystal[cap_striations + 1];          // [1..20] crystal (0 = all twin crystals)
    int nedges_single;                                  // edges of the single crystal before twin2

    // ---- Calculation options, 3D and VRML switches ----
    int no_dup_suppression;          // 1 keeps duplicate faces in symsub
    int max_striations;              // capacity of the striation table (20)
    double striation_spacing[cap_striations + 1];  // [1..20] striation line spacing

    // ---- Donnay-Harker record ----
    int spgp_number_value;           // space-group number 1..230
    int spgp_selector;               // older conventions selector of the symbol lookup
    int spgp_option_a;               // symbol kind: 0 Hermann-Mauguin, 1 Hall, 2 number
    int spgp_option_b;               // growth function: 1 exp(-kd), 2 d exp(-kd), else 1/d
    int spgp_max_forms;              // maximum number of forms
    int spgp_widths[3 + 1];          // [1..3] index limits h, k, l
    char spgp_number[spgp_text_len]; // space-group number text
    char spgp_hm[spgp_text_len];     // Hermann-Mauguin symbol
    char spgp_hall[spgp_text_len];   // Hall symbol
    double spgp_k;                   // constant k of the weights

    // ---- Symmetry elements ----
    double symaxis_dir[cap_sym_elements + 1][3 + 1];   // [1..120][1..3] seed direction of element i
    double symaxis_work[cap_sym_elements + 1][3 + 1];  // [1..120][1..3] symmetry-element work values
    double symel_vectors[3 + 1][cap_sym_elements + 1][3 + 1];  // [1..3][1..120][1..3] block, element, x y z
    int nsym_elements;                                 // entries of the seed list
    int nsym_vectors;                                  // elements of the display list
    int sym_element_kind[cap_sym_elements + 1];        // [1..120] kind of seed i
    int symel_kind[cap_sym_elements + 1];              // [1..120] kind of display element i (see above)

    // ---- 3D materials and symmetry display ----
    double calc_extent;              // largest corner distance from the origin
    int open_form;                   // forms do not close the crystal
    int nfaces_real;                 // real faces; faces above are imaginary
    double calc_extent2;             // calc_extent divided by the longest cell edge

    // ---- Import state ----
    char symop_text[cap_symops + 1][symop_text_len];  // [1..192] imported operator triplets
    char import_lattice_letter;      // centring letter of the imported structure
    int symop_count;                 // operator lines in symop_text
    int import_format_count;         // entries in import_format_names
    int import_lattice_code;         // centring number 1..7 (Hall parser 1..9)
    int orient_setting;              // orientation setting of the point group
    int import_read_defaults;        // read default display parameters on import
    int import_option;               // import option
    int sym_axis_setting;            // symmetry orientation setting
    char import_format_names[cap_import_tags + 1][import_tag_len];  // [1..100] SHELX record tags
};

// The drawing state: display settings (pens, colours, patterns, labels, 3D and view options)
// and the drawing's own scratch (passes, plotter state, intersection lists, work words).
struct drawing_state {
    // ---- Flags, scratch indices and counts (state words: 0 off, 1 requested, 2 computed) ----
    int show_axes;        // crystal axes shown (0/1)
    int back_edge_style;  // back (hidden) edges: back_edges_* above
    int work_20;          // shared loop index of calculation and plotting; no meaning between calls
    int work_36;          // shared scratch index (edges, sections, pen plotting)
    int hl_flag;          // hidden-line scratch flag: segment lies behind a face
    int work_52;          // shared scratch index (form loops, edges, striations, picking)
    int work_88;          // scratch counter (face loops; line intersections in srtedg)
    int work_96;          // scratch flag of sseg and tstedg
    int work_100;         // twin hidden-line scratch; finoutr stores twin_kind (3 for 0) here

    // ---- View, cell and scratch values ----
    double draw_scale;                // drawing units per central-distance unit
    double net_work[4 + 1];           // [1..4] stereonet work values ([3] pen plot, [4] net size)
    double plot_ycentre;              // vertical reference of the drawing area
    double rot_step;                  // on-screen rotation increment, degrees
    double sin60;                     // sin 60 degrees
    double line_width_screen;         // edge line width on screen, cm
    double line_width_out;            // edge line width for printed/plotted output
    double clino_mat[3 + 1][3 + 1];   // [1..3][1..3] clinographic viewing matrix
    double rot0[3 + 1];               // [1..3] rotation scratch vector
    double vtmp[3 + 1][3 + 1];        // [1..3][1..3] three scratch 3-vectors a, b, c
    int inface_work[4 + 1];           // [1..4] scratch of the point-in-face test
    double draw_unit;                 // drawing unit factor 1.0

    // ---- Hidden-line intersections of the edge being drawn ----
    int isect_kind[cap_isect + 1];           // [1..50] class 0, 1, 2 of each intersection point
    int isect_next[cap_isect + 1];           // [1..50] sort order/link (element 1 = head)
    double isect_val[4 + 1][cap_isect + 1];  // [1..4][1..50] parameter along the edge and x, y, z

    // ---- Line pens and patterns, states ----
    int pen_edges_front;            // pen of front edges
    int pen_edges_back;             // pen of back edges
    int pen_axes;                   // pen of the crystal axes
    int fill_pen_current;           // pen/lightness of the fill being drawn (scratch)
    int pen_stnet_outline;          // pen of the stereonet outline
    int pen_stnet_upper;            // pen of stereonet symbols, upper hemisphere
    int pen_stnet_lower;            // pen of stereonet symbols, lower hemisphere
    int shading_on;                 // face shading on
    int shading_hide_edges;         // 1 = no crystal edges over shaded faces
    int edges_in_faces;             // "Edges in faces" preference
    int zone_one_face_edge_colors;  // one-face edge colours in zones: 0 default, 1 form
    int penplot_pen_count;          // pens in use by the pen sorting
    int penplot_pen_list[2 * cap_pen_list + 1];  // [1..128] pen sorting lists, second after the first
    int zone_markers_on;            // marker zones on
    int zone_marker_interval;       // every n-th zone is a marker zone
    int zone_marker_color;          // colour of marker zones
    int zone_marker_pattern;        // black-and-white pattern of marker zones
    int zone_marker_pen;            // pen of marker zones

    // ---- 2D plot scratch ----
    double stnet_scale;             // stereonet drawing radius/scale
    double stereo_pair_offset;      // horizontal offset of the current stereo view
    double stnet_center;            // stereonet radius on hard copy
    int pattern_edges_back;         // pattern of back edges
    int pattern_edges_front;        // pattern of front edges
    int pattern_axes;               // pattern of the crystal axes
    int pattern_striations;         // pattern of striations
    int pen_striations;             // pen of striations
    int pattern_stnet_lower;        // pattern of stereonet symbols, lower hemisphere
    int pattern_stnet_upper;        // pattern of stereonet symbols, upper hemisphere
    int pattern_stnet_outline;      // pattern of the stereonet outline
    double plot_origin_x;           // 2D plot origin of the current view
    double stonof_save[2 + 1];      // [1..2] displacements kept while the stereonet is shown
    double grid_interval;           // scale-grid interval, central-distance units
    double circle_segments_angle;   // circle polygon step in radians
    double plot_scale;              // scale factor of the current drawing
    double penplot_clip[4 + 1];     // [1..4] pen-plotter clip window
    double cur_line_width;          // width of the line being drawn, device units

    // ---- Sections and growth zones ----
    double zone_work[3 + 1][3 + 1];  // [1..3][1..3] view rotation kept by the zone drawing
    int zone_current;                // zone being drawn
    int zone_sector_boundaries;      // draw sector boundaries
    int zone_color_one_face;         // colour of one-face section edges
    int zone_color_b;                // colour of two-face section edges
    int zone_color_c;                // colour of sector boundaries
    int section_patterns[3 + 1];     // [1..3] patterns: one-face, two-face, sector boundaries
    int section_pens[3 + 1];         // [1..3] pens: one-face, two-face, sector boundaries
    int zone_color_a;                // section/zone line colour
    int section_patterns2;           // pattern of a further section line kind
    int section_pen2;                // pen of that section line kind

    // ---- Output, display and hidden-line state ----
    int plotdraw_flag;               // flag set by plotdraw
    int penplot_option;              // pen-plotter/output option
    int startup_bw;                  // screen start-up 0 colour, 1 black-and-white
    int palette_select;              // palette edited: 0 main, 1 colour-number conversion
    int stereo_rotation_done;        // second picture of a stereo pair being turned
    double output_scale;             // largest corner distance from the origin (exports)
    double shading_darkest;          // darkest shade 0..1
    int penplot_speed_option;        // pen-plotter option
    double penplot_circle[2 + 1];    // [1..2] pen-plotter circle and segment values
    int penplot_circle_on;           // pen-plotter circle option
    int view_kind;                   // view_kind_* above
    int zone_drawing_active;         // set while an output driver draws
    int stnet_symbols;               // intercrystal edges of the epitaxial aggregate
    int penplot_state;               // pen-plotter output state
    int hidden_lines_removed;        // remove hidden lines
    double axes_scale;               // crystal-axes scale factor
    double stnet_radius_screen;      // stereonet symbol radius on screen, inches
    double stnet_radius_dotmatrix;   // stereonet symbol radius for dot-matrix output, inches
    double stnet_radius_penplot;     // stereonet symbol radius for the pen plotter, inches
    double shading_darkness_angle;   // shading darkness angle, degrees
    double fill_work[2 + 1];         // [1..2] fill scratch

    // ---- Per-face drawing work ----
    int face_visible[cap_faces + 1];  // [1..700] per-face drawing state
    double strhide_work[cap_strhide_blocks + 1][cap_isect + 1];  // [1..5][1..50] striation hidden-line work
    double striation_work[cap_striation_work + 1];  // [1..12] striation drawing work

    // ---- Window records, symbols and titles ----
    int grax_frame_rect[4 + 1];   // [1..4] graphics window x, y, width, height
    int grax_frame_maximized;     // fifth value of the graphics-window record
    int text_frame_rect[4 + 1];   // [1..4] listing window x, y, width, height
    int text_frame_flag;          // fifth value of the listing-window record
    int third_frame_rect[4 + 1];  // [1..4] section-listing window x, y, width, height
    int third_frame_flag;         // fifth value of that record

    // ---- Fonts, titles and palettes ----
    char label_font_face[face_name_len];          // face of the index and axes labels
    char font_face2[face_name_len];               // second face string, kept in the settings only
    int color_palettes[2][palette_colors + 1][3 + 1];  // [0..1][1..16][1..3] main and conversion
                                                      // palettes, red, green, blue 0..255

    // ---- Display and rotation settings ----
    double color_eps;                   // colour-matching tolerance
    double rotation_value_a;            // circle polygon step, degrees
    double fill_scale;                  // fill scratch of the raster fill
    int settings_loaded;                // settings loaded at start-up
    int clino_view;                     // clinographic viewing
    int cur_wide_line;                  // current line wider than one device unit
    int grid_pattern;                   // scale-grid pattern
    int grid_pen;                       // scale-grid pen
    double illumination[3 + 1];         // [1..3] illumination vector (turns with the crystal)
    double illumination_prev[3 + 1];    // [1..3] illumination vector before rotation
    int shading_color_zones;            // 16 or 32 colour zones of shading
    double anaglyph_scale;              // shading colour factor constant 31.9999
    double raster_fill_value;           // constant 1.0 of the fill
    double raster_fill_work[cap_raster_work + 1];  // [1..16] raster drawing scratch
    int rotation_saved_a;               // rotation option of alignment and vector rotation
    int align_option;                   // continuous-rotation and alignment option
    int frame_option;                   // written by the left bar and axinit; unused
    int align_kind;                     // align on 0 face (hkl), 1 vector (uvw)
    double stereo_rotation;             // current stereo-pair rotation angle
    int axes_include_in_scaling;        // crystal axes included in the scaling
    int grid_shown;                     // scale grid shown
    double displacement_increment;      // on-screen displacement increment
    double rescale_percent;             // on-screen rescaling factor, percent
    double rot_vector_cart[3 + 1];      // [1..3] Cartesian rotation vector
    int rot_vector_uvw[3 + 1];          // [1..3] crystal rotation vector u v w
    int pen_plot_mark;                  // used only by forcecol
    int label_font_size;                // label font point size
    int text_font_size;                 // point size kept in the settings
    int penplot_pen_current;            // current pen of the pen-plotter output
    int misc_flags_a[3 + 1];            // [1..3] panel flags kept in the settings
    int dlgbar_left_shown;              // left dialog bar shown
    int dlgbar_right_shown;             // right dialog bar shown
    int dlgbar_epi_shown;               // epitaxial dialog bar shown
    int epi_bar_option;                 // epitaxial-bar option
    int palette_match[palette_colors + 1][3 + 1];  // [1..16][1..3] main palette copy for colour matching
    int cur_line_width_px;              // current line width in device units (at least 1)
    int labels_mode;                    // face labels: labels_* above
    int labels_pen;                     // pen of the face labels
    int labels_opaque;                  // label background 0 transparent, 1 opaque
    double label_offset_right;          // label offset right
    double label_offset_up;             // label offset up
    int contin_delay;                   // continuous-rotation delay, seconds
    int contin_axis;                    // continuous-rotation axis 0 x, 1 y, 2 z
    int labels_parentheses;             // parentheses round label indices
    int labels_back_faces;              // label back faces
    int label_draw_state;               // label drawing state
    int auto_redraw;                    // redraw after each rotation
    int labels_drawing;                 // set while labels are drawn

    // ---- Calculation options, 3D and VRML switches ----
    int stnet_option;                // kept in the settings; unused
    int cplane_edges_always;         // always show composition-plane edges
    int threed_show_faces;           // 3D show faces
    int threed_edges_drawn;          // 3D edge drawing state
    int threed_edges_cylinders;      // 3D edges as 0 lines, 1 cylinders
    int threed_use_fills;            // 3D uses face/form fills
    int threed_show_edges;           // 3D show edges
    int threed_faces_count;          // edge count kept for the 3D exports
    double threed_cylinder_radius;   // 3D edge cylinder radius
    double threed_opacity;           // transparent faces opacity 0..1
    int vrml_transparent_faces;      // VRML faces written transparent (not saved; 0 at start)
    double axes_displacement_ff;     // crystal-axes displacement front-back
    int striation_random;            // randomize striations
    double striation_max_length;     // striations maximum line length
    double striation_max_interval;   // striations maximum interval
    double cursor_resize_factor;     // factor for cursor resizing

    // ---- 3D materials and symmetry display ----
    _mater material_edges;           // material of faces, mirror planes and symmetry axes
    _mater material_faces;           // material of edges, striations and axes
    int sym3d_axes_mode;             // symmetry axes as lines/cylinders/label
    int symmetry_shown;              // symmetry elements shown
    int crystal_colors_individual;   // 3D colours from the crystal colours
    int sym3d_work;                  // plot3d scratch
    double sym3d_axis_radius;        // symmetry-axis cylinder radius
    double sym3d_mirror_thickness;   // mirror-plane thickness
    double sym3d_mirror_opacity;     // mirror-plane opacity
    double sym3d_axes_scale;         // scale of symmetry axes
    double sym3d_planes_scale;       // scale of mirror planes
    double sym3d_symbol_size;        // symmetry symbol size
    int sym3d_option_a;              // symmetry-display option
    int axes_shown;                  // crystal axes shown (axes dialog)
    int axes_option_b;               // axes option read by maxscale
    int axes_dashed;                 // crystal axes dashed
    int threed_quad_option;          // 3D option
    int threed_option_c;             // 3D option
    double threed_option_d;          // 3D value
    double sym3d_crystal_scale;      // crystal scale in the symmetry display
    double axes_label_scale;         // crystal-axes label scale
    int axes_locate_pending;         // locate axes with the next mouse click
    int rotate_before_replot;        // replot rotates first

    // ---- Import state ----
    int sym3d_show_planes;           // mirror planes: mirror_planes_* above
    int pattern_edges_imag;          // pattern of imaginary edges
    int pen_edges_imag;              // pen of imaginary edges

    // ---- Output size, labels and colours ----
    int output_size[2 + 1];          // [1..2] output picture size
    int labels_signs_before;         // index signs 0 above, 1 before
    int labels_color_front;          // colour of labels on front faces
    int labels_color_back;           // colour of labels on back faces
    int grid_color;                  // scale-grid colour
    int color_striations;            // striation colour
    int color_edges_back;            // back-edge colour
    int color_edges_front;           // front-edge colour
    int color_axes;                  // crystal-axes colour
    int color_stnet_outline;         // stereonet outline colour
    int color_stnet_upper;           // stereonet symbols, upper hemisphere
    int color_stnet_lower;           // stereonet symbols, lower hemisphere
    int raster_color_work[cap_raster_work + 1];  // [1..16] raster fill colour work
    int anaglyph_option_a;           // black (0x000000)
    int anaglyph_option_b;           // white (0xFFFFFF)
    int gray_levels[palette_colors + 1];  // [1..16] grey of pattern i: 255 - 17(i - 1)
    int color_edges_imag;            // imaginary-edge colour
    int crystal_colors[cap_crystals + 1];  // [1..20] colour of crystal k
    int color_sym_axes;              // 3D symmetry-axis colour
    int color_mirror_planes;         // 3D mirror-plane colour

    // ---- Window positions and drawing palette ----
    bc_point window_state[window_state_points + 1];  // [1..4] positions kept in the settings
    int label_draw_count;                        // labels counter
    bc_rect orient_box;                          // box of the left bar's orientation indicator
    unsigned char wx_palette_red[wx_palette_size];    // [0..255] red of the drawing palette
    unsigned char wx_palette_green[wx_palette_size];  // [0..255] green of the drawing palette
    unsigned char wx_palette_blue[wx_palette_size];   // [0..255] blue of the drawing palette
    bool log_paint_errors;                       // 0 = painterr shows its message box
    int display_mode;                            // display_mode_* above
};

// The one crystal record: the model and the drawing state in one object, so every field keeps
// its name and a copy of bc is a snapshot of both.
struct ct_bc : crystal_model, drawing_state {};

extern ct_bc bc;

// Set the capacity words of bc (max_corner_faces .. max_fills) to the capacities of its arrays.
void set_capacity_words();
