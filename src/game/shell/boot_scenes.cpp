#include "game/shell/boot_scenes.h"

#include <execinfo.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/stage/scene_loads.h"

namespace game {
namespace {

/// The frames of the current call stack, one a line.
std::string callPath() {
    void* frames[32];
    int count = backtrace(frames, 32);
    char** names = backtrace_symbols(frames, count);
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(names ? names[i] : "?") + '\n';
    std::free(names);
    return text;
}

/// Fills a bar from 0 to 1 over 3 s on the interface tweens, which are never paused; the tween
/// ends with its owner, whose UpdateBar it calls.
void fill(engine::Component& owner, std::function<void(float)> step) {
    engine::tween::ui(owner.world()).value(0.0f, 1.0f, SplashScene::kSeconds, std::move(step)).target(owner);
}

}  // namespace

void SplashScene::onCreate() {
    if (ProgressBar) setFill(*ProgressBar, 0);  // empty from the first drawn frame
    invoke(METHOD(LoadScene), 0.0f);
}

void SplashScene::LoadScene() { startRoutine(loading()); }

void SplashScene::UpdateBar(float val) {
    FAIL_NULL(ProgressBar);
    setFill(*ProgressBar, val);
}

engine::Routine SplashScene::loading() {
    fill(*this, [this](float v) { UpdateBar(v); });
    co_await engine::seconds(kSeconds);
    scenes::load(world(), scenes::Load::SplashToMain);
}

void LoadingBar::onEnable() {
    if (ProgressBar) setFill(*ProgressBar, 0);
    invoke(METHOD(LoadScene), 0.0f);
}

void LoadingBar::LoadScene() {
    fill(*this, [this](float v) { UpdateBar(v); });
}

void LoadingBar::UpdateBar(float val) {
    FAIL_NULL(ProgressBar);
    setFill(*ProgressBar, val);
}

void LoadSceneManager::LoadScene() { scenes::loadNamed(world(), sceneName); }

void SceneLoadDetector::onEnable() {
    listener_ = world().onSceneLoaded.subscribe([this](const engine::SceneInfo& scene) {
        engine::log::info("Scene Loaded: {}", scene.name);
        MyFunction();
        engine::log::debug("CALL PATH:\n{}", callPath());
    });
}

void SceneLoadDetector::onDisable() {
    world().onSceneLoaded.unsubscribe(listener_);
    listener_ = 0;
}

void SceneLoadDetector::MyFunction() { engine::log::info("MyFunction CALLED after scene load!"); }

}  // namespace game
