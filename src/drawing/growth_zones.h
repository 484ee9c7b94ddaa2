// The growth-zone sequence on the current output device: one nested section outline per zone,
// either the finished crystal shrunk about the origin (linear zones without epitaxy) or the whole
// morphology recalculated at each zone time by the forms' growth laws.
#pragma once

// All zones of the general sequence (growth laws, or linear zones with epitaxial crystals).
void mulsec();

// All zones of the linear sequence: zone i is the crystal at i/nzones of its size.
void mullin();
