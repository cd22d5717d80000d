// NumberPlayer's skins: the digit templates wear the meshes and material of the skin the store
// selects (player_skins.h), and the glyphs are rebuilt from them. Content fills `skinDresses`,
// one per row of the skin table.

#include <string>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/run/player/number_player.h"

namespace game {

namespace {

engine::render::MeshRenderer* rendererOf(engine::Object& o) {
    if (auto* r = o.getComponent<engine::render::MeshRenderer>()) return r;
    return o.getComponentInChildren<engine::render::MeshRenderer>(true);
}

}  // namespace

void dressDigitTemplates(const std::vector<engine::Ref<engine::Object>>& templates, const SkinDress& dress,
                         std::string_view outlineHex) {
    for (std::size_t i = 0; i < templates.size(); ++i) {
        engine::render::MeshRenderer* renderer = templates[i] ? rendererOf(*templates[i]) : nullptr;
        if (!renderer) {
            engine::log::error("digit template {} has no mesh renderer", i);
            continue;
        }
        if (i < dress.meshes.size() && dress.meshes[i]) renderer->mesh = dress.meshes[i];
        renderer->material = dress.material;
        if (!outlineHex.empty()) renderer->outlineColor = std::string(outlineHex);
    }
}

void NumberPlayer::SkinController() {
    auto& prefs = engine::preferences(world());
    if (auto row = selectedPlayerSkin(prefs)) {
        dressDigitTemplates(digitPrefabs, skinDresses[*row], kPlayerSkins[*row].outlineHex);
    } else {
        dressDigitTemplates(digitPrefabs, skinDresses[kDefaultPlayerSkin.index],
                            kDefaultPlayerSkin.outlineHex);
        prefs.setInt(kDefaultPlayerSkin.selectKey, 1);
    }
    AddNum(number);
}

void NumberPlayer::OrignalNum() {
    // The track digits' switch to plain numerals comes with the numeral styles of the runner mode.
    dressDigitTemplates(digitPrefabs, skinDresses[kDefaultPlayerSkin.index], {});
}

}  // namespace game
