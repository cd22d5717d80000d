#pragma once
// Turns a parsed level (level_file.h) into its level object: the root carries the level's rules
// (game::LevelManagerShooter with the level's speed and sky, or game::LevelManager for a runner
// level) and a LevelContents that builds
// everything drawn — track, scenery in the level's look, finish line, pieces and finale — the
// first time the root is enabled. The game holds every level and shows one per scene load, so
// the levels not shown cost only their root.
//
// The root comes back hidden: showing it (setActive(true), as the game manager does) builds it.
// Pieces are made under a holder that is switched on once whole, so each rule's creation and
// first-frame moments run with its fields wired, as in a scene build.

#include "content/levels/level_file.h"
#include "engine/core/world.h"

namespace content {

/// Builds a level's contents into its root at the root's first enable, once.
class LevelContents : public engine::Component {
public:
    LevelData level;

    bool built() const { return built_; }
    /// Builds now if not yet built (for tools that want the objects without showing them).
    void build();

protected:
    void onEnable() override;

private:
    bool built_ = false;
};

/// The level object of `level` under `parent`, hidden, its contents not yet made.
engine::Object& buildLevelObject(engine::World& w, const LevelData& level, engine::Object* parent = nullptr);

}  // namespace content
