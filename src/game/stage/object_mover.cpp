#include "game/stage/object_mover.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "game/common/hub.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/common/ui_types.h"
#include "game/stage/camera_rig.h"

namespace game {

void SteeredNumber::onCreate() {
    if (!Instance) Instance = this;
}

void ObjectMover::onCreate() {
    if (!Instance) Instance = this;
}

void ObjectMover::onEnable() {
    // The level's speed replaces whatever was set while the mover stood still.
    // The runner's hub gives the runner its level's speed itself.
    if (auto* level = LevelManagerShooter::Instance.get())
        moveSpeed = level->Playerspeed;
    else if (!RunnerHubBase::Current)
        engine::log::warn("ObjectMover: no LevelManagerShooter in the scene; moveSpeed stays {}", moveSpeed);
    // A revive keeps the camera where the revive put it; every other enable is a fresh start.
    if (SteeredNumber* number = SteeredNumber::Instance.get(); number && number->reviving()) return;
    if (auto* camera = CameraFollow::instance.get())
        camera->zOffset = -18.0f;
    else
        engine::log::debug("ObjectMover: no CameraFollow to set the chase distance on");
}

void ObjectMover::onFirstFrame() {
    rb = getComponent<engine::Rigidbody>();
    Hub* hub = Hub::Instance.get();
    FAIL_NULL(hub);
    IsNotStraightPath = IsGreaterten = hub->LevelNo > 9;
}

void ObjectMover::onPhysicsStep() {
    float v = isFinish ? moveSpeed * 1.5f : moveSpeed;
    transform().translate(transform().forward() * v * world().time().deltaTime(), engine::Space::World);
    if (IsShootingMerge) shootingMergeHook();
}

void ObjectMover::steer() {
    HorizontalInput = 0;
    const engine::Input& input = world().input();
    if (input.touchCount() != 1) return;
    touch = input.touch(0);
    // Past a finale the number is pulled to the middle of the lane; a finger no longer moves it.
    SteeredNumber* number = SteeredNumber::Instance.get();
    if (touch.phase == engine::TouchPhase::Moved && !(number && number->levelComplete())) {
        glm::vec3 p = transform().position();
        float x = p.x + touch.deltaPosition.x * speed;
        if (x > SwapRightLimit) x = SwapRightLimit;
        if (x < SwapLeftLimit) x = SwapLeftLimit;  // after the right test, so left wins a crossing
        transform().setPosition({x, p.y, p.z});
    }
    if (touch.deltaPosition.x > 0) HorizontalInput = 1;
    if (touch.deltaPosition.x < 0) HorizontalInput = -1;
}

void ObjectMover::shootingMergeHook() {
    // Only the menu is hidden here: the player number's IsShootFalse, the auto-shooter's isShoot
    // and the idle advert countdown stand above the mover in the code and are left as they are.
    // No shipped scene turns the hook on.
    if (Isshoot) return;
    engine::log::debug("Ishhooooottest");
    Hub* hub = Hub::Instance.get();
    FAIL_NULL(hub);
    if (hub->MainMenu) hub->MainMenu->setActive(false);
}

void ObjectMover::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(tags::FinishLine)) return;
    isFinish = true;
    if (finishSoundPlayed) return;
    finishSoundPlayed = true;
    SoundManager::play(&SoundManager::FinishSound);
}

void ObjectMover::MoveHorizontally(float delta) {
    float step = speed * world().time().deltaTime();
    transform().translate({delta >= 0 ? step : -step, 0, 0}, engine::Space::World);
}

void ObjectMover::HandleSwipeInput() {
    const engine::Input& input = world().input();
    if (input.touchCount() != 1) return;
    touch = input.touch(0);
    // Any moving touch moves: there is no runner trigger hub whose Iscomplete would stop it.
    if (touch.phase != engine::TouchPhase::Moved) return;
    MoveHorizontally(touch.deltaPosition.x);
    engine::log::debug("SwipInput{}", touch.deltaPosition.x);
}

bool ObjectMover::IsPointerOverUIObject() const {
    return pointerOverUi(world(), world().input().mousePosition());
}

void LevelManagerShooter::onCreate() {
    if (!Instance) Instance = this;
}

void LevelManagerShooter::onFirstFrame() {
    if (!newSkyboxMaterial) return;
    auto* drawing = world().service<engine::render::RenderSystem>();
    FAIL_NULL(drawing);
    drawing->environment = *newSkyboxMaterial;
}

ObjectMover* PanelPauseController::mover() const {
    return objectMoverOverride ? objectMoverOverride.get() : ObjectMover::Instance.get();
}

void PanelPauseController::SetPaused(bool paused) {
    ObjectMover* m = mover();
    if (!m) return;
    if (paused) {
        if (!m->enabled()) return;
        m->setEnabled(false);
        wasDisabledByThis = true;
        return;
    }
    if (wasDisabledByThis && !m->enabled()) {
        m->setEnabled(true);
        wasDisabledByThis = false;
    }
}

void PanelPauseController::onEnable() {
    ObjectMover* m = mover();
    if (m && m->enabled()) wasDisabledByThis = true;
}

}  // namespace game
