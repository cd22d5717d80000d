// TriggerController: wearing down "-N" blocks and being cut by cutters. Both slow the runner while
// they work, and both end the run through the one fail path when the number is used up.

#include <algorithm>

#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/stage/object_mover.h"

namespace game {

// --- "-N" blocks ---

void TriggerController::wearBlock(engine::Object& blockObject) {
    auto* block = blockObject.getComponent<ReduceAbleObject>();
    if (!block || IsNotDestroy) return;  // a failed run wears nothing more
    if (blockObject.transform().localScale().z <= 0) {
        blockObject.setActive(false);
        setSpeeds(15);
        return;
    }
    isOnReducAble = true;
    reducabelObject = blockObject;
    if (block->Value <= 0) {
        invoke(METHOD(IncreaseSpeed), 0.2f);
        blockObject.setActive(false);
    }
    if (logicalValue() > 0 || ontimeReload) {
        block->Value = number::subtract(block->Value, 1);
        if (SplatParticles) SplatParticles->play();
        updateColours();
        setSpeeds(5);
        invoke(METHOD(IncreaseSpeed), 0.7f);
        isCollided = true;
        cancelInvoke(METHOD(startReverseAgain));
        colliedObject = blockObject;
    } else if (!ontimeReload) {
        // Worn to nothing: the run ends, once, through the fail path and its replay.
        ontimeReload = true;
        fail(2.0f);
    }
}

void TriggerController::wearFrame() {
    engine::Object* worn = colliedObject.get();
    auto* block = worn ? worn->getComponent<ReduceAbleObject>() : nullptr;
    Number* n = Number::Instance.get();
    if (!block || !n) return;
    float share = std::clamp(ScaleDownSpeed * world().time().deltaTime(), 0.0f, 1.0f);
    glm::vec3 s = worn->transform().localScale();
    s.z += (0 - s.z) * share;
    if (s.z <= 1) {
        isCollided = false;
        onetime = false;
        setShown(reducabelObject, false);
        s.z = 0;
    }
    worn->transform().setLocalScale(s);
    block->UpdateValue(share);
    if (!onetime) {
        finalNumber = number::subtract(n->number, block->Value);
        onetime = true;
    }
    auto v = std::int32_t(float(n->number) + float(std::int64_t(finalNumber) - n->number) * share);
    n->AddNum(v);
    setLogical(v);
}

void TriggerController::IncreaseSpeed() {
    isOnReducAble = false;
    if (auto* mover = getComponent<ObjectMover>())
        if (LevelManager* level = LevelManager::Instance.get()) mover->moveSpeed = level->Playerspeed;
    if (SplatParticles) SplatParticles->object().setActive(false);
    if (SplatParticlesRed) SplatParticlesRed->object().setActive(false);
    if (DecreaseNumAudio) DecreaseNumAudio->object().setActive(false);
}

void TriggerController::OffReducableSound() {
    if (!isOnReducAble && DecreaseNumAudio) DecreaseNumAudio->object().setActive(false);
}

// --- Cutters ---

void TriggerController::touchCutterLine(engine::Collider&) { numtodecrease = 0; }

void TriggerController::cutterStep() {
    std::int32_t v = logicalValue();
    Number* n = Number::Instance.get();
    if (!n) return;
    if (v > 0) {
        if (IsFail) return;
        numtodecrease += 0.1f;  // float steps, as designed: ten of them reach 1
        if (numtodecrease < 1) return;
        if (v != 1) {
            numtodecrease = 1 - numtodecrease;
            play(spin);
            n->AddNum(number::subtract(n->number, 1));
            setLogical(n->number);
            updateColours();
            setSpeeds(8);
            if (SplatParticlesRed) SplatParticlesRed->play();
            invoke(METHOD(IncreaseSpeed), 0.3f);
            return;
        }
    }
    n->AddNum(0);  // the last unit: the run fails
}

}  // namespace game
