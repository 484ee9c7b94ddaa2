/*
 * Writes the text report of the crystal model held in bc. prout opens the file, prints the
 * sections in a fixed order and commits the file at the end. Each section prints through out,
 * which uses the shared stream wxgen.list_file, so text reaches the file only between
 * open_listing_file and close_listing_file. prfce prints the face, corner and edge tables for
 * whatever index ranges it is given, and so serves the main crystal, epitaxial guests,
 * intercrystal parts and sections alike. Areas and volumes are worked out here from the outlines
 * that the edges trace round each face. Model records count from 1, and stored counts are bounded
 * by the table capacities before they index anything.
 */
#include "listing.h"

#include "blocks.h"
#include "calc_message.h"
#include "closure.h"
#include "colours.h"
#include "constants.h"
#include "corner_list.h"
#include "length_unit.h"
#include "numeric.h"
#include "perspective.h"
#include "textio.h"
#include "vec3.h"
#include "output_file.h"

#include <pwd.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The listing file being written.
OutputFile listing_out;

void out(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Without an open stream the call does nothing, so the section writers need no test of their own.
// The attribute on the declaration lets the compiler check literal formats against their
// arguments; formats passed in as variables escape that check, and their callers must match the
// types by hand.
void out(const char* format, ...) {
    if (!wxgen.list_file) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(wxgen.list_file, format, args);
    va_end(args);
}

// A length, area or volume of the listing in the fixed format given (ending in f or Lf) for a
// crystal taken as typed; with an exponent for one of any other size, whose fixed digits would
// show 0 or hundreds of figures, and for a number whose fixed digits do not fit the field.
std::string listing_measure(const char* fixed, long double value, LengthUnit unit) {
    // A copy is needed because the last character may be changed below. The letter L in the format
    // decides which type snprintf is given: "%10.4Lf" reads a long double and "%8.4f" a double,
    // and a mismatch would be undefined behaviour.
    std::string format(fixed);
    const auto written = [&](char* text, std::size_t size) {
        return format.find('L') != std::string::npos ? std::snprintf(text, size, format.c_str(), value)
                                                     : std::snprintf(text, size, format.c_str(), static_cast<double>(value));
    };
    char text[64];
    // snprintf returns the length the full text would need, so a result of 64 or more means it was
    // cut. For example, 1e60 in "%10.4Lf" takes 61 digits, a point and 4 decimals, 66 characters,
    // and is written again with an exponent. For a unit other than 1 the fixed attempt is skipped
    // altogether.
    if (!unit.as_typed() || written(text, sizeof text) >= static_cast<int>(sizeof text)) {
        // Turns "%10.4Lf" into "%10.4Le", keeping width, precision and L. This works only while
        // the conversion letter is the last character of the format, so no text may follow it.
        format.back() = 'e';
        written(text, sizeof text);
    }
    return text;
}

bool twin_is_rotation(int t) { return bc.twin_type[t] == twin_type_rotation; }

double degrees(double cosine) {
    // Rounding can carry the cosine of two parallel directions just past 1, where acos gives NaN;
    // the clamp makes that 0 or 180 degrees.
    if (cosine > 1.0) cosine = 1.0;
    if (cosine < -1.0) cosine = -1.0;
    return std::acos(cosine) / wxgen.deg_to_rad;
}

// Number of faces first..last of each form first_form..last_form.
void count_faces(int first_form, int last_form, int first, int last, std::vector<int>& counts) {
    // counts must reach at least index last_form; prout sizes it cap_forms + 1 and lends the same
    // vector to each crystal. Only the entries of the requested forms are reset, so the others
    // still hold the figures of an earlier crystal and must not be read.
    first_form = bounded_count(first_form, cap_forms);
    last_form = bounded_count(last_form, cap_forms);
    for (int n = first_form; n <= last_form; ++n) counts[n] = 0;
    for (int f = first < 1 ? 1 : first; f <= last && f <= cap_faces; ++f) {
        const int n = bc.face_form[f];
        if (n >= first_form && n <= last_form && n >= 1) ++counts[n];
    }
}

void cell_lines(int k) {
    out("\n A,B,C:   %10.4f%10.4f%10.4f\n AL,BE,GA:%10.4f%10.4f%10.4f\n", bc.cell_a[k], bc.cell_b[k], bc.cell_c[k],
        bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]);
}

void axes_lines(int k) {
    out("\n Orientation of crystal axes (Cartesian coordinates):\n");
    const char* names[3] = {"\n A - %9.4f %9.4f %9.4f", "\n B - %9.4f %9.4f %9.4f", "\n C - %9.4f %9.4f %9.4f\n"};
    // The first index of xtl_axes runs through the three components of A, then of B, then of C:
    // axis B (a = 1) is at 3, 4 and 5. The second index is the crystal.
    for (int a = 0; a < 3; ++a)
        out(names[a], bc.xtl_axes[3 * a][k], bc.xtl_axes[3 * a + 1][k], bc.xtl_axes[3 * a + 2][k]);
}

