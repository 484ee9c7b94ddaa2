// Records numbered 1..count, where count is one field of the model and the table has a fixed
// size that the configured maximum may lower: the common ground of the twin operator,
// composition plane, fill and striation lists.
#pragma once

#include <algorithm>

#include "dialogs/base/record_list.h"

class CountedRecords : public RecordList {
public:
    // count: the model's count field; configured: its configured maximum (0 or less, or above
    // the table: the table size); table: the size of the model's arrays.
    CountedRecords(int& count, const int& configured, int table) : count_(count), configured_(configured), table_(table) {}

    int first() const override { return 1; }
    int last() const override { return std::clamp(count_, 0, table_); }
    int count() const override { return count_; }
    int capacity() const override { return configured_ > 0 && configured_ < table_ ? configured_ : table_; }
    void remove_last() override {
        if (count_ > 0) --count_;
    }

protected:
    // A record number inside the table.
    bool valid_slot(int n) const { return n >= 1 && n <= table_; }

    int& count_;

private:
    const int& configured_;
    int table_;
};
