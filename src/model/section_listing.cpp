/*
 * Prints the current section as text: a zone heading, a table of corners with coordinates and face
 * indices, then a table of edges with their common faces. write_section_listing_file opens the
 * listing, writes its header and closes it around lstsec, which writes to wxgen.list_file and so
 * does nothing unless that file is already open. lstsec reads the section from bc and does not
 * change it.
 */
#include "section_listing.h"

#include "blocks.h"
#include "calc_message.h"
#include "listing.h"

#include <cstdio>

namespace {


// The indices of face f as the listing prints them.
void print_face_indices(FILE* fp, int f) {
    // A face number outside 1..cap_faces prints as zeros, which keeps the columns aligned and the
    // face tables from being read out of range.
    const bool valid = f >= 1 && f <= cap_faces;
    if (bc.cartesian_mode)
        std::fprintf(fp, "%7.3f %7.3f %7.3f    ", valid ? bc.face_q[f][1] : 0.0, valid ? bc.face_q[f][2] : 0.0,
                     valid ? bc.face_q[f][3] : 0.0);
    else
        std::fprintf(fp, "%4d %4d %4d    ", valid ? bc.face_hkl[f][1] : 0, valid ? bc.face_hkl[f][2] : 0,
                     valid ? bc.face_hkl[f][3] : 0);
}

}  // namespace

void lstsec() {
    FILE* fp = wxgen.list_file;
    if (!fp) return;
    std::fprintf(fp, "\n    Zone %4ld\n", static_cast<long>(bc.zone_current));
    std::fprintf(fp, "\n Corner     Coordinates         Faces\n");
    if (bc.nsection_corners <= 0) {
        std::fprintf(fp, "\n   *** NO SECTION CORNERS FOUND ***\n");
        return;
    }
    const int corners = bounded_count(bc.nsection_corners, cap_section_corners);
    for (int c = 1; c <= corners; ++c) {
        // Index 2 * c - 1 picks set 1, the current section: corner 3 is read from element 5, while
        // element 6 belongs to the previous section.
        std::fprintf(fp, "%5ld%10.4f%10.4f", static_cast<long>(c), bc.section_x[2 * c - 1], bc.section_y[2 * c - 1]);
        std::fprintf(fp, "   ");
        const int faces = bounded_count(bc.section_edge_corners[c][1], cap_corner_faces);
        for (int m = 1; m <= faces; ++m) print_face_indices(fp, bc.section_edge_faces[c][1][m]);
        std::fprintf(fp, "\n");
    }
    if (bc.nsection_edges <= 0) {
        std::fprintf(fp, "\n   *** NO SECTION EDGES FOUND ***\n");
        return;
    }
    std::fprintf(fp, "\n   Edge    Corners         Common faces\n");
    const int edge_count = bounded_count(bc.nsection_edges, cap_section_edges);
    for (int e = 1; e <= edge_count; ++e) {
        std::fprintf(fp, "%5ld   %5ld%5ld", static_cast<long>(e), static_cast<long>(bc.section_edge_c1[e]),
                     static_cast<long>(bc.section_edge_c2[e]));
        std::fprintf(fp, "    ");
        const int common = bounded_count(bc.section_edge_kind[e], 2);
        for (int m = 1; m <= common; ++m) print_face_indices(fp, bc.zone_list[e][m]);
        std::fprintf(fp, "\n");
    }
}

bool write_section_listing_file() {
    // Tested before the file is opened, so an empty section leaves an earlier listing as it was.
    if (bc.nsection_corners <= 0) {
        calc_message("No section corners");
        return false;
    }
    if (!open_listing_file("SECTOUT.KDL")) return false;
    write_listing_header();
    lstsec();
    return close_listing_file("SECTOUT.KDL");
}
