// NumberPlayer's feedback on a gain: the number model's spin (a full turn in 0.2 s, back to rest
// in 0.1 s), the collect sound and the smoke puff, and the breaking effect's settings. Seconds of
// game time, degrees.

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/common/sound_manager.h"
#include "game/run/player/number_player.h"
#include "game/stage/destroy_mesh.h"

namespace game {

void NumberPlayer::RotateNumber() {
    FAIL_NULL(AllNumber);
    auto& motion = engine::tween::motion(world());
    engine::Ref<engine::Object> model = AllNumber;
    motion.rotate(*AllNumber, {0.0f, 360.0f, 0.0f}, 0.2f, engine::tween::RotateMode::FullWay)
        .ease(engine::tween::Ease::Linear)
        .onComplete([model, &motion] {
            if (model) motion.rotate(*model, {0.0f, 0.0f, 0.0f}, 0.1f);
        });
}

void NumberPlayer::gainFeedback() {
    RotateNumber();
    SoundManager::play(&SoundManager::NumberCollect);
    if (playersmokeparticle) playersmokeparticle->play();
}

void NumberPlayer::GetGate() { gainFeedback(); }

void NumberPlayer::RotateChildObject() {
    FAIL_NULL(AllNumber);
    auto& motion = engine::tween::motion(world());
    engine::Ref<engine::Object> model = AllNumber;
    engine::Ref<NumberPlayer> self(this);
    motion.rotateLocal(*AllNumber, {-30.0f, 360.0f, 0.0f}, 0.2f, engine::tween::RotateMode::FullWay)
        .ease(engine::tween::Ease::Linear)
        .onComplete([model, self, &motion] {
            if (!model) return;
            motion.rotateLocal(*model, {0.0f, 0.0f, 0.0f}, 0.1f).onComplete([self] {
                if (!self) return;
                glm::vec3 p = self->transform().position();
                if (p.y != self->initialParentYPosition)
                    self->transform().setPosition({p.x, self->initialParentYPosition, p.z});
            });
        });
}

void NumberPlayer::ChangeExploder() {
    DestroyMesh::Effect().radius = 60;
    DestroyMesh::Effect().force = 60;
    DestroyMesh::Effect().fragments = 30;
}

}  // namespace game
