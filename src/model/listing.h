// Results listing "RESULTS.KDL": a plain-text report of the calculated model (crystal data,
// twins, planes, striations, forms, fills, epitaxial crystals, optional face/corner/edge tables
// and edge angles, form areas and volumes), and the listing files' common header and output.
#pragma once

#include <string>

#include "length_unit.h"

// A point or vector in space.
struct xPoint {
    double x, y, z;
};

// Write "RESULTS.KDL" in the listing folder. False (after a message) when it could not be
// written; an earlier listing is then left as it was.
bool prout();

// The face, corner and edge tables of one range of each, to list_file (no faces table when
// skip_faces is not 0); lengths as the unit of the listing's crystal prints them.
void prfce(LengthUnit unit, int skip_faces, int face_first, int face_last, int corner_first, int corner_last, int edge_first,
           int edge_last);

// Signed area of the planar polygon V[0..n-1] with normal N; the caller supplies V[n] = V[0] and
// V[n+1] = V[1]. 0 when n <= 0.
double area3D_Polygon(int n, const xPoint* V, xPoint N);

// The user's own folder of the listing files, $XDG_DATA_HOME/KALDEX (~/.local/share/KALDEX),
// created when missing; listing_path gives a file in it.
std::string listing_folder();
// The same folder's path, without creating it.
std::string listing_folder_path();
std::string listing_path(const char* name);

// Start a listing file in the listing folder: list_file points at a temporary file beside it.
// False, with the message "Error opening <name> file: <path>" and the reason, when it cannot be
// created.
bool open_listing_file(const char* name);

// Close list_file and put it in place of the listing file; false, after a message, when a write
// or the close failed (the earlier file is then kept).
bool close_listing_file(const char* name);

// The header of the listings: version, release date, date, time, data file name and title.
void write_listing_header();
