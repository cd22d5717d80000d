/*
 * Each effect holds references to renderers and writes to them, one on a repeating timer and the
 * others every frame. The colour cycle carries its last drawn index from one call to the next,
 * while the glow scales a colour saved at the first frame. A missing renderer is skipped without a
 * log line.
 */
#include "game/props/material_effects.h"

#include <algorithm>
#include <cmath>

namespace game {

int ColorEffectChange::drawOtherThanPrevious() {
    // A draw among the other colours: the same odds as drawing until it differs, and it ends.
    int n = int(colors.size());
    int pick = world().random().range(0, n - 1);
    // Steps over previousnum: with 4 colours and previousnum 1, a pick of 0 stays 0, while 1 and 2
    // become 2 and 3.
    return pick >= previousnum ? pick + 1 : pick;
}

void ColorEffectChange::ChangeMaterials() {
    if (colors.empty()) return;
    size_t painted = std::min(Mat.size(), kPainted);
    if (colors.size() == 1) {
        previousnum = 0;
        for (size_t i = 0; i < painted; ++i)
            if (Mat[i]) Mat[i]->material.color = colors[0];
        return;
    }
    // An index outside the list, say after colors shrank, would make the draw miss a colour.
    previousnum = std::clamp(previousnum, 0, int(colors.size()) - 1);
    randonnum = drawOtherThanPrevious();
    previousnum = randonnum;
    for (size_t i = 0; i < painted; ++i) {
        if (Mat[i]) Mat[i]->material.color = colors[size_t(previousnum)];
        if (i + 1 < kPainted) {
            randonnum = drawOtherThanPrevious();
            previousnum = randonnum;
        }
    }
}

void MaterialScrolling::onFrame() {
    if (!material) return;
    offsetX += scrollSpeed;
    material->material.textureOffset = {offsetX, 0};
}

void ShiningEffect::onFirstFrame() {
    material = getComponent<engine::render::MeshRenderer>();
    if (material) initialEmissionColor = material->material.emission;
}

void ShiningEffect::onFrame() {
    if (!material) return;
    // A triangle wave: at time x shineSpeed of 0, 0.5, 1 and 1.5, k is 0, 0.5, 1 and 0.5.
    float k = 1 - std::abs(std::fmod(world().time().time() * shineSpeed, 2.0f) - 1);
    material->material.emission = initialEmissionColor * k;
}

void TargetLineRenderer::onFirstFrame() { lineRenderer = getComponent<engine::render::LineRenderer>(); }

void TargetLineRenderer::onFrame() {
    if (!lineRenderer || !target) return;
    // Both points below are world positions.
    lineRenderer->worldSpace = true;
    lineRenderer->points = {transform().position(), target->transform().position()};
    textureOffset.x += offsetXSpeed * world().time().deltaTime();
    lineRenderer->textureOffset = textureOffset;
}

}  // namespace game
