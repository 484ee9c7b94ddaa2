// The face and form fills as a record list, the members of the fill editors (integer indices in
// standard mode, real indices in Cartesian mode), and "Fill All Forms".
#pragma once

#include "counted_records.h"

// Fills 1..nfill.
class FillRecords : public CountedRecords {
public:
    explicit FillRecords(bool cartesian);

    const char* add_limit_name() const override { return "face/form fills"; }
    const char* save_question() const override { return "Save changes to current fill?"; }
    // The appended slot keeps what it holds.
    int append(bool by_next) override;
    // Standard " %3d   %5d %5d %5d      %s       %d"; Cartesian " %3d  %7.4f %7.4f %7.4f      %s       %d".
    std::string line(int n) const override;
    std::string delete_question(int row) const override;
    void remove_row(int row) override;

private:
    bool cartesian_;
};

// One fill while a fill editor shows it.
struct FillValues : RecordValues {
    explicit FillValues(bool cartesian) : cartesian(cartesian) {}

    bool cartesian;
    int pattern = 0;
    int hkl[3] = {0, 0, 0};
    double q[3] = {0.0, 0.0, 0.0};
    int kind = 0;  // 0 face, 1 form
    int crystal = 0;
    int red = 0, green = 0, blue = 0;

    void load(int n) override;
    bool differs(int n) const override;
    // Stores the fill (crystal 1 while there is one crystal; Cartesian indices as a unit vector),
    // then resolves it to a face or form: false when none matches (the user was asked whether to
    // delete it). Refuses, with a message and storing nothing, colour parts outside 0..255, a
    // crystal outside 0..20 and Cartesian indices that are all zero.
    bool store(int n, bool is_new) override;
    bool acceptable() const;
};

// "Fill All Forms": one form fill per form of the shared list (at most the fill capacity, with
// the capacity warning beyond it), crystal 0, the form's colour and pattern; fills state 2.
// With fills present, asks first whether to delete them; false when that was cancelled.
bool fill_all_forms();
