// Results listing "RESULTS.KDL": a plain-text report of the calculated model (crystal data,
// twins, planes, striations, forms, fills, epitaxial crystals, optional face/corner/edge tables
// and edge angles, form areas and volumes), and the listing files' common header and output.
#pragma once

// A point or vector in space.
struct xPoint {
    double x, y, z;
};

// Write "RESULTS.KDL" in the program directory. False (after a message) when it could not be
// written; an earlier listing is then left as it was.
bool prout();

// The face, corner and edge tables of one range of each, to list_file (no faces table when
// skip_faces is not 0).
void prfce(int skip_faces, int face_first, int face_last, int corner_first, int corner_last, int edge_first,
           int edge_last);

// Signed area of the planar polygon V[0..n-1] with normal N; the caller supplies V[n] = V[0] and
// V[n+1] = V[1]. 0 when n <= 0.
double area3D_Polygon(int n, const xPoint* V, xPoint N);

// Start a listing file in the program directory: list_file points at a temporary file beside
// it. False, with the message "Error opening <name> file", when it cannot be created.
bool open_listing_file(const char* name);

// Close list_file and put it in place of the listing file; false, after a message, when a write
// or the close failed (the earlier file is then kept).
bool close_listing_file(const char* name);

// The header of the listings: version, release date, date, time, data file name and title.
void write_listing_header();
