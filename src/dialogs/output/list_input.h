// "List Input": which optional tables the results listing carries.
#pragma once

#include "dialogs/base/validialog.h"

struct ListInputValues {
    bool detail = false;       // faces, corners and edges of each crystal
    bool edge_angles = false;  // angles between edges in faces
};
ListInputValues clstinp_load();
void clstinp_store(const ListInputValues& values);

class Clstinp : public Validialog {
public:
    // True after OK, with the two switches stored.
    bool dodialog(wxWindow* parent);

    ListInputValues values;
};
