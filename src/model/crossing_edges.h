// The intercrystal edges while the edge step adds and removes them: held in table order and listed
// under their lower face, so that a candidate meets only the edges on its own two faces.
#pragma once

#include <vector>

class CrossingEdges {
public:
    // Edges first..nedge of the model block, for candidates on faces up to faces; the edges before
    // first stay where they are.
    void load(int first, int faces);

    // Edges in the table, those before first included.
    int count() const { return first_ - 1 + alive_; }

    // Calls visit(entry) for each edge on faces f1 and f2 (in either order), in table order; visit
    // may remove the entry it is given. Stops when visit returns false.
    template <class Visit>
    void on_faces(int f1, int f2, Visit visit) const {
        const int low = f1 < f2 ? f1 : f2, high = f1 < f2 ? f2 : f1;
        if (low < 0 || high >= static_cast<int>(head_.size())) return;
        for (int e = head_[low]; e != 0; e = next_[e])
            if (alive_entry_[e] && high_[e] == high && !visit(e)) return;
    }

    int c1(int entry) const { return c1_[entry]; }
    int c2(int entry) const { return c2_[entry]; }

    void remove(int entry);
    void append(int c1, int c2, int f1, int f2);

    // Write the edges back to the model block's table in order and set nedge; once.
    void store();

private:
    int first_ = 1, alive_ = 0;
    bool stored_ = true;
    // Entries from 1 in table order, each linked to the next on the same lower face.
    std::vector<int> c1_, c2_, f1_, f2_, high_, next_, head_, tail_;
    std::vector<char> alive_entry_;
};
