#pragma once
// The level choice of the main scene as pure rules: which level object a stored level counter
// shows, the caption it gets and the attribution event it raises. The hub applies them.

#include <cstddef>
#include <optional>
#include <string>

namespace game::levels {

/// "CurrentLevel" as the game reads it: a negative counter counts as level index 0.
int readLevel(int stored);

/// "LEVEL 0" + (c + 1) while c <= 8, else "LEVEL " + (c + 1): LEVEL 01, LEVEL 09, LEVEL 10.
std::string levelLabel(int level);
/// Test mode's caption: always "LEVEL 0" + (LevelNo + 1).
std::string testLevelLabel(int levelNo);

/// The level object to show for `level` among `count` objects. Levels cycle through the first
/// count - 1 objects (the last one is never chosen); a single object is always shown; with none
/// there is nothing to show.
std::optional<std::size_t> levelObjectIndex(int level, std::size_t count);

/// "level_4_started", "level_6_started" or "level_11_started" for level indexes 3, 5 and 10.
std::optional<std::string> attributionLevelEvent(int level);

}  // namespace game::levels
