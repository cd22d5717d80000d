// The main scene "Ardentfall": the hub and its screens, the player on the track with its mover,
// the chase camera, the levels to choose between, and the managers the rules look for.

#include <cmath>

#include "content/art/art.h"
#include "content/art/digits.h"
#include "content/panels/home_screen.h"
#include "content/panels/merge_boards.h"
#include "content/panels/run_panels.h"
#include "content/track/run_objects.h"
#include "content/panels/ui_build.h"
#include "content/track/track.h"
#include "content/scenes/run_rig.h"
#include "content/scenes/scenes.h"
#include "content/scenes/sound_objects.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/render/render_system.h"
#include "engine/physics/physics.h"
#include "game/common/tags.h"
#include "game/run/bullet_pool_manager.h"
#include "game/run/gate_controller_shooting.h"
#include "game/run/needle_animation_events.h"
#include "game/run/glyph_templates.h"
#include "game/run/non_player_num.h"
#include "game/run/number_player.h"
#include "game/run/player_shoot_controller.h"
#include "game/run/run_tags.h"
#include "game/run/shooter_number_maker.h"
#include "engine/render/color.h"
#include "game/services/analytics_manager.h"
#include "game/services/handle_ad_with_delay.h"
#include "game/services/plugin_callbacks_manager.h"
#include "game/shell/camera_rig.h"
#include "game/shell/game_manager.h"
#include "game/shell/object_mover.h"
#include "game/shell/sound_manager.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;

/// One level: its stretch of track, its look and its finish line.
struct LevelSpec {
    const char* name;
    LevelLook look;
    float length;  ///< world units to the finish line
    float speed;   ///< the player's forward speed, units per second
};

void buildBlock(World& w, Object& level, glm::vec3 at, int value);

/// The wall across the track that ends the level: reaching it completes the run.
void buildFinaleWall(World& w, Object& level, float z) {
    Object& wall = w.createObject("FinaleWall", &level);
    wall.setTag("BricksWall");
    wall.transform().setPosition({0, kTrackY, z});
    auto& trigger = wall.addComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = {0, 3, 0};
    trigger.size = {kTrackWidth, 6, 2};
    const glm::vec4 colors[] = {engine::render::hexColor("FF8A2B"), engine::render::hexColor("FFB81F")};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 8; ++col) {
            Object& brick = w.createObject("Brick", &wall);
            auto& mr = brick.addComponent<r::MeshRenderer>();
            mr.mesh = Art::get().cube;
            mr.material.color = colors[(row + col) % 2];
            float offset = row % 2 ? 0.5f : 0.0f;
            brick.transform().setLocalPosition({-kTrackWidth * 0.5f + (float(col) + 0.5f + offset) * kTrackWidth / 8.5f,
                                                0.75f + float(row) * 1.5f, 0});
            brick.transform().setLocalScale({kTrackWidth / 8.5f - 0.1f, 1.4f, 1.0f});
        }
}

Object& buildLevel(World& w, const LevelSpec& spec) {
    Object& level = w.createObject(spec.name);
    buildTrack(w, spec.look, -40, spec.length + 80, &level);
    buildScenery(w, spec.look, spec.length + 60, &level);
    buildFinishLine(w, spec.length, &level);
    buildFinaleWall(w, level, spec.length + 45);
    // Gates: a skill pair early on (fire rate good, range bad), and a multiply gate mid-way.
    using Skill = game::GateControllerShooting::SkillTypes;
    buildSkillGate(w, {.at = {-3.8f, kTrackY, 32}, .skill = Skill::FireRate, .amount = 3}, &level);
    buildSkillGate(w, {.at = {3.8f, kTrackY, 32}, .skill = Skill::Range, .amount = -5}, &level);
    buildMultiplyGate(w, {.at = {0, kTrackY, std::round(spec.length * 0.55f / 15.0f) * 15.0f + 7.5f}, .value = 2}, &level);
    // Rows of numbered blocks, about 15 apart, good and dangerous mixed.
    const int values[] = {4, -3, 12, 8, -6, 20, 15, -10, 30, 25, -12, 40, 50, -20, 64};
    // Good numbers lie on the way; dangerous ones stand near the rails, to be shot down first.
    for (int row = 0; row * 15 + 40 < int(spec.length) - 20; ++row) {
        float z = 40.0f + float(row) * 15.0f;
        int value = values[row % 15];
        float x = value < 0 ? (row % 2 ? 6.0f : -6.0f) : float(row % 3 - 1) * 2.5f;
        buildBlock(w, level, {x, kTrackY, z}, value);
    }
    auto& manager = level.addComponent<game::LevelManagerShooter>();
    manager.Playerspeed = spec.speed;
    manager.newSkyboxMaterial = spec.look.environment;
    return level;
}

/// A glyph row of the game's numbers under `owner`, wired into its number component.
template <class Number>
Number& numberRow(World& w, Object& owner, r::GlyphLod lod, const r::GlyphSkin& skin) {
    auto& number = owner.addComponent<Number>();
    const r::GlyphLibrary* glyphs = Art::get().glyphs();
    game::GlyphRowRig rig = glyphs ? game::buildGlyphTemplates(w, owner, *glyphs, r::NumeralStyle::Latin, lod, skin)
                                   : game::buildGlyphRowRig(w, owner);
    game::wire(number, rig);
    auto& box = owner.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    number.AllNumberCollider = &box;
    return number;
}

