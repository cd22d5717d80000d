#pragma once
// Internal to physics: which pairs of colliders touch, step by step, turned into enter, stay and
// exit. The step reports every touching pair (in any order, repeats allowed); the tracker diffs
// them against the last step and hands back the changes sorted into one fixed order (exits, then
// enters, then stays; each by pair), so a run repeats bit for bit. Colliders are named by the
// numbers the physics gives them in creation order. Knows nothing of Bullet or of objects.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics {

enum class ContactPhase : uint8_t { Exit, Enter, Stay };

struct PairKey {
    uint32_t a = 0, b = 0;  ///< a < b
    uint64_t packed() const { return (uint64_t(a) << 32) | b; }
    bool operator==(const PairKey&) const = default;
};

inline PairKey makePair(uint32_t x, uint32_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

struct PairChange {
    PairKey pair;
    ContactPhase phase;
    int touch = -1;  ///< index into this step's touches (enter, stay); -1 for an exit
};

class ContactTracker {
public:
    /// Starts a step: forgets last step's list of touches (not the pairs that were touching).
    void beginStep() { touches_.clear(); }
    /// Reports a touching pair this step; returns its index for the caller's own per-touch data.
    int touch(uint32_t x, uint32_t y) {
        touches_.push_back({makePair(x, y), int(touches_.size())});
        return touches_.back().index;
    }
    /// Diffs this step's touches against the last step's; the result is sorted.
    void endStep(std::vector<PairChange>& out);
    /// Ends every contact of `id` (it left the world) and appends their exits to `out`.
    void forget(uint32_t id, std::vector<PairChange>& out);
    /// Drops everything without exits (a new scene's world).
    void clear() { touching_.clear(), touches_.clear(); }
    bool touching(uint32_t x, uint32_t y) const;
    size_t touchingCount() const { return touching_.size(); }

private:
    struct Touch {
        PairKey pair;
        int index;
    };
    std::vector<Touch> touches_;
    std::vector<uint64_t> touching_;  ///< sorted packed pairs that touched at the last step
    std::vector<uint64_t> scratch_;
    std::vector<PairChange> changes_;
};

}  // namespace engine::physics
