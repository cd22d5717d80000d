#pragma once
// The preference store as a service of the world: game code finds it with
// PreferencesService::of(world). It commits once at the end of every frame that changed
// anything, and checkpoints the log at scene loads, on pause and at quit.

#include "engine/core/world.h"
#include "engine/storage/preferences.h"

namespace engine {

class PreferencesService : public Service {
public:
    explicit PreferencesService(Preferences store) : prefs(std::move(store)) {}
    ~PreferencesService() override;

    /// Installs `store` and its hooks; replaces a store installed before.
    static PreferencesService& install(World& world, Preferences store);
    static PreferencesService* of(const World& world) { return world.service<PreferencesService>(); }

    Preferences prefs;

private:
    World* world_ = nullptr;
    int saveHook_ = 0;
    ListenerId sceneListener_ = 0, pauseListener_ = 0, quitListener_ = 0;
};

/// The world's preferences; an in-memory store is installed when none is (tests, tools).
Preferences& preferences(World& world);

}  // namespace engine
