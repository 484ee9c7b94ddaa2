// Editing the form list that all crystals share: crystal k owns the contiguous run
// xtl_form_first[k]..xtl_form_last[k]. Every per-form value moves with its form.
#pragma once

#include <string>
#include <vector>

#include "capacities.h"

// Largest magnitude of a Miller index. "-9999" fills the narrowest index column of the data
// file (five characters), and the integer arithmetic on indices (sums such as h+k and
// h+2k+2l in the symmetry codes, squares in the d-spacing) stays well inside int.
constexpr int max_miller_index = 9999;

// True when each of h, k and l lies within -max_miller_index..max_miller_index.
bool miller_indices_in_range(int h, int k, int l);

// The message for indices outside that range: "Miller indices must lie between -9999 and 9999".
std::string miller_range_message();

// Form slot dst takes every per-form value of slot src.
void copy_form(int dst, int src);

// The crystal that owns input form n, looked for among crystals 1..crystals only (every crystal by
// default); 0 when none of them does.
int crystal_of_form(int n, int crystals = cap_crystals);

// Add the form (h k l) with central distance d to crystal n, or change the distance of the same
// form already there. A full list is refused with the capacity warning for "input forms".
void addform(int n, int h, int k, int l, double d);

// Within a crystal of several (and no twins), Cartesian forms closer than this in every real
// index are the same form; in a shared list only equal indices are.
constexpr double cartesian_form_match = 0.001;

// addform for the Cartesian form (qx, qy, qz).
void addformq(int n, double qx, double qy, double qz, double d);

// Remove the form at 0-based position i of the current crystal from its run (nform unchanged;
// the slot after the shortened run keeps a stale copy that movefldown closes).
void deleteone(int i);

// Close the gap after the current crystal's run left by deleteone (crystals after it move down).
void movefldown();

// Open one free, cleared slot right after the current crystal's run (crystals after it move up).
// Changes neither nform nor the run. Returns false when no slot could be opened (a full list
// gets the capacity warning).
bool moveflup();

// Drop the epitaxial guests: their forms leave the list, which keeps crystal 1's forms only; one
// crystal, crystal 1 current, epitaxy off. Every road that removes the guests ends here, so that
// the form count never counts forms of a crystal that is gone.
void drop_guest_crystals();

// True when the drawing mode uses the 3D canvas (OpenGL modes 2, 3, 4 and 6).
bool get3D();

// Bounds of a value that Rescale, Multiply or the resize cursor changes. They keep eight decimal
// orders below the largest number and above the smallest full-precision one for the products the
// program forms with these values (a drawing scale is a fixed scale times the rescale factor
// times dots per inch or plotter units; a length times a unit factor), and keep a value's digits.
constexpr double largest_scaled_value = 1e300;
constexpr double smallest_scaled_value = 1e-300;

// One change of scale: the values a command multiplies by a factor, or divides by it. A factor is
// refused, and nothing changes, when it would take the size of a value past largest_scaled_value
// or, for a value that is not 0, below smallest_scaled_value. A value already past a bound may be
// brought back towards it; values that are not finite are left as they are.
class ScaleChange {
public:
    // name says what the value is ("central distance"), owner whose (" of form 1 (1 0 0) of crystal 2").
    void multiply(double& value, std::string name, std::string owner = {}) {
        values_.push_back({&value, std::move(name), std::move(owner), false});
    }
    void divide(double& value, std::string name, std::string owner = {}) {
        values_.push_back({&value, std::move(name), std::move(owner), true});
    }
    // A setting that the crystal uses only when in_use: otherwise it blocks no factor, and a factor
    // that would take it past a bound takes it to the bound.
    void multiply_setting(double& value, bool in_use, std::string name, std::string owner = {}) {
        values_.push_back({&value, std::move(name), std::move(owner), false, !in_use});
    }
    void divide_setting(double& value, bool in_use, std::string name, std::string owner = {}) {
        values_.push_back({&value, std::move(name), std::move(owner), true, !in_use});
    }
    // Why factor is refused, empty when every value takes it: "The <factor_name> <factor> would
    // make the <name> <value><owner> larger than 1e+300 - nothing was <done>".
    std::string refusal(double factor, const std::string& factor_name, const std::string& done) const;
    // Change every value by factor.
    void apply(double factor) const;

private:
    struct Value {
        double* value;
        std::string name;
        std::string owner;
        bool divided;
        bool held_at_bounds = false;
    };
    std::vector<Value> values_;
};

// The factor as the user typed it: the fewest digits that read back as the same number.
std::string factor_text(double factor);

// "form i (h k l) of crystal k" for form slot f, i counted within crystal k ("form i of crystal
// k" in Cartesian mode).
std::string form_name(int f);
