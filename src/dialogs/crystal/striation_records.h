// The striations as a record list, the members of the striation editor, and the settings of the
// striations dialog for all striations.
#pragma once

#include "counted_records.h"

// Striations 1..nstriations.
class StriationRecords : public CountedRecords {
public:
    StriationRecords();

    const char* add_limit_name() const override { return "striated forms"; }
    const char* save_question() const override { return "Save changes to current striation?"; }
    // Face 1 0 0, direction 0 0 1, spacing 0.1 (as single precision), crystal 0.
    int append(bool by_next) override;
    // " %2d %5d %5d %5d   %5d %5d %5d %8.4f"
    std::string line(int n) const override;
    std::string delete_question(int row) const override;
    void remove_row(int row) override;
};

// One striation while its editor shows it.
struct StriationValues : RecordValues {
    int face[3] = {1, 0, 0};
    int dir[3] = {0, 0, 1};
    double spacing = 0.1;
    int crystal = 0;

    void load(int n) override;
    // The spacing counts as changed only beyond 0.00005.
    bool differs(int n) const override;
    // Faces of all zero indices, a spacing of 0 or less and a crystal outside 0..20 are refused.
    bool store(int n, bool is_new) override;
    bool acceptable() const;
};

struct StriationSettings {
    bool random = false;
    double max_length = 0.0;
    double max_interval = 0.0;
};

StriationSettings load_striation_settings();
void store_striation_settings(const StriationSettings& settings);
