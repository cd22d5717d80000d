#pragma once
// The shooting run's state as the player number keeps it: what the track contacts set and the
// mover, the bullets, the targets and the camera read (through NumberPlayer::Instance, which
// carries these fields), and the values a rewarded grant pays later. Reset with the scene: one
// per run. World units and seconds of game time.

#include <cstdint>
#include <glm/glm.hpp>

namespace game {

struct PlayerRunState {
    float shiftAmount = 1.0f;      ///< world units of the centre-line side step
    bool Iscomplete = false;       ///< a finale was reached
    bool IsRevive = false;         ///< a revive is under way
    bool IsShootFalse = false;     ///< shooting suspended (bullets and targets hold back)
    bool IsCompleteFinal = false;  ///< the final state: bullets, walls and hexagons stop reacting
    bool IsFail = false;
    int ReviveCounter = 0;
    std::int32_t rewnum = 0;    ///< the rewarded track number last touched, paid by AddNumRew
    float currentfirerate = 0;  ///< fire rate of the last fire-rate gate, paid by IncreaseRangeOnRewarded
    float initialParentYPosition = 0;  ///< world y of the player at its first frame
    bool isHexaTrigger = false;        ///< the first blocking stop has happened (latches)
    bool isHexaTriggercom = false;     ///< the completing blocking stop has happened (latches)
    bool IscenterlineTrigger = false;  ///< the centre-line side step has happened (once per run)
    bool isFinish = false;             ///< the start of the finale tiles was passed
    int CutterTrigger = 0;             ///< cutter hits so far; the third fails the run
    bool IsMoveBack = false;           ///< a push-back (or revive step back) is under way
    glm::vec3 movebackpos{0};          ///< world target of the push-back
    int movevalue = 0;                 ///< world units of the last spike row's push
};

}  // namespace game