void header_and_cell() {
    write_listing_header();
    out(" Crystal class (point group): %5.5s\n", text_of(bc.point_group_symbol[1], pg_symbol_len).c_str());
    if (bc.cartesian_mode) {
        const int k = bc.cur_crystal >= 1 && bc.cur_crystal <= cap_crystals ? bc.cur_crystal : 1;
        out(" Cartesian symmetry matrices from file: %s\n", text_of(bc.symmetry_file[k], path_len).c_str());
    }
    out(" Space group - H-M: %s  Hall: %s  Number: %d\n", text_of(bc.spgp_hm, spgp_text_len).c_str(),
        text_of(bc.spgp_hall, spgp_text_len).c_str(), bc.spgp_number_value);
    if (bc.xtl_rhombo[1]) out("\n ** RHOMBOHEDRAL **\n\n");

    cell_lines(1);
    const double r = wxgen.deg_to_rad;
    // Volume of a general cell: abc times the root of 1 - cos²α - cos²β - cos²γ + 2 cosα cosβ
    // cosγ. With three right angles the root is 1, so edges 2, 3 and 4 give 24.
    const double ca = std::cos(bc.cell_alpha[1] * r), cb = std::cos(bc.cell_beta[1] * r),
                 cg = std::cos(bc.cell_gamma[1] * r);
    out(" Volume:   %10.4f\n",
        bc.cell_a[1] * bc.cell_b[1] * bc.cell_c[1] * std::sqrt(1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg));
    axes_lines(1);
}

void twin_lines() {
    // Composition planes are listed by this function too, so they appear only for a model that has
    // twins and no epitaxy.
    if (bc.ntwin <= 0 || bc.epitaxy_state != step_off) return;
    out("\n Twins:\n");
    const int twins = bounded_count(bc.ntwin, cap_twins);
    for (int i = 1; i <= twins; ++i) {
        if (twin_is_rotation(i)) {
            out("\n%5ld", static_cast<long>(i));
            out("   Rotation on ");
            if (bc.cartesian_mode)
                out("%8.4f%8.4f%8.4f", bc.twin_q[1][i], bc.twin_q[2][i], bc.twin_q[3][i]);
            else
                out("%7ld%7ld%7ld", static_cast<long>(bc.twin_hkl[1][i]), static_cast<long>(bc.twin_hkl[2][i]),
                    static_cast<long>(bc.twin_hkl[3][i]));
            if (bc.cartesian_mode)
                out("  %8.4f\n", bc.twin_angle[i]);
            else
                out("  %7f\n", bc.twin_angle[i]);
        } else {
            out("\n%5d", i);
            out("   Reflection on ");
            if (bc.cartesian_mode)
                out("%8.4f%8.4f%8.4f", bc.twin_q[1][i], bc.twin_q[2][i], bc.twin_q[3][i]);
            else
                out("%7d%7d%7d", bc.twin_hkl[1][i], bc.twin_hkl[2][i], bc.twin_hkl[3][i]);
            out("\n");
        }
    }
    if (bc.ncplane <= 0) return;
    out("\n Composition planes:\n\n");
    const int planes = bounded_count(bc.ncplane, cap_twins);
    for (int i = 1; i <= planes; ++i) {
        if (bc.cplane_type[i] == cplane_type_rhombic)
            out("     RHOMBIC SECTION\n");
        else if (bc.cartesian_mode)
            out(" %3d   %7.4f %7.4f %7.4f\n", i, bc.cplane_q[1][i], bc.cplane_q[2][i], bc.cplane_q[3][i]);
        else
            out(" %3d  %6d %6d %6d\n", i, bc.cplane_hkl[1][i], bc.cplane_hkl[2][i], bc.cplane_hkl[3][i]);
    }
}

void striation_lines() {
    if (bc.nstriations <= 0) return;
    out("\n Striations:      On Face                Parallel to Face     Spacing    Crystal\n\n");
    // Mind the index order: striation and form tables take the record first and the component
    // second, while the twin, composition plane and fill tables take the component first. In both,
    // components run from 1 to 3.
    const int count = bounded_count(bc.nstriations, cap_striations);
    for (int i = 1; i <= count; ++i)
        out("  %3d     %6d %6d %6d       %6d %6d %6d      %6.3f      %2d\n", i, bc.striation_face_hkl[i][1],
            bc.striation_face_hkl[i][2], bc.striation_face_hkl[i][3], bc.striation_dir_hkl[i][1],
            bc.striation_dir_hkl[i][2], bc.striation_dir_hkl[i][3], bc.striation_spacing[i], bc.striation_crystal[i]);
}

// integer_format must hold three long conversions and real_format three double ones, since the
// indices are cast to long here. The compiler can't check this, as the formats arrive as
// variables.
void form_indices(int n, const char* integer_format, const char* real_format) {
    if (bc.cartesian_mode)
        out(real_format, bc.form_q[n][1], bc.form_q[n][2], bc.form_q[n][3]);
    else
        out(integer_format, static_cast<long>(bc.form_hkl[n][1]), static_cast<long>(bc.form_hkl[n][2]),
            static_cast<long>(bc.form_hkl[n][3]));
}

void main_forms(std::vector<int>& counts, LengthUnit unit) {
    const int last_form = bounded_count(bc.xtl_form_last[1], cap_forms);
    // Counts over crystal 1's own faces, so the faces of other crystals do not enter this table
    // even where their forms are listed later.
    count_faces(1, last_form, 1, bc.xtl_face_last[1], counts);
    out("\n Forms:           Indices             Distance    No. Faces\n\n");
    for (int n = 1; n <= last_form; ++n) {
        out("%5ld", static_cast<long>(n));
        out("   ");
        form_indices(n, "%8ld%8ld%8ld", "%8.4f%8.4f%8.4f");
        if (bc.cartesian_mode)
            out("%s     %5d\n", listing_measure("%8.4f", bc.form_dist[n], unit).c_str(), counts[n]);
        else
            out("      %s      %5d\n", listing_measure("%8f", bc.form_dist[n], unit).c_str(), counts[n]);
    }
}

void totals_line(long faces, long corners, long edge_count) {
    out("\n%6ld Faces,%6ld Corners,%6ld Edges\n", faces, corners, edge_count);
}

