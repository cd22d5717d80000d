/*
 * Diffs two sorted lists of packed pairs, this step's touches and the pairs left from the step
 * before, in one merge walk. The current pairs then become the list that the next step, forget()
 * and touching() work on, so it has to stay sorted.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

namespace engine::physics {

void ContactTracker::endStep(std::vector<PairChange>& out) {
    // Several touches of one pair (a manifold and a sweep) count once: keep the first reported.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& l, const Touch& r) {
        return l.pair.packed() != r.pair.packed() ? l.pair.packed() < r.pair.packed() : l.index < r.index;
    });
    scratch_.clear();
    size_t first = out.size();
    size_t i = 0, j = 0;
    while (i < touches_.size() || j < touching_.size()) {
        // UINT64_MAX marks a used-up list; two different ids never pack to it. Last step {1-2,
        // 1-3} and now {1-3, 2-3} give exit 1-2, stay 1-3, enter 2-3.
        uint64_t now = i < touches_.size() ? touches_[i].pair.packed() : UINT64_MAX;
        uint64_t was = j < touching_.size() ? touching_[j] : UINT64_MAX;
        if (was < now) {
            out.push_back({{uint32_t(was >> 32), uint32_t(was)}, ContactPhase::Exit, -1});
            ++j;
            continue;
        }
        out.push_back(
            {touches_[i].pair, was == now ? ContactPhase::Stay : ContactPhase::Enter, touches_[i].index});
        scratch_.push_back(now);
        if (was == now) ++j;
        while (i < touches_.size() && touches_[i].pair.packed() == now) ++i;
    }
    touching_.swap(scratch_);
    // Pairs are already in order within each phase: three passes keep that without a sort.
    changes_.assign(out.begin() + long(first), out.end());
    // Only this call's changes are regrouped; entries the caller already had in `out` stay in
    // front.
    out.resize(first);
    for (ContactPhase phase : {ContactPhase::Exit, ContactPhase::Enter, ContactPhase::Stay})
        for (const PairChange& c : changes_)
            if (c.phase == phase) out.push_back(c);
}

void ContactTracker::forget(uint32_t id, std::vector<PairChange>& out) {
    // Erasing keeps the remaining pairs in order, which the binary search in touching() relies on.
    std::erase_if(touching_, [&](uint64_t p) {
        if (uint32_t(p >> 32) != id && uint32_t(p) != id) return false;
        out.push_back({{uint32_t(p >> 32), uint32_t(p)}, ContactPhase::Exit, -1});
        return true;
    });
}

bool ContactTracker::touching(uint32_t x, uint32_t y) const {
    return std::binary_search(touching_.begin(), touching_.end(), makePair(x, y).packed());
}

}  // namespace engine::physics
