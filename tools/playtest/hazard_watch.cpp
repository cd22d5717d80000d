#include "playtest/hazard_watch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/run/track/obstacle_controller.h"

namespace playtest {
namespace {

constexpr float kSamplesPerSecond = 60;
constexpr size_t kHistorySamples = 360;  ///< six seconds
constexpr int kMatchSamples = 90;        ///< a second and a half of recent boxes compared at each shift
constexpr int kShortestPeriod = 12;      ///< a fifth of a second
constexpr int kSearchEverySamples = 20;
constexpr float kMatchTolerance = 0.08f;  ///< world units of mean mismatch still called a repeat
constexpr float kNearBest = 1.25f;        ///< the shortest shift within this of the best wins

/// Mean distance between the boxes' corresponding faces, world units.
float mismatch(const engine::Bounds& a, const engine::Bounds& b) {
    glm::vec3 d = glm::abs(a.min - b.min) + glm::abs(a.max - b.max);
    return (d.x + d.y + d.z) / 6.0f;
}

bool overlaps(const engine::Bounds& b, glm::vec3 lo, glm::vec3 hi) {
    return b.max.x > lo.x && b.min.x < hi.x && b.max.y > lo.y && b.min.y < hi.y && b.max.z > lo.z &&
           b.min.z < hi.z;
}

engine::Bounds merged(engine::Bounds a, const engine::Bounds& b) {
    a.min = glm::min(a.min, b.min);
    a.max = glm::max(a.max, b.max);
    return a;
}

}  // namespace

HazardWatch::HazardWatch(game::ObstacleController& hazard) : hazard_(&hazard) {}

game::ObstacleController* HazardWatch::hazard() const { return hazard_.get(); }

void HazardWatch::sample() {
    game::ObstacleController* hazard = hazard_.get();
    if (!hazard) return;
    auto* collider = hazard->object().getComponent<engine::Collider>();
    if (collider && collider->inWorld())
        history_.push_back(collider->bounds());
    else if (!history_.empty())
        history_.push_back(history_.back());  // keeps one sample a frame
    if (history_.size() > kHistorySamples) history_.pop_front();
    if (++samplesSinceSearch_ >= kSearchEverySamples) {
        samplesSinceSearch_ = 0;
        findPeriod();
    }
}

void HazardWatch::findPeriod() {
    const int n = int(history_.size());
    std::vector<float> errors;
    float best = std::numeric_limits<float>::max();
    for (int shift = kShortestPeriod; shift + kMatchSamples <= n; ++shift) {
        float sum = 0;
        for (int i = n - kMatchSamples; i < n; ++i)
            sum += mismatch(history_[size_t(i)], history_[size_t(i - shift)]);
        errors.push_back(sum / float(kMatchSamples));
        best = std::min(best, errors.back());
    }
    period_.reset();
    if (errors.empty() || best > kMatchTolerance) return;
    // A shift of two rhythms matches as well as one: take the shortest that is about as good.
    for (size_t i = 0; i < errors.size(); ++i)
        if (errors[i] <= best * kNearBest + 1e-4f) {
            period_ = kShortestPeriod + int(i);
            return;
        }
}

std::optional<engine::Bounds> HazardWatch::predicted(int ahead) const {
    if (history_.empty()) return std::nullopt;
    if (ahead <= 0) return history_.back();
    if (!period_) return std::nullopt;
    const int now = int(history_.size()) - 1;
    int back = (ahead + *period_ - 1) / *period_ * *period_;  // whole rhythms, landing at or before now
    int index = now + ahead - back;
    if (index < 0) return std::nullopt;
    return history_[size_t(index)];
}

engine::Bounds HazardWatch::sweep() const {
    if (history_.empty()) {
        glm::vec3 p = hazard_ ? hazard_->object().transform().position() : glm::vec3(0);
        return {p, p};
    }
    engine::Bounds all = history_.front();
    for (const engine::Bounds& b : history_) all = merged(all, b);
    return all;
}

bool HazardWatch::mayOverlap(glm::vec3 lo, glm::vec3 hi, float seconds) const {
    std::optional<engine::Bounds> box = predicted(int(std::lround(seconds * kSamplesPerSecond)));
    return overlaps(box ? *box : sweep(), lo, hi);
}

}  // namespace playtest