void fill_lines() {
    if (bc.nfill <= 0) return;
    if (bc.cartesian_mode)
        out("\n   Current face/form fills:\n\n No.           Indices         Face/Form    Color      Pattern  Xtl No.\n");
    else
        out("\n   Current face/form fills:\n\n No.           Indices      Face/Form    Color      Pattern  Xtl No.\n");
    const int count = bounded_count(bc.nfill, cap_fills);
    for (int i = 1; i <= count; ++i) {
        out(" %2ld", static_cast<long>(i));
        out("  ");
        const bool face_fill = bc.fill_kind[i] == fill_kind_face;
        if (bc.cartesian_mode)
            out(face_fill ? "%8.4f%8.4f%8.4f" : "%7.3f%7.3f%7.3f", bc.fill_q[1][i], bc.fill_q[2][i], bc.fill_q[3][i]);
        else
            out("%7ld%7ld%7ld", static_cast<long>(bc.fill_hkl[1][i]), static_cast<long>(bc.fill_hkl[2][i]),
                static_cast<long>(bc.fill_hkl[3][i]));
        const unsigned colour = static_cast<unsigned>(bc.fill_color[i]);
        out("  %7s   %3d %3d %3d     %3d     %3d\n", face_fill ? "FACE" : "FORM", cref2rgb(colour, 0),
            cref2rgb(colour, 1), cref2rgb(colour, 2), bc.fill_pattern[i], bc.fill_xtl[i]);
    }
}

void relation_lines(int k) {
    if (bc.cartesian_mode) {
        out("\n Face ");
        for (int entry : {0, 2, 1})
            for (int c = 1; c <= 3; ++c) out("%7.3f", bc.epi_q[c][entry][k]);
        out("  Vector ");
        for (int c = 1; c <= 3; ++c) out("%7.3f", bc.epi_q[c][3][k]);
        out("\n");
        return;
    }
    // The second index selects the entry: 0 and 2 are the host's face and vector, 1 and 3 the
    // guest's. The third index is the guest crystal whose relation is described, and the first is
    // the component.
    const auto& e = bc.epi_hkl;
    out("\n Face  %5d %5d %5d  Vector  %5d %5d %5d  of host crystal", e[1][0][k], e[2][0][k], e[3][0][k], e[1][2][k],
        e[2][2][k], e[3][2][k]);
    out("\n Face  %5d %5d %5d  Vector  %5d %5d %5d  of guest crystal", e[1][1][k], e[2][1][k], e[3][1][k], e[1][3][k],
        e[2][3][k], e[3][3][k]);
    out("\n");
}

void epitaxial_crystal(int k, std::vector<int>& counts, LengthUnit unit) {
    out("\n\n Epitaxial crystal %2ld:\n", static_cast<long>(k));
    out(" Title: %s\n", text_of(bc.crystal_title[k], title_len).c_str());
    out(" Crystal class (point group): %5.5s\n", text_of(bc.point_group_symbol[k], pg_symbol_len).c_str());
    if (bc.cartesian_mode)
        out(" Cartesian symmetry matrices from file: %s\n", text_of(bc.symmetry_file[k], path_len).c_str());
    if (bc.xtl_rhombo[k]) out("\n ** RHOMBOHEDRAL **\n\n");
    cell_lines(k);
    axes_lines(k);
    relation_lines(k);
    if (bc.epi_contact_type[k] == epi_contact)
        out("\n Contact - central distance of contact plane (guest): %s\n\n", listing_measure("%6.3f", bc.epi_dist[k], unit).c_str());
    else if (bc.epi_contact_type[k] == epi_interpenetration)
        out("\n Interpenetration - center-center distance: %s\n\n", listing_measure("%6.3f", bc.epi_dist[k], unit).c_str());

    const int first_form = bounded_count(bc.xtl_form_first[k], cap_forms), last_form = bounded_count(bc.xtl_form_last[k], cap_forms);
    count_faces(first_form, last_form, bc.xtl_face_first[k], bc.xtl_face_last[k], counts);
    out("\n Forms:           Indices             Distance    No. faces\n\n");
    // Form numbers run on through the whole model, so a guest's forms keep their global numbers
    // instead of starting again at 1. The start is raised to 1 because entry 0 is no form.
    for (int n = first_form < 1 ? 1 : first_form; n <= last_form; ++n) {
        out("%5ld", static_cast<long>(n));
        out("   ");
        form_indices(n, "%8ld%8ld%8ld", "%8.4f%8.4f%8.4f");
        if (bc.cartesian_mode)
            out("%s     %5d   \n", listing_measure("%8.4f", bc.form_dist[n], unit).c_str(), counts[n]);
        else
            out("      %s     %5d\n", listing_measure("%8f", bc.form_dist[n], unit).c_str(), counts[n]);
    }
    // Ranges include both ends, hence the + 1: faces 9 to 14 are 6 faces, and an empty range
    // stored as last = first - 1 gives 0.
    totals_line(bc.xtl_face_last[k] - bc.xtl_face_first[k] + 1, bc.xtl_corner_last[k] - bc.xtl_corner_first[k] + 1,
                bc.xtl_edge_last[k] - bc.xtl_edge_first[k] + 1);
    if (bc.list_detail)
        prfce(unit, 0, bc.xtl_face_first[k], bc.xtl_face_last[k], bc.xtl_corner_first[k], bc.xtl_corner_last[k],
              bc.xtl_edge_first[k], bc.xtl_edge_last[k]);
}

