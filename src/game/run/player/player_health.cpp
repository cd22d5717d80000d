/*
 * Counts the player's hearts down and turns the loss of the last one into a broken number, a
 * restart panel and a scene reload. Both kinds of hit lower currentHealth, redraw the hearts from
 * it, stop the shared mover and end in Die, whose isDead flag then shuts out later hits. The
 * restart button continues the chain: time runs again, the panel closes, and its callback starts
 * the reload. A simpler restart panel and the obstacle crash reach the same reload helper without
 * touching the hearts.
 */
#include "game/run/player/player_health.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/common/hub.h"
#include "game/common/panel_exit.h"
#include "game/run/player/number_player.h"
#include "game/services/ad_controller.h"
#include "game/services/advert_requests.h"
#include "game/stage/destroy_mesh.h"
#include "game/stage/object_mover.h"
#include "game/stage/scene_loads.h"

namespace game {
namespace {

void reloadActiveScene(engine::World& world) { scenes::load(world, scenes::Load::ReloadActive); }

}  // namespace

// --- PlayerHealth ---

void PlayerHealth::onFirstFrame() {
    // Health comes from the list's length, so it must be set before the first redraw or every
    // heart would show empty.
    currentHealth = int(hearts.size());
    ValidateArrays();
    UpdateHeartsUI();
}

void PlayerHealth::ValidateArrays() {
    // A mismatch only warns: playHeartEffect checks its index, so a heart without a particle is
    // still lost, but with neither particle nor sound.
    if (heartParticles.size() != hearts.size())
        engine::log::warn("[PlayerHealth] heartParticles length mismatch with hearts!");
}

void PlayerHealth::UpdateHeartsUI() {
    // With 3 hearts and currentHealth 2, hearts 0 and 1 are full and heart 2 is empty.
    for (std::size_t i = 0; i < hearts.size(); ++i)
        if (hearts[i]) hearts[i]->sprite = int(i) < currentHealth ? fullHeart : emptyHeart;
}

void PlayerHealth::TakeHit() {
    if (isDead) return;
    // Lowering the count first makes it the index of the lost heart: going from 3 to 2 plays
    // effect 2, the rightmost full one in list order.
    currentHealth = std::max(currentHealth - 1, 0);
    playHeartEffect(currentHealth);  // the heart just lost
    UpdateHeartsUI();
    if (currentHealth > 0) return;
    stopMover();
    Die();
    engine::log::debug("--------------valuecheck");
}

void PlayerHealth::InstantDeath() {
    if (isDead) return;
    // Runs before the count is zeroed, since currentHealth bounds the loop: hearts already lost
    // don't play again.
    for (int i = 0; i < currentHealth && i < int(hearts.size()); ++i) playHeartEffect(i);
    currentHealth = 0;
    UpdateHeartsUI();
    stopMover();
    Die();
    engine::log::debug("---------hit-------");
}

void PlayerHealth::stopMover() {
    if (ObjectMover* mover = ObjectMover::Instance.get()) mover->moveSpeed = 0;
}

void PlayerHealth::playHeartEffect(int index) {
    if (index < 0 || index >= int(heartParticles.size()) || !heartParticles[index]) return;
    heartParticles[index]->play();
    // One sound per heart: an instant death with three hearts plays it three times at once.
    if (heartAudioSource && heartHitClip) heartAudioSource->playOneShot(heartHitClip);
    startRoutine(stopEmitting(heartParticles[index]));
}

engine::Routine PlayerHealth::stopEmitting(engine::Ref<engine::render::ParticleSystem> particles) {
    // The particle reference is the routine's own copy and is tested again after the wait, as the
    // particle may be gone by then.
    co_await engine::seconds(particleDuration);
    if (particles) particles->stop();  // what was emitted lives on
}

void PlayerHealth::Die() {
    if (isDead) return;
    // Set here and not in the callers: a caller that set it first would make Die return before
    // doing anything.
    isDead = true;
    if (NumberPlayer* player = NumberPlayer::Instance.get()) player->BreakMesh();
    if (RestartPanel) invoke(METHOD(ShowRestartPanel), 2.0f);
    if (restartButton) {
        // Clearing first keeps a single restart listener from code, so one tap starts one restart.
        restartButton->onClick.removeAllListeners();
        engine::Ref<PlayerHealth> self = this;
        restartButton->onClick.addListener([self] {
            if (self) self->OnRestartPressed();
        });
    }
}

void PlayerHealth::ShowRestartPanel() {
    FAIL_NULL(RestartPanel);
    setShown(RestartPanel, true);
    world().time().setTimeScale(0);
}

void PlayerHealth::OnRestartPressed() {
    // Back to 1 before the wait, whatever showed the panel: a wait at time scale 0 never ends.
    world().time().setTimeScale(1);
    // The advert is optional and nothing here waits for it; the panel closes and the scene reloads
    // either way.
    if (AdController::instance) {
        adverts::requestInterstitial("PlayerHealth::OnRestartPressed");
        engine::log::info("OnRestartPressed");
    }
    // The card slides out, then the scene reloads.
    engine::Ref<PlayerHealth> self = this;
    closePanel(RestartPanel, [self] {
        if (self) self->startRoutine(self->reloadNextFrame());
    });
}

engine::Routine PlayerHealth::reloadNextFrame() {
    co_await engine::seconds(0);
    reloadActiveScene(world());
}

// Clearing isDead lets hits count again, and the redraw must follow the refilled count.
void PlayerHealth::ResetHealth() {
    isDead = false;
    currentHealth = int(hearts.size());
    UpdateHeartsUI();
    for (auto& particles : heartParticles)
        if (particles) particles->stop(true);
}

// --- RestartPanelControl ---

void RestartPanelControl::onEnable() {
    if (RestartButton) RestartButton->onClick.removeAllListeners();
}

void RestartPanelControl::ShowRestartPanel() { setShown(RestartPanel, true); }

void RestartPanelControl::OnRestartButtonClicked() {
    closePanel(RestartPanel);  // its card slides out within the wait below
    AdController* ads = AdController::instance.get();
    if (ads) ads->ShowAd(AdController::INTERSTITIAL);
    // The hearts' panel may have frozen time; the wait below runs on game time.
    world().time().setTimeScale(1);
    invoke(METHOD(ReloadActiveScene), 0.5f);
    if (ads) ads->ShowBannerAd(AdController::ADAPTIVE);
}

void RestartPanelControl::ReloadActiveScene() { reloadActiveScene(world()); }

// --- PlayerCrash ---

void PlayerCrash::onTriggerEnter(engine::Collider& other) { crashInto(other.object()); }

void PlayerCrash::onCollisionEnter(const engine::Collision& collision) {
    // A collision may carry no object, unlike a trigger contact, which passes its collider by
    // reference.
    if (collision.object) crashInto(*collision.object);
}

void PlayerCrash::crashInto(const engine::Object& other) {
    if (!other.compareTag(obstacleTag)) return;
    engine::log::info("💥 Player crashed! Reloading scene...");
    reloadActiveScene(world());
}

// --- PlayerDestruction ---

namespace {
/// The X size of the part's mesh bounds, or none for a part without a mesh.
std::optional<float> meshWidth(const engine::Object& part) {
    auto* renderer = part.getComponent<engine::render::MeshRenderer>();
    if (!renderer || !renderer->mesh) return std::nullopt;
    return renderer->mesh->boundsMax.x - renderer->mesh->boundsMin.x;
}
}  // namespace

void PlayerDestruction::AddSpacing() {
    if (numberParts.empty()) return;
    constexpr float kGap = 1.0f;
    // Gaps lie only between parts: widths 2, 1 and 2 give 2 + 5 = 7, so with this object at x 0
    // the parts go to -3.5, -0.5 and 1.5.
    float total = kGap * float(numberParts.size() - 1);
    for (auto& part : numberParts)
        if (part) total += meshWidth(*part).value_or(0.0f);
    glm::vec3 here = transform().position();
    float x = here.x - total / 2.0f;
    for (auto& part : numberParts) {
        if (!part) continue;
        part->transform().setPosition({x, here.y, here.z});
        if (auto width = meshWidth(*part)) x += *width + kGap;
    }
}

void PlayerDestruction::ReplaceMat() {
    if (!destroyMaterial) return;
    for (auto& part : numberParts)
        if (part)
            if (auto* renderer = part->getComponent<engine::render::MeshRenderer>())
                renderer->material = *destroyMaterial;
}

// Parts without a DestroyMesh component are left whole.
void PlayerDestruction::BreakMesh() {
    for (auto& part : numberParts)
        if (part)
            if (auto* breakable = part->getComponent<DestroyMesh>()) breakable->ExplodeMesh();
}

}  // namespace game