/// A numbered block on the track: good numbers add to the player, dangerous ones cost it.
void buildBlock(World& w, Object& level, glm::vec3 at, int value) {
    Object& block = w.createObject("Block", &level);
    block.setTag(std::string(game::tags::NonPlayerNum));
    block.transform().setPosition(at);
    bool bad = value < 0;
    auto& number = numberRow<game::NonPlayerNum>(w, block, r::GlyphLod::Track, r::glyphSkins()[bad ? 1 : 0]);
    number.number = bad ? -value : value;
    number.IsNegativeNum = bad;
    number.AllNumberCollider->size = {2.2f, 2.4f, 1};
    number.MinusSign = &makeDigitRow(w, U"-", r::glyphSkins()[1], {.lod = r::GlyphLod::Track, .scale = 1.0f}, &block);
    number.MinusSign->transform().setLocalPosition({-1.2f, 0, 0});
    number.MinusSign->setActive(bad);
    block.transform().setLocalScale(glm::vec3(1.3f));
}

/// The dialog shown when no rewarded advert can be played; the callback manager shows copies.
Object& buildNoVideoDialog(World& w, Object& canvas) {
    Object& dialog = ui::element(w, "NoVideoDialog", canvas, {0.5f, 0.5f}, {1080, 1920});
    dialog.getComponent<engine::ui::RectTransform>()->stretch();
    ui::backdrop(w, "Backdrop", dialog);
    auto& card = ui::card(w, "Card", dialog, {820, 560});
    auto& title = ui::label(w, "Title", card.object(), {0.5f, 1}, {0, -110}, {760, 120}, "NO VIDEO", 88);
    title.color = engine::render::hexColor("FF8AB8");
    auto& text = ui::label(w, "Text", card.object(), {0.5f, 0.5f}, {0, 10}, {760, 90}, "Try again in a moment", 52);
    text.color = engine::render::hexColor("1B2559");
    text.outlineWidth = 0;
    auto& ok = ui::button(w, "Ok", card.object(), {0.5f, 0}, {0, 120}, {400, 150}, engine::ui::ButtonColor::Green, "OK");
    engine::Ref<Object> self(dialog);  // in a copy, this points at the copy
    ok.onClick.bind([self, &w] {
        if (self) w.destroy(*self);
    });
    dialog.setActive(false);
    return dialog;
}

/// The idle advert's count-down in a corner; its first child carries the label.
Object& buildIdleCountdown(World& w, Object& canvas) {
    Object& timer = ui::element(w, "Timmer", canvas, {0.5f, 0.5f}, {260, 260}, {0, 200});
    auto& ring = timer.addComponent<engine::ui::Image>();
    ring.shape = engine::ui::ShapeKind::Circle;
    ring.color = engine::render::hexColor("1B2559");
    ui::label(w, "Count", timer, {0.5f, 0.5f}, {0, 0}, {200, 200}, "3", 150);
    timer.setActive(false);
    return timer;
}

void buildArdentfall(World& w) {
    // The hub goes first, so the mover and the camera read the stored level at their first frame.
    w.setExecutionOrder<game::GameManager>(-100);
    Object& hubObject = w.createObject("GameManager");
    auto& hub = hubObject.addComponent<game::GameManager>();
    hubObject.addComponent<game::Constants>();
    w.createObject("DruvAnalysisManager").addComponent<game::DruvAnalysisManager>();

    const LevelSpec levels[] = {
        {"Level 1", dayLook(), 260, 10},
        {"Level 2", eveningLook(2), 300, 11},
        {"Level 3", [] { LevelLook l = dayLook(); l.seed = 3; return l; }(), 340, 12},
    };
    for (const LevelSpec& spec : levels) {
        Object& level = buildLevel(w, spec);
        level.setActive(false);
        hub.Levels.push_back(&level);
    }
    Object& infinite = buildLevel(w, {"Infinite Track", eveningLook(9), 2000, 12});
    infinite.setActive(false);
    hub.InfiniteTrack = &infinite;

    Object& canvas = buildMainScreens(w, hub);
    RunRig rig = buildRunRig(w, hub, canvas);
    if (auto* number = rig.player->getComponentInChildren<game::NumberPlayer>(true)) buildNumberUpgrade(w, hub, *number);
    auto& callbacks = w.createObject("PluginCallBacksManager").addComponent<game::PluginCallBacksManager>();
    callbacks.noVideoDialog = &buildNoVideoDialog(w, canvas);
    w.createObject("HandleAdWithDelay").addComponent<game::HandleAdWithDelay>().Timmer = &buildIdleCountdown(w, canvas);
    buildMergeBoards(w, hub, canvas);
}

}  // namespace

void registerArdentfallScene(World& world) { world.registerScene("Ardentfall", buildArdentfall); }

}  // namespace content
