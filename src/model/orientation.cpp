/*
 * Sets the view, saved-view and clinographic matrices in wxgen, either from an orientation stored
 * in bc or from its start angles and clinographic setting, and writes the resulting view matrix
 * back to bc.orient_mat.
 */
#include "orientation.h"

#include "blocks.h"
#include "rotation.h"

void inirot() {
    if (bc.have_orient_mat == 1) {
        rdiag(wxgen.saved_view_matrix);
        copy_matrix(bc.orient_mat, wxgen.view_matrix);
        rotate(0);
        wxgen.clino_on = 0;
        rdiag(wxgen.clino_matrix);
        // The stored orientation is used once: unless the flag is set again, the next call takes
        // the other branch.
        bc.have_orient_mat = 0;
    } else {
        rdiag(wxgen.view_matrix);
        // Must precede the clinographic matrix, which is multiplied into the view matrix
        // afterwards.
        if (bc.rot0[1] != 0.0 || bc.rot0[2] != 0.0 || bc.rot0[3] != 0.0) inimat();
        if (bc.display_mode == display_mode_stereonet) {
            // Stereonet: a quarter turn about +y (x goes to -z), whatever the clinographic setting.
            wxgen.clino_on = bc.clino_view ? 1 : 0;
            rdiag(wxgen.clino_matrix);
            wxgen.clino_matrix[1][1] = 0.0, wxgen.clino_matrix[1][3] = -1.0;
            wxgen.clino_matrix[3][1] = 1.0, wxgen.clino_matrix[3][3] = 0.0;
            mmul(wxgen.clino_matrix, wxgen.view_matrix);
        } else if (bc.clino_view) {
            copy_matrix(bc.clino_mat, wxgen.clino_matrix);
            wxgen.clino_on = 1;
            mmul(wxgen.clino_matrix, wxgen.view_matrix);
        } else {
            wxgen.clino_on = 0;
            rdiag(wxgen.clino_matrix);
        }
        rotate(0);
        rdiag(wxgen.saved_view_matrix);
    }
    copy_matrix(wxgen.view_matrix, bc.orient_mat);
}
