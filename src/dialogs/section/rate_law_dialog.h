// "Exponential Growth Rate Constants": the rate law a1 + a2 t^b2 + a3 t^b3 + a4 t^b4 of one input
// form, stepping through all forms.
#pragma once

#include "growth_form_editor.h"

struct RateLawValues {
    double a[4] = {};  // a1 .. a4
    double b[3] = {};  // b2 .. b4
};

RateLawValues rate_law_load(int n);
bool rate_law_differs(const RateLawValues& values, int n);
// Only the law's seven slots of form n change.
void rate_law_store(const RateLawValues& values, int n);

class Cformrcon : public GrowthFormEditor {
public:
    // Edit the law of form n; true when closed with OK.
    bool dodialog(int n, wxWindow* parent);

protected:
    void load(int n) override { values = rate_law_load(n); }
    bool differs(int n) const override { return rate_law_differs(values, n); }
    void store(int n) override { rate_law_store(values, n); }
    void build_rows(wxSizer* column) override;
    void bind_rows() override;
    int step_width() const override { return 82; }
    int step_gap() const override { return 60; }
    bool moves_selection() const override { return true; }

private:
    RateLawValues values;
};
