// Section listing "SECTOUT.KDL": the outline of the current planar section of the crystal, its
// corners with their in-plane coordinates and the faces through them, and its edges.
#pragma once

// Write the body of the section listing for the current zone to the open list_file.
void lstsec();

// The whole "SECTOUT.KDL" in the listing folder: header, then lstsec. Shows "No section
// corners" when there is no section, or an error message when the file cannot be written (an
// earlier file is then kept); true when the file was written.
bool write_section_listing_file();
