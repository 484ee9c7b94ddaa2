/*
 * Copies crystals between slots by expanding field lists into one copy_slot call per field; a bad
 * slot or equal slots change nothing.
 */
#include "crystal_copy.h"

#include "blocks.h"
#include "crystal_fields.h"

void copy_crystal(int to, int from) {
    if (!is_crystal_slot(to) || !is_crystal_slot(from) || to == from) return;
#define KALDEX_COPY_FIELD(name) crystal_fields::copy_slot(bc.name, to, from);
    KALDEX_CRYSTAL_IDENTITY_FIELDS(KALDEX_COPY_FIELD)
#undef KALDEX_COPY_FIELD
}

void move_crystal(int to, int from) {
    if (!is_crystal_slot(to) || !is_crystal_slot(from) || to == from) return;
    // Slot from is not cleared here or below.
    copy_crystal(to, from);
#define KALDEX_COPY_FIELD(name) crystal_fields::copy_slot(bc.name, to, from);
    KALDEX_CRYSTAL_PLACE_FIELDS(KALDEX_COPY_FIELD)
#undef KALDEX_COPY_FIELD
}
