#pragma once
// The recipes of the game's sounds: one per name of clip_names.h, each a few notes of the
// engine's synthesizer. The world's clip library is made from this table (AudioService::install).

#include "engine/audio/clip_library.h"

namespace content {

/// Every clip the game names, in a stable order; the table lives for the whole process.
engine::ClipRecipes clipRecipes();

}  // namespace content
