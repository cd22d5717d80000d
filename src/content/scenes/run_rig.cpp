// The run's rig: the player, its number and shooter, the bullets, the chase camera, the sounds and
// the run's screens, shared by every scene that holds a shooting run.

#include "content/scenes/run_rig.h"

#include "content/art/art.h"
#include "content/art/digits.h"
#include "content/art/glyph_templates.h"
#include "content/art/palette.h"
#include "content/panels/run_panels.h"
#include "content/panels/skin_unlock_bar.h"
#include "content/panels/ui_build.h"
#include "content/scenes/sound_objects.h"
#include "content/sound/clip_names.h"
#include "content/track/track.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/render/particles.h"
#include "engine/ui/graphic.h"
#include "game/common/tags.h"
#include "game/run/level_end/needle_animation_events.h"
#include "game/run/player/number_player.h"
#include "game/run/player/player_health.h"
#include "game/run/player/player_skins.h"
#include "game/run/shooting/bullet_pool_manager.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/run/shooting/shooter_number_maker.h"
#include "game/services/plugin_callbacks_manager.h"
#include "game/shell/game_manager.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;

/// The player's solid box sits on its root (the mover's body), while the number's rules sit on
/// the number model under it; the physics hands a collision to the components of the collider's
/// own object, so the root passes its collisions (cutters, the finale cylinder, dollars) on.
class NumberCollisionRelay : public engine::Component {
public:
    engine::Ref<game::NumberPlayer> number;

    void onCollisionEnter(const engine::Collision& collision) override {
        if (number) number->onCollisionEnter(collision);
    }
};

/// A glyph row of the game's numbers under `owner`, wired into its number component.
template <class Number>
Number& numberRow(World& w, Object& owner, r::GlyphLod lod, const r::GlyphSkin& skin) {
    auto& number = owner.addComponent<Number>();
    game::wire(number, numberGlyphRig(w, owner, lod, skin));
    auto& box = owner.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    number.AllNumberCollider = &box;
    return number;
}

/// The skins the player can wear (game/run/player/player_skins.h): the same digit meshes in each
/// skin's look.
void dressSkins(game::NumberPlayer& number) {
    const auto& glyphs = Art::get().glyphs();
    if (!glyphs) return;
    game::DigitMeshes meshes = game::digitMeshes(glyphs, r::NumeralStyle::Latin, r::GlyphLod::Player);
    for (const game::PlayerSkin& skin : game::kPlayerSkins)
        number.skinDresses[std::size_t(skin.index)] = {meshes, game::glyphMaterial(skin.look)};
    number.WhiteMaterial = game::glyphMaterial(game::looks::Blue);
    number.WhiteMaterial.gradientTop = number.WhiteMaterial.gradientBottom = glm::vec4(1);
}

Object& buildPlayer(World& w) {
    Object& player = w.createObject("Player");
    player.setTag(std::string(game::tags::Player));
    player.setLayer(game::layers::PlayerNumber);
    player.transform().setPosition({0, kTrackY, 0});
    auto& body = player.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& box = player.addComponent<engine::BoxCollider>();
    box.center = {0, 1.4f, 0};
    box.size = {kPlayerWidth, 2.8f, 1.0f};
    auto& mover = player.addComponent<game::ObjectMover>();
    mover.SwapLeftLimit = -kPlayerReach;
    mover.SwapRightLimit = kPlayerReach;
    mover.setEnabled(false);  // the start tap enables it

    // The number: digits of the player's skin, leaning back, which reads better from above.
    Object& model = w.createObject("AllNumber", &player);
    model.transform().setLocalEulerAngles({14, 0, 0});
    model.transform().setLocalScale(glm::vec3(2.1f));
    auto& number =
        numberRow<game::NumberPlayer>(w, model, r::GlyphLod::Player, game::kDefaultPlayerSkin.look);
    number.AllNumber = &model;
    dressSkins(number);
    // The player's digits carry a thicker ink line than the track's, as a hero should.
    for (const auto& row : number.NumbersList)
        for (const auto& digit : row.AllDigits)
            if (auto* renderer = digit ? digit->getComponent<r::MeshRenderer>() : nullptr)
                renderer->outlineWidth = 0.12f;
    player.addComponent<NumberCollisionRelay>().number = &number;

    // The auto-shooter: five points across the front; the start tap enables it.
    auto& shooter = player.addComponent<game::PlayerShootController>();
    shooter.CurrentSpawnBullet = 1;
    shooter.BulletSpeed = 60;
    shooter._attackRange = 55;
    engine::Ref<Object>* points[] = {&shooter.BulletShootPoint, &shooter.BulletShootPoint2,
                                     &shooter.BulletShootPoint3, &shooter.BulletShootPoint4,
                                     &shooter.BulletShootPoint5};
    const float lanes[] = {0, -2, 2, -4, 4};
    for (int i = 0; i < 5; ++i) {
        Object& point = w.createObject("ShootPoint", &player);
        point.transform().setLocalPosition({lanes[i], 1.2f, 2.0f});
        *points[i] = &point;
    }
    shooter.setEnabled(false);
    number.shootController = &shooter;
    return player;
}

