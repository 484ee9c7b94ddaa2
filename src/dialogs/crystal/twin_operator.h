// "Twin Operator": the record editor of one twin operator with integer indices and its parent.
#pragma once

#include "twin_operator_window.h"

class Ctopdat : public TwinOperatorWindow {
public:
    Ctopdat() : TwinOperatorWindow(false) {}

    // Edit twin operator n; isnew 1 when the caller has just appended it. True on OK.
    bool dodialog(int n, int isnew, wxWindow* parent);

private:
    void bind_fields() override;
};