void intercrystal_and_section_tables(LengthUnit unit) {
    if (!bc.list_detail) return;
    // The crystals' own corners and edges come first in the tables and the intercrystal ones
    // follow, so everything past ncorners_crystals and nedges_crystals belongs here. The face
    // table is skipped, because these corners and edges lie on faces already listed.
    if (bc.ntwin > 0 && bc.ncorner > bc.ncorners_crystals) {
        out("\n\n ** Intercrystal Corners and Edges **\n");
        prfce(unit, 1, 0, 0, bc.ncorners_crystals + 1, bc.ncorner, bc.nedges_crystals + 1, bc.nedge);
    }
    if (bc.epitaxy_state != step_off) {
        const int last = bounded_count(bc.ncrystal, cap_crystals);
        // With epitaxy the end of the last crystal's ranges marks where the intercrystal part
        // begins. The test for last >= 1 keeps an empty model from reading entry 0.
        if (last >= 1 && bc.nedge > bc.xtl_edge_last[last]) {
            out("\n\n ** Intercrystal Corners and Edges **\n");
            prfce(unit, 1, 0, 0, bc.xtl_corner_last[last] + 1, bc.ncorner, bc.xtl_edge_last[last] + 1, bc.nedge);
        }
    }
    // Section corners and edges are stored behind the ends of the tables without being counted in
    // ncorner and nedge, so their ranges start one past those counts. prfce relies on the same
    // rule and gives such edges no face angle.
    if (bc.section_added_corners > 0) {
        out("\n ** Section Edges **\n");
        prfce(unit, 1, 0, 0, bc.ncorner + 1, bc.ncorner + bc.section_added_corners, bc.nedge + 1,
              bc.nedge + bc.section_added_edges);
    }
}

bool edge_has(int e, int face, int corner) {
    return (bc.edge_f1[e] == face || bc.edge_f2[e] == face) && (bc.edge_c1[e] == corner || bc.edge_c2[e] == corner);
}

// The first of crystal 1's faces with the indices of form n, or 0.
int own_face_of_form(int n) {
    // Form and face are matched by their indices, not by face_form: integer indices must be equal,
    // Cartesian ones agree within eq_tolerance on each component. Faces count from 1, which leaves
    // 0 free to mean that the form has no such face.
    const int last = bounded_count(bc.xtl_face_last[1], cap_faces);
    for (int f = bc.xtl_face_first[1] < 1 ? 1 : bc.xtl_face_first[1]; f <= last; ++f) {
        bool same = true;
        for (int c = 1; c <= 3 && same; ++c)
            same = bc.cartesian_mode ? std::fabs(bc.face_q[f][c] - bc.form_q[n][c]) <= wxgen.eq_tolerance
                                     : bc.face_hkl[f][c] == bc.form_hkl[n][c];
        if (same) return f;
    }
    return 0;
}

void edge_angle_lines() {
    if (!bc.list_edge_angles) return;
    out("\n ** Angles between edges in faces\n  No.            Form            Corner   Other Forms (No.)   Angle\n\n");
    const int last_form = bounded_count(bc.xtl_form_last[1], cap_forms);
    const int last_corner = bounded_count(bc.xtl_corner_last[1], cap_corners);
    const int last_edge = bounded_count(bc.xtl_edge_last[1], cap_edges);
    for (int n = 1; n <= last_form; ++n) {
        // One face stands for the form. A form without one is printed as absent and takes no
        // further part.
        const int face = own_face_of_form(n);
        out(" %3ld", static_cast<long>(n));
        out("  ");
        form_indices(n, "%7ld%7ld%7ld", "%7.3f%7.3f%7.3f");
        if (!face) {
            out("%s\n", "-ABSENT");
            continue;
        }
        out("\n");
        long line = 0;
        for (int c = 1; c <= last_corner; ++c) {
            bool on_face = false;
            const int listed = bounded_count(bc.corner_nface[c], cap_corner_faces);
            for (int m = 1; m <= listed && !on_face; ++m) on_face = bc.corner_face[m][c] == face;
            if (!on_face) continue;
            double p[2][3];
            int other_face[2];
            int found = 0;
            // Within one face two edges meet at a corner, so the search stops at the second. Each
            // one gives the vector from this corner to the edge's far end, and the face on its
            // other side, whose form is printed beside the angle.
            for (int e = 1; e <= last_edge && found < 2; ++e) {
                if (!edge_has(e, face, c)) continue;
                const int other = bc.edge_c1[e] == c ? bc.edge_c2[e] : bc.edge_c1[e];
                p[found][0] = bc.corner_x[other] - bc.corner_x[c];
                p[found][1] = bc.corner_y[other] - bc.corner_y[c];
                p[found][2] = bc.corner_z[other] - bc.corner_z[c];
                other_face[found] = bc.edge_f1[e] == face ? bc.edge_f2[e] : bc.edge_f1[e];
                ++found;
            }
            if (found < 2) continue;
            const double pp = vec3::dot(p[0], p[0]);
            const double qq = vec3::dot(p[1], p[1]);
            // pp and qq are squared lengths. An edge of nearly no length has no usable direction,
            // and a zero one would make the quotient below 0/0, so the corner is passed over
            // without using up a line number.
            if (pp <= wxgen.eq_tolerance || qq <= wxgen.eq_tolerance) continue;
            const double pq = vec3::dot(p[0], p[1]);
            // Cosine of the angle between the edges is pq / sqrt(pp qq). For edges (1,0,0) and
            // (1,1,0) that is 1 / sqrt(1·2) = 0.7071, printed as 45.00.
            ++line;
            out("                                 %3ld      %5ld%5ld       %8.2f\n", line,
                static_cast<long>(bc.face_form[other_face[0]]), static_cast<long>(bc.face_form[other_face[1]]),
                degrees(pq / std::sqrt(pp * qq)));
        }
    }
}

