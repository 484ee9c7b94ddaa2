/*
 * Loads the model block's edges into linked chains, one per lower face, edits them there and
 * writes the survivors back. Call load first, then append and remove, then store.
 */
#include "crossing_edges.h"

#include "blocks.h"

#include <algorithm>

void CrossingEdges::load(int first, int faces) {
    first_ = std::max(first, 1);
    alive_ = 0;
    stored_ = false;
    for (int e = first_; e <= bc.nedge; ++e) faces = std::max({faces, bc.edge_f1[e], bc.edge_f2[e]});
    head_.assign(static_cast<size_t>(std::max(faces, 0)) + 1, 0);
    tail_.assign(head_.size(), 0);
    // Entry 0 is a dummy, so a link of 0 can end a chain.
    for (std::vector<int>* v : {&c1_, &c2_, &f1_, &f2_, &high_, &next_}) v->assign(1, 0);
    alive_entry_.assign(1, 0);
    for (int e = first_; e <= bc.nedge; ++e) append(bc.edge_c1[e], bc.edge_c2[e], bc.edge_f1[e], bc.edge_f2[e]);
}

void CrossingEdges::append(int c1, int c2, int f1, int f2) {
    const int e = static_cast<int>(c1_.size());
    const int low = std::min(f1, f2), high = std::max(f1, f2);
    c1_.push_back(c1), c2_.push_back(c2), f1_.push_back(f1), f2_.push_back(f2);
    high_.push_back(high);
    next_.push_back(0);
    alive_entry_.push_back(1);
    ++alive_;
    // A face outside the table's range is on no candidate: the edge is only kept.
    if (low < 0 || high >= static_cast<int>(head_.size())) return;
    if (tail_[low] != 0)
        next_[tail_[low]] = e;
    else
        head_[low] = e;
    // Adding at the tail keeps the chain in table order.
    tail_[low] = e;
}

void CrossingEdges::remove(int entry) {
    if (!alive_entry_[entry]) return;
    // The links stay, so a walk standing on this entry can go on.
    alive_entry_[entry] = 0;
    --alive_;
}

void CrossingEdges::store() {
    if (stored_) return;
    stored_ = true;
    // Survivors close the gaps: with first_ 5 and entry 2 of 3 removed, entries 1 and 3 go to 5
    // and 6.
    int e = first_ - 1;
    for (size_t k = 1; k < c1_.size(); ++k) {
        if (!alive_entry_[k]) continue;
        ++e;
        bc.edge_c1[e] = c1_[k], bc.edge_c2[e] = c2_[k], bc.edge_f1[e] = f1_[k], bc.edge_f2[e] = f2_[k];
    }
    bc.nedge = e;
}
