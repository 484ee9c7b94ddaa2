// "Twin Operator (Cartesian)": the record editor of one twin operator with a real direction.
#pragma once

#include "twin_operator_window.h"

class Qtopdat : public TwinOperatorWindow {
public:
    Qtopdat() : TwinOperatorWindow(true) {}

    // Edit twin operator n; isnew 1 when the caller has just appended it. True on OK.
    bool dodialog(int n, int isnew, wxWindow* parent);

private:
    void bind_fields() override;
};