// Corners of the outline of face f along the edges first..last, in order around the face.
std::vector<int> outline_corners(int f, int first, int last) {
    std::vector<int> chain;
    first = std::max(first, 1);
    last = bounded_count(last, cap_edges);
    if (first > last) return chain;
    // Marks edges already walked, so that the search from a corner does not turn back along the
    // edge it came by. It is indexed by edge number, hence the extra entry for 0.
    std::vector<char> taken(static_cast<std::size_t>(last) + 1, 0);
    auto on_face = [&](int e) { return bc.edge_f1[e] == f || bc.edge_f2[e] == f; };
    for (int e = first; e <= last; ++e) {
        if (!on_face(e)) continue;
        chain.push_back(bc.edge_c1[e]);
        chain.push_back(bc.edge_c2[e]);
        taken[e] = 1;
        break;
    }
    if (chain.empty()) return chain;
    // Each pass uses up one edge or leaves the loop, so the walk must end. Edges 1-2, 2-3 and 3-1
    // start the chain as 1, 2; then 3 is added, and the return to 1 stops it, leaving 1, 2, 3 with
    // the first corner not repeated. If no edge continues, the chain found so far is returned, so
    // a result does not prove that the outline closes.
    for (;;) {
        const int end = chain.back();
        int next = 0;
        for (int e = first; e <= last && !next; ++e) {
            if (taken[e] || !on_face(e)) continue;
            if (bc.edge_c1[e] == end) next = bc.edge_c2[e];
            else if (bc.edge_c2[e] == end) next = bc.edge_c1[e];
            if (next) taken[e] = 1;
        }
        if (!next || next == chain.front()) break;
        chain.push_back(next);
    }
    return chain;
}

// The crystal a face belongs to and that crystal's edges.
int crystal_of(int f) {
    // The result is always a usable index into vectors sized for the crystals: a lone crystal
    // ignores face_xtl, and a number out of range falls back to 1.
    const int k = bc.ncrystal > 1 ? bc.face_xtl[f] : 1;
    return k >= 1 && k <= bounded_count(bc.ncrystal, cap_crystals) ? k : 1;
}

void edge_range(int k, int& first, int& last) {
    // With several crystals the range holds only that crystal's own edges. Intercrystal edges,
    // appended after all of them, therefore stay out of the outlines; a lone crystal takes the
    // whole table.
    if (bc.ncrystal <= 1) {
        first = 1;
        last = bc.nedge;
        return;
    }
    first = bc.xtl_edge_first[k];
    last = bc.xtl_edge_last[k];
}

// A line for every crystal whose faces, corners and edges do not close into a polyhedron: its
// areas and volume are not those of a whole solid.
void unclosed_lines() {
    const int crystals = std::max(1, bounded_count(bc.ncrystal, cap_crystals));
    for (int k = 1; k <= crystals; ++k)
        if (not_whole(closure_of(k)))
            out("\n ** The faces, corners and edges of crystal %d do not close into a polyhedron: it is not a whole "
                "solid, and its areas and volume are not those of one **\n",
                k);
}

// Area of every face over its own crystal's edges, and the volume of the pyramid from the
// crystal's own origin over it, signed by the face's outward side: summed over a crystal's faces,
// its volume. In long double, which holds the area and volume of a crystal of any size.
struct FaceMeasure {
    long double area = 0.0;
    long double volume = 0.0;
};

// The measures take every length in a unit near the size of the model (a power of two), so that no
// product of lengths overflows or underflows.
LengthUnit unit_of_measures() {
    const double largest = largest_corner_coordinate(1, bc.ncorner);
    // ilogb gives the power of two at or below the value: a largest coordinate of 5 gives exponent
    // 2, and 5 becomes 1.25 in units of 4. Zero or a non-finite value has no such exponent, so the
    // lengths are then taken as they are.
    return {largest > 0.0 && std::isfinite(largest) ? std::ilogb(largest) : 0};
}

vec3::Vec3 corner_in_unit(int c, LengthUnit measures) {
    return {measures.in_unit(bc.corner_x[c]), measures.in_unit(bc.corner_y[c]), measures.in_unit(bc.corner_z[c])};
}

// The origin of crystal k: the host's and the twin individuals' is the origin; an epitaxial
// guest's is the point from which its faces lie at their forms' central distances (least squares
// over its faces).
vec3::Vec3 crystal_origin(int k, LengthUnit measures) {
    if (k <= 1 || bc.epitaxy_state == step_off) return {};
    // A face at distance D along normal n, seen from origin x, lies at D - n·x, which should equal
    // its form's distance. So n·x = shift for each face, and a and b collect the normal equations.
    // Two faces along +x and -x at 5 and 1, both of a form at 3, have shifts 2 and -2; they add 2
    // to a[0][0] and 4 to b[0], which puts x at 2.
    double a[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, b[3] = {0, 0, 0};
    const int faces = bounded_count(bc.nface, cap_faces);
    for (int f = 1; f <= faces; ++f) {
        const int form = bc.face_form[f];
        if (crystal_of(f) != k || form < 1 || form > bounded_count(bc.nform, cap_forms)) continue;
        const double n[3] = {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
        const double shift = measures.in_unit(bc.face_dist[f]) - measures.in_unit(bc.form_dist[form]);
        for (int i = 0; i < 3; ++i) {
            b[i] += n[i] * shift;
            for (int j = 0; j < 3; ++j) a[i][j] += n[i] * n[j];
        }
    }
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // The normals are unit vectors, so det does not depend on the crystal's size and a fixed limit
    // serves. It nears 0 when the normals do not span three directions, as with the faces of one
    // prism; the origin is then left at zero. The negated test also catches NaN.
    if (!(std::fabs(det) > 1e-9)) return {};
    double x[3];
    for (int c = 0; c < 3; ++c) {  // Cramer's rule
        double m[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i][j] = j == c ? b[i] : a[i][j];
        x[c] = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])) /
               det;
    }
    return {x[0], x[1], x[2]};
}

