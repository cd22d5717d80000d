/*
 * Ties a store to the world's events: install() registers callbacks that commit or checkpoint it,
 * and keeps their ids so the destructor can unregister them.
 */
#include "engine/storage/preferences_service.h"

namespace engine {

PreferencesService& PreferencesService::install(World& world, Preferences store) {
    auto& service = world.addService(std::make_unique<PreferencesService>(std::move(store)));
    service.world_ = &world;
    service.saveHook_ = world.addHook(Phase::Save, [&service] { service.prefs.commitIfDirty(); });
    service.sceneListener_ = world.onSceneUnloading.subscribe([&service] {
        service.prefs.commitIfDirty();
        service.prefs.checkpoint();
    });
    service.pauseListener_ = world.onPausing.subscribe([&service](bool paused) {
        service.prefs.commitIfDirty();
        if (paused) service.prefs.checkpoint();
    });
    service.quitListener_ = world.onQuitting.subscribe([&service] {
        service.prefs.commitIfDirty();
        service.prefs.checkpoint();
    });
    return service;
}

PreferencesService::~PreferencesService() {
    // Null unless install() set it, and then there are no callbacks to remove.
    if (!world_) return;
    // The callbacks hold a reference to this service, so they must go before it does.
    world_->removeHook(saveHook_);
    world_->onSceneUnloading.unsubscribe(sceneListener_);
    world_->onPausing.unsubscribe(pauseListener_);
    world_->onQuitting.unsubscribe(quitListener_);
    prefs.commitIfDirty();
}

Preferences& preferences(World& world) {
    if (auto* s = PreferencesService::of(world)) return s->prefs;
    // The fallback stays installed, so later calls find the same store and its values.
    return PreferencesService::install(world, Preferences::inMemory()).prefs;
}

}  // namespace engine