/// The bullets' pool and their template: small yellow numbers on a body that flies straight.
void buildBullets(World& w) {
    Object& bullet = w.createObject("Bullet");
    bullet.setActive(false);
    bullet.setLayer(game::layers::Bullet);
    auto& body = bullet.addComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.linearDamping = 0;
    auto& maker = numberRow<game::ShooterNumberMaker>(w, bullet, r::GlyphLod::Bullet, game::looks::Gold);
    maker.AllNumberCollider->size = glm::vec3(0.8f);
    // Seen from behind as they fly: their flanks keep most of the gold instead of going brown.
    for (const auto& row : maker.NumbersList)
        for (const auto& digit : row.AllDigits)
            if (auto* renderer = digit ? digit->getComponent<r::MeshRenderer>() : nullptr)
                renderer->material.uvShade = 0.3f;
    bullet.transform().setLocalScale(glm::vec3(0.7f));
    Object& pool = w.createObject("BulletPool");
    pool.setActive(false);  // wired before its creation moment fills the pool
    auto& manager = pool.addComponent<game::BulletPoolManager>();
    manager.bulletPrefab = &bullet;
    manager.poolSize = 40;
    pool.setActive(true);
    auto& physics = engine::Physics::of(w);
    physics.setLayerCollision(game::layers::Bullet, game::layers::PlayerNumber, false);
    physics.setLayerCollision(game::layers::Bullet, game::layers::Bullet, false);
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

/// The one-shot sounds, and the music the game-sound switch turns off.
void buildSound(World& w, game::GameManager& hub) {
    buildSoundManager(w, hub);
    auto& loop = w.createObject("GameMusic").addComponent<engine::AudioSource>();
    loop.clip = engine::AudioService::clip(w, clips::GameMusic);
    loop.loop = true;
    loop.playOnEnable = true;
    loop.volume = 0.45f;
    // Built off: the hub switches it on at its first frame unless game sound is stored off.
    loop.setEnabled(false);
    hub.gamesoundaudio = &loop;
}

/// One burst per heart over the player's head, played when that heart is lost.
void addHeartBursts(World& w, Object& player, game::PlayerHealth& health) {
    for (std::size_t i = 0; i < health.hearts.size(); ++i) {
        Object& o = w.createObject("HeartBurst", &player);
        o.transform().setLocalPosition({(float(i) - 1.0f) * 1.2f, 4.0f, 0});
        auto& p = o.addComponent<r::ParticleSystem>();
        p.settings = r::particle_presets::hitBurst(palette::Danger);
        health.heartParticles.emplace_back(&p);
    }
}

/// The hearts on the player's root (the hazards look for them above what they hit), their
/// screen row, their bursts and sound, and the restart panel for when they are gone.
void addHearts(World& w, Object& player, Object& canvas) {
    auto& health = player.addComponent<game::PlayerHealth>();
    health.heartAudioSource = &player.addComponent<engine::AudioSource>();
    health.heartHitClip = engine::AudioService::clip(w, "heartaudio");
    buildHeartsHud(w, canvas, health);
    addHeartBursts(w, player, health);
    buildRestartPanel(w, canvas, health);
}

/// The dialog shown when no rewarded advert can be played; the callback manager shows copies.
Object& buildNoVideoDialog(World& w, Object& canvas) {
    Object& dialog = ui::fullScreen(w, "NoVideoDialog", canvas);
    ui::backdrop(w, "Backdrop", dialog);
    auto& card = ui::card(w, "Card", dialog, {820, 560});
    auto& title = ui::label(w, "Title", card.object(), {0.5f, 1}, {0, -110}, {760, 120}, "NO VIDEO", 88);
    title.color = palette::Pink.top;
    auto& text =
        ui::label(w, "Text", card.object(), {0.5f, 0.5f}, {0, 10}, {760, 90}, "Try again in a moment", 52);
    text.color = palette::Navy;
    text.outlineWidth = 0;
    auto& ok = ui::button(w, "Ok", card.object(), {0.5f, 0}, {0, 120}, {400, 150},
                          engine::ui::ButtonColor::Green, "OK");
    engine::Ref<Object> self(dialog);  // in a copy, this points at the copy
    ok.onClick.bind([self, &w] {
        if (self) w.destroy(*self);
    });
    dialog.setActive(false);
    return dialog;
}

}  // namespace

RunRig buildRunRig(World& w, game::GameManager& hub, Object& canvas) {
    Object& player = buildPlayer(w);
    hub.MainPlayer = player.getComponent<game::ObjectMover>();
    hub.shootController = player.getComponent<game::PlayerShootController>();
    buildBullets(w);
    Object& camera = buildCamera(w, player);
    hub.MainCamera = &camera;
    Object& focus = w.createObject("CameraAnglesFocus");
    focus.transform().setEulerAngles({21, 0, 0});
    hub.CameraAnglesFocus = &focus;
    buildSound(w, hub);
    addHearts(w, player, canvas);
    // The level end: the needle panel is the complete panel, and the hub pays its claim.
    Object& needle = buildNeedlePanel(w, canvas, hub);
    hub.completecontrol = needle.getComponent<game::NeedleAnimationEvents>();
    buildSkinUnlockBar(w, canvas, hub);  // a won level shows it before the needle panel
    // The rewarded adverts' outcomes reach the hub's grants through the callback manager.
    auto& callbacks = w.createObject("PluginCallBacksManager").addComponent<game::PluginCallBacksManager>();
    callbacks.noVideoDialog = &buildNoVideoDialog(w, canvas);
    return {&player, &camera};
}

}  // namespace content