std::vector<FaceMeasure> face_measures() {
    const LengthUnit measures = unit_of_measures();
    const int faces = bounded_count(bc.nface, cap_faces);
    const int crystals = std::max(1, bounded_count(bc.ncrystal, cap_crystals));
    // Entry f belongs to face f and entry 0 is unused. A face that the loop below passes over
    // keeps zero area and volume, which area_lines reads as not showing on the crystal.
    std::vector<FaceMeasure> measure(static_cast<std::size_t>(faces) + 1);
    // A point inside each crystal: the mean of the corners on its edges.
    std::vector<vec3::Vec3> inside(static_cast<std::size_t>(crystals) + 1);
    for (int k = 1; k <= crystals; ++k) {
        int first = 0, last = 0;
        edge_range(k, first, last);
        last = bounded_count(last, cap_edges);
        int n = 0;
        vec3::Vec3 sum;
        // A corner counts once for each edge that ends there, so the mean is weighted. With
        // positive weights it still falls inside a convex solid, which is all the outward test
        // needs.
        for (int e = std::max(first, 1); e <= last; ++e)
            for (int c : {bc.edge_c1[e], bc.edge_c2[e]}) {
                if (c < 1 || c > cap_corners) continue;
                const vec3::Vec3 p = corner_in_unit(c, measures);
                sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
                ++n;
            }
        if (n) inside[k] = {sum.x / n, sum.y / n, sum.z / n};
    }
    std::vector<vec3::Vec3> origin(static_cast<std::size_t>(crystals) + 1);
    for (int k = 1; k <= crystals; ++k) origin[k] = crystal_origin(k, measures);
    for (int f = 1; f <= faces; ++f) {
        const int k = crystal_of(f);
        int first = 0, last = 0;
        edge_range(k, first, last);
        const std::vector<int> chain = outline_corners(f, first, last);
        // Fewer than three corners enclose no area.
        if (chain.size() < 3) continue;
        vec3::Vec3 n;  // twice the area, along the normal
        // Sums the cross products of successive corners, the last joined to the first by the
        // modulo. For the square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1 and 0: a vector
        // of length 2, twice the area. The sum does not depend on where the origin lies, as long
        // as the outline closes.
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const vec3::Vec3 a = corner_in_unit(chain[i], measures),
                               b = corner_in_unit(chain[(i + 1) % chain.size()], measures);
            n = {n.x + a.y * b.z - a.z * b.y, n.y + a.z * b.x - a.x * b.z, n.z + a.x * b.y - a.y * b.x};
        }
        const double twice = std::sqrt(vec3::dot(n, n));
        if (!(twice > 0.0)) continue;
        const vec3::Vec3 p = corner_in_unit(chain[0], measures);
        const vec3::Vec3 out_of{p.x - inside[k].x, p.y - inside[k].y, p.z - inside[k].z};
        const vec3::Vec3 from_origin{p.x - origin[k].x, p.y - origin[k].y, p.z - origin[k].z};
        // The outline may run either way round, so n may point inwards; comparing it with the
        // direction from the inner point settles the sign. The volume is area times signed
        // distance from the crystal's origin over 3, negative when the origin lies outside that
        // face. A cube of side 2 about its origin gives 6 · 4 · 1 / 3 = 8.
        const double side = vec3::dot(n, out_of) < 0 ? -1.0 : 1.0;
        const double area = twice / 2.0;
        // Back to model units: an area scales with the square of the unit and a volume with its
        // cube, so exponent 2 multiplies them by 16 and 64. The cast comes before the scaling,
        // because the scaled result may lie beyond the range of a double.
        measure[f].area = std::ldexp(static_cast<long double>(area), 2 * measures.exponent);
        measure[f].volume = std::ldexp(static_cast<long double>(side * vec3::dot(n, from_origin) / twice * area / 3.0),
                                       3 * measures.exponent);
    }
    return measure;
}

void area_lines(LengthUnit unit) {
    out("\n Form areas/volumes:    Face Area    Form Total      Face Volume    Form Total\n\n");
    const std::vector<FaceMeasure> measure = face_measures();
    const int forms = bounded_count(bc.nform, cap_forms);
    const int faces = static_cast<int>(measure.size()) - 1;
    long double total_area = 0.0;
    for (int n = 1; n <= forms; ++n) {
        // The form's first face that shows on the crystal stands for its faces (a first face cut
        // away by a composition or contact plane has no area).
        int face = 0, shown = 0;
        long double area = 0.0, volume = 0.0;
        for (int f = 1; f <= faces; ++f) {
            if (bc.face_form[f] != n) continue;
            if (!face) face = f;
            if (!shown && measure[f].area > 0.0) shown = f;
            area += measure[f].area;
            volume += measure[f].volume;
        }
        // A form that owns no face gets no line. One whose faces are all cut away still does, with
        // zeros taken from its first face.
        if (!face) continue;
        if (shown) face = shown;
        out("          %4d         %s   %s       %s   %s\n", n, listing_measure("%10.4Lf", measure[face].area, unit).c_str(),
            listing_measure("%11.4Lf", area, unit).c_str(), listing_measure("%10.4Lf", measure[face].volume, unit).c_str(),
            listing_measure("%11.4Lf", volume, unit).c_str());
        total_area += area;
    }
    // The volume of every crystal from all its faces, those on composition and contact planes too.
    const int crystals = std::max(1, bounded_count(bc.ncrystal, cap_crystals));
    std::vector<long double> crystal_area(static_cast<std::size_t>(crystals) + 1, 0.0);
    std::vector<long double> crystal_volume(static_cast<std::size_t>(crystals) + 1, 0.0);
    long double total_volume = 0.0;
    // This runs over the faces themselves, so a face whose form number is outside 1..nform counts
    // in the crystal sums and the total volume, but not in total_area, which is added up form by
    // form.
    for (int f = 1; f <= faces; ++f) {
        crystal_area[crystal_of(f)] += measure[f].area;
        crystal_volume[crystal_of(f)] += measure[f].volume;
        total_volume += measure[f].volume;
    }
    if (crystals > 1)  // overlapping crystals (interpenetration twins) count their common part in each
        out("\n Total area:  %s   Total volume:  %s  (sums over the crystals)\n\n",
            listing_measure("%12.4Lf", total_area, unit).c_str(), listing_measure("%12.4Lf", total_volume, unit).c_str());
    else
        out("\n Total area:  %s   Total volume:  %s \n\n", listing_measure("%12.4Lf", total_area, unit).c_str(),
            listing_measure("%12.4Lf", total_volume, unit).c_str());
    if (crystals > 1) {
        for (int k = 1; k <= crystals; ++k)
            out(" Crystal %2d   Area:  %s   Volume:  %s \n", k, listing_measure("%12.4Lf", crystal_area[k], unit).c_str(),
                listing_measure("%12.4Lf", crystal_volume[k], unit).c_str());
        out("\n");
    }
    unclosed_lines();
}


}  // namespace

