// The main scene "Ardentfall": the hub and its screens, the player on the track with its mover,
// the chase camera, the levels to choose between, and the managers the rules look for.

#include "content/art/digits.h"
#include "content/panels/home_screen.h"
#include "content/panels/ui_build.h"
#include "content/pieces/track.h"
#include "content/scenes/scenes.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/render/render_system.h"
#include "game/common/tags.h"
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

constexpr float kPlayerLayer = 11;

/// One level: its stretch of track, its look and its finish line.
struct LevelSpec {
    const char* name;
    LevelLook look;
    float length;  ///< world units to the finish line
    float speed;   ///< the player's forward speed, units per second
};

Object& buildLevel(World& w, const LevelSpec& spec) {
    Object& level = w.createObject(spec.name);
    buildTrack(w, spec.look, -40, spec.length + 80, &level);
    buildScenery(w, spec.look, spec.length + 60, &level);
    buildFinishLine(w, spec.length, &level);
    auto& manager = level.addComponent<game::LevelManagerShooter>();
    manager.Playerspeed = spec.speed;
    manager.newSkyboxMaterial = spec.look.environment;
    return level;
}

Object& buildPlayer(World& w) {
    Object& player = w.createObject("Player");
    player.setTag(std::string(game::tags::Player));
    player.setLayer(int(kPlayerLayer));
    player.transform().setPosition({0, kTrackY, 0});
    auto& body = player.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& box = player.addComponent<engine::BoxCollider>();
    box.center = {0, 1.4f, 0};
    box.size = {2.5f, 2.8f, 1.0f};
    auto& mover = player.addComponent<game::ObjectMover>();
    mover.SwapLeftLimit = -kLaneLimit + 1.2f;
    mover.SwapRightLimit = kLaneLimit - 1.2f;
    mover.setEnabled(false);  // the start tap enables it
    // The number's digits; the run's own number display takes them over.
    Object& digits = makeDigitRow(w, U"1", r::glyphSkins()[0], {.scale = 2.1f});
    digits.setName("AllNumber");
    digits.setParent(&player, false);
    digits.transform().setLocalEulerAngles({14, 0, 0});  // leaning back reads better from above
    return player;
}

Object& buildCamera(World& w, Object& player) {
    Object& cam = w.createObject("Main Camera");
    cam.addComponent<r::Camera>().fovYDegrees = 56;
    cam.transform().setPosition({0, kTrackY + 14, -18});
    cam.transform().setEulerAngles({21, 0, 0});
    auto& follow = cam.addComponent<game::CameraFollow>();
    follow.target = &player;
    follow.yOffset = 14;
    follow.zOffset = -18;
    // Close on z at once, so the number keeps its size; ease sideways so steering feels soft.
    follow.followSpeedX = 12;
    follow.followSpeedY = 20;
    follow.followSpeedZ = 100;
    cam.addComponent<game::StressReceiver>();
    return cam;
}

void buildSound(World& w, game::GameManager& hub) {
    Object& o = w.createObject("SoundManager");
    auto& source = o.addComponent<engine::AudioSource>();
    auto& sound = o.addComponent<game::SoundManager>();
    sound.audioSource = &source;
    auto clip = [&w](const char* name) { return engine::AudioService::clip(w, name); };
    sound.NumAddsound = clip("NumAddsound");
    sound.WinSound = clip("WinSound");
    sound.BrickSound = clip("BrickSound");
    sound.Shoot = clip("Shoot");
    sound.NumberCollect = clip("NumberCollect");
    sound.WinCheer = clip("WinCheer");
    sound.hammer = clip("hammer");
    sound.punch = clip("punch");
    sound.spike = clip("spike");
    sound.FinishSound = clip("FinishSound");
    sound.heartaudio = clip("heartaudio");
    hub.audioSources.push_back(&source);

    Object& music = w.createObject("GameMusic");
    auto& loop = music.addComponent<engine::AudioSource>();
    loop.clip = clip("GameMusic");
    loop.loop = true;
    loop.playOnEnable = true;
    loop.volume = 0.45f;
    hub.gamesoundaudio = &loop;
    Object& hexagons = w.createObject("HexagoneAudio");
    auto& hex = hexagons.addComponent<engine::AudioSource>();
    hex.clip = clip("BrickSound");
    hub.HexagoneAudio = &hex;
    hub.audioSources.push_back(&hex);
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

    Object& player = buildPlayer(w);
    hub.MainPlayer = player.getComponent<game::ObjectMover>();
    Object& camera = buildCamera(w, player);
    hub.MainCamera = &camera;
    Object& mergePose = w.createObject("MergeCameraPos");
    mergePose.transform().setPosition({0, 27 + kTrackY, -15.6f});
    mergePose.transform().setEulerAngles({60, 0, 0});
    hub.MergeCameraPos = &mergePose;
    Object& focus = w.createObject("CameraAnglesFocus");
    focus.transform().setEulerAngles({21, 0, 0});
    hub.CameraAnglesFocus = &focus;

    buildSound(w, hub);
    Object& canvas = buildMainScreens(w, hub);
    auto& callbacks = w.createObject("PluginCallBacksManager").addComponent<game::PluginCallBacksManager>();
    callbacks.noVideoDialog = &buildNoVideoDialog(w, canvas);
    w.createObject("HandleAdWithDelay").addComponent<game::HandleAdWithDelay>().Timmer = &buildIdleCountdown(w, canvas);
    Object& merge = w.createObject("MergeControl");
    merge.setActive(false);
    hub.MergeControl = &merge;
    Object& skins = w.createObject("SkinPannel");
    skins.setActive(false);
    hub.SkinPannel = &skins;
    Object& numerals = w.createObject("ModernNumPannel");
    numerals.setActive(false);
    hub.ModernNumPannel = &numerals;
}

}  // namespace

void registerArdentfallScene(World& world) { world.registerScene("Ardentfall", buildArdentfall); }

}  // namespace content
