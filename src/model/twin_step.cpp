/*
 * Contact twins get their composition-plane cut and edges first, because twin2 copies the main
 * crystal's finished lists.
 */
#include "calc_steps.h"

#include "blocks.h"
#include "composition_planes.h"
#include "corners.h"
#include "edges.h"
#include "intercrystal.h"
#include "twins.h"

void run_twin_step(LengthUnit calculation) {
    bc.cur_crystal = 1;
    if (bc.twin_kind == twin_kind_contact) {
        cplane(crystal_scale(1), calculation);
        if (wxgen.calc_abort) return;
        edges();
        if (wxgen.calc_abort) return;
    }
    // twin2 adds one per individual, so two operators end at 3.
    bc.ncrystal = 1;
    twin2();
    bc.threed_faces_count = bc.nedge;
    if (wxgen.calc_abort) return;
    if (bc.twin_kind == twin_kind_penetration_edges) ptwin(crystal_scale(1));
}