void write_listing_header() {
    char time[64] = "", date[64] = "";
    timeanddate(time, date);
    out(" %s %s  Date: %s  Time: %s\n\n File:  %s\n", wxgen.version_string.ToStdString().c_str(),
        wxgen.release_date.ToStdString().c_str(), date, time, text_of(wxgen.file_name, sizeof wxgen.file_name).c_str());
    out(" Title: %s\n", text_of(bc.crystal_title[1], title_len).c_str());
}

std::string listing_folder_path() {
    std::string base;
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask. Next come HOME, the user database
    // and finally /tmp. The home path is copied into base at once, since getpwuid's result lives
    // in storage that a later call may overwrite.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.local/share";
    }
    return base + "/KALDEX";
}

std::string listing_folder() {
    // The search starts at 1 to skip the leading slash, and each later slash ends one parent
    // folder; the last folder has no slash after it and is made separately. Results of mkdir are
    // not examined, because a folder that exists also reports an error; a real failure shows when
    // the file is opened.
    const std::string folder = listing_folder_path();
    // Every missing folder on the way, for this user only.
    for (std::size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1))
        mkdir(folder.substr(0, at).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    return folder;
}

std::string listing_path(const char* name) { return listing_folder() + "/" + name; }

bool open_listing_file(const char* name) {
    const std::string path = listing_path(name);
    if (!listing_out.open(path.c_str())) {
        kaldex::ask(listing_out.failure(std::string("Error opening ") + name + " file"), "Message", wxOK);
        return false;
    }
    // Set only once the file is open, so a failed open leaves out without a new stream. Each
    // success must be paired with close_listing_file, which commits the file.
    wxgen.list_file = listing_out.stream();
    return true;
}

bool close_listing_file(const char* name) {
    if (!wxgen.list_file) return false;
    // Cleared before the commit, whether or not that succeeds, so that no later call to out can
    // write to a stream that is being finished.
    wxgen.list_file = nullptr;
    if (listing_out.commit()) return true;
    kaldex::ask(listing_out.failure(std::string("Error writing ") + name + " file"), "Message", wxOK);
    return false;
}

double area3D_Polygon(int n, const xPoint* V, xPoint N) {
    if (n <= 0) return 0.0;
    // The polygon is projected along the axis where the normal is largest, then its area is scaled
    // back by |N| over that component. Taking the largest keeps the divisor away from 0.
    const double ax = std::fabs(N.x), ay = std::fabs(N.y), az = std::fabs(N.z);
    int drop = 3;
    if (ax > ay && ax > az)
        drop = 1;
    else if (ay > az && ax <= ay)
        drop = 2;
    double sum = 0.0;
    // Corners are V[1..n], but the loop also reads V[0] and V[n + 1], which the caller must set to
    // V[n] and V[1]. For a unit square in the xy plane with N = (0,0,1) the sum is 2 and the area
    // 1. The sign follows the winding of the projected outline, since N enters by absolute values.
    for (int i = 1; i <= n; ++i) {
        switch (drop) {
            case 1: sum += V[i].y * (V[i + 1].z - V[i - 1].z); break;
            case 2: sum += V[i].x * (V[i + 1].z - V[i - 1].z); break;
            default: sum += V[i].x * (V[i + 1].y - V[i - 1].y); break;
        }
    }
    const double dropped = drop == 1 ? ax : (drop == 2 ? ay : az);
    if (!(dropped > 0.0)) return 0.0;
    return sum * std::sqrt(ax * ax + ay * ay + az * az) / (2.0 * dropped);
}

void prfce(LengthUnit unit, int skip_faces, int face_first, int face_last, int corner_first, int corner_last, int edge_first,
           int edge_last) {
    if (!wxgen.list_file) return;
    if (!skip_faces) {
        if (bc.cartesian_mode)
            out("\n Faces:         Indices             form   xtl           Cartesian           Distance\n\n");
        else
            out("\n Faces:         Indices          form   xtl           Cartesian           Distance\n\n");
        for (int f = face_first < 1 ? 1 : face_first; f <= face_last && f <= cap_faces; ++f) {
            // The heading comes just before the first face after the real ones, so it shows only
            // if the requested range includes that face.
            if (bc.open_form && f == bc.nfaces_real + 1) out("\n      Imaginary faces to complete crystal\n\n");
            out("%5d", f);
            out("   ");
            if (bc.cartesian_mode) {
                out(" %7.4f %7.4f %7.4f", bc.face_q[f][1], bc.face_q[f][2], bc.face_q[f][3]);
                out("  %5d ", bc.face_form[f]);
                out("%7d   ", bc.face_xtl[f]);
                out(" %7.4f %7.4f %7.4f", bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]);
                out("    %s\n", listing_measure("%4f", bc.face_dist[f], unit).c_str());
            } else {
                out("%7d%7d%7d", bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3]);
                out("  %5d ", bc.face_form[f]);
                out("%5d   ", bc.face_xtl[f]);
                out(" %22.16f %22.16f %22.16f", bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]);
                out("    %s\n", listing_measure("%22.16f", bc.face_dist[f], unit).c_str());
            }
        }
    }

    out("\n Corners:        Coordinates                   Faces\n\n");
    for (int c = corner_first < 1 ? 1 : corner_first; c <= corner_last && c <= cap_corners; ++c) {
        double y = bc.corner_y[c], z = bc.corner_z[c];
        // With perspective on, y and z go through perspeq before they are printed, while x is
        // listed as stored.
        if (wxgen.persp_on) perspeq(bc.corner_x[c], bc.corner_y[c], bc.corner_z[c], y, z);
        out("%5d  %s %s %s ", c, listing_measure("%22.16f", bc.corner_x[c], unit).c_str(),
            listing_measure("%22.16f", y, unit).c_str(), listing_measure("%22.16f", z, unit).c_str());
        const int listed = bounded_count(bc.corner_nface[c], cap_corner_faces);
        bool any_imaginary = false;
        for (int m = 1; m <= listed; ++m) {
            // Starts an indented line after every ten faces, that is before the 11th, the 21st and
            // so on.
            if (m > 1 && (m - 1) % 10 == 0) out("\n                                       ");
            out("%4d", bc.corner_face[m][c]);
            if (imaginary_face(bc, bc.corner_face[m][c])) any_imaginary = true;
        }
        if (any_imaginary) out("  Imaginary  ");
        out("\n");
    }

    out("\n Edges:      Corners         Faces       Angle\n\n");
    for (int e = edge_first < 1 ? 1 : edge_first; e <= edge_last && e <= cap_edges; ++e) {
        const int f1 = bc.edge_f1[e], f2 = bc.edge_f2[e];
        // Face numbers index the normals below, so both are checked first. The angle is the one
        // between the face normals, not the inner angle of the solid: neighbouring faces of a
        // regular octahedron give 70.53, not 109.47. Edges past nedge keep 0.
        const bool faces_valid = f1 >= 1 && f1 <= cap_faces && f2 >= 1 && f2 <= cap_faces;
        double angle = 0.0;
        if (e <= bc.nedge && faces_valid)
            angle = degrees(bc.face_nx[f1] * bc.face_nx[f2] + bc.face_ny[f1] * bc.face_ny[f2] +
                            bc.face_nz[f1] * bc.face_nz[f2]);
        double x = 0.0, y = 0.0, z = 0.0;
        const int c1 = bc.edge_c1[e], c2 = bc.edge_c2[e];
        // Under perspective the edge's midpoint goes to tstedg along with its number; otherwise,
        // or when a corner number is out of range, it gets zeros.
        if (wxgen.persp_on && c1 >= 1 && c1 <= cap_corners && c2 >= 1 && c2 <= cap_corners) {
            x = (bc.corner_x[c1] + bc.corner_x[c2]) / 2.0;
            y = (bc.corner_y[c1] + bc.corner_y[c2]) / 2.0;
            z = (bc.corner_z[c1] + bc.corner_z[c2]) / 2.0;
        }
        int kind = 1;
        tstedg(e, kind, x, y, z);
        out("%5d      %4d %4d      %4d %4d    %7.2f  %s  %s\n", e, c1, c2, f1, f2, angle, kind == 0 ? "Plot" : "    ",
            (imaginary_face(bc, f1) || imaginary_face(bc, f2)) ? "Imaginary" : "");
    }
}

bool prout() {
    if (!open_listing_file("RESULTS.KDL")) return false;
    bc.work_60 = bc.ncorner;
    std::vector<int> counts(cap_forms + 1, 0);
    const LengthUnit unit = LengthUnit::of(bc);

    header_and_cell();
    twin_lines();
    striation_lines();
    main_forms(counts, unit);
    // With epitaxy this line covers the host alone. Its ranges begin at 1, so their last indices
    // serve as counts; the guests print their own totals later.
    if (bc.epitaxy_state != step_off)
        totals_line(bc.xtl_face_last[1], bc.xtl_corner_last[1], bc.xtl_edge_last[1]);
    else
        totals_line(bc.nface, bc.ncorner, bc.nedge);
    unclosed_lines();
    fill_lines();

    if (bc.list_detail) {
        // Restricts the detailed tables to what is not printed elsewhere: the host alone with
        // epitaxy, the individuals' own corners and edges with twins.
        // intercrystal_and_section_tables prints the rest, so these limits and its starting points
        // must stay in step.
        int nf = bc.nface, nc = bc.ncorner, ne = bc.nedge;
        if (bc.epitaxy_state != step_off) {
            nf = bc.xtl_face_last[1];
            nc = bc.xtl_corner_last[1];
            ne = bc.xtl_edge_last[1];
        } else if (bc.ntwin > 0) {
            nc = bc.ncorners_crystals;
            ne = bc.nedges_crystals;
        }
        prfce(unit, 0, 1, nf, 1, nc, 1, ne);
    }
    if (bc.epitaxy_state != step_off) {
        const int last = bounded_count(bc.ncrystal, cap_crystals);
        // Starts at 2 because crystal 1, the host, has been listed above.
        for (int k = 2; k <= last; ++k) epitaxial_crystal(k, counts, unit);
    }
    intercrystal_and_section_tables(unit);
    edge_angle_lines();
    area_lines(unit);
    return close_listing_file("RESULTS.KDL");
}
