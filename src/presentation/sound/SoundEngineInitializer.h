#pragma once

#include "engine/core/Component.h"

namespace Velmora {

// Starts the sound engine, drives it from the frame loop, and suspends it while the application is in the background.
// It goes in the first scene, on an object of its own.
class SoundEngineInitializer : public Component {
public:
    static constexpr const char* LANGUAGE = "English(US)";

    // The one that woke last.
    static inline Ref<SoundEngineInitializer> instance;

    bool initializeOnStart = true;
    std::string language = LANGUAGE;

    // Does nothing the second time. If another initializer has started the engine, this one's object is destroyed.
    void Initialize();

    static std::string GetBasePath() { return {}; }
    // Empty while the engine is not started.
    static std::string GetCurrentLanguage();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnAfterUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    // The one that started the engine.
    static inline Ref<SoundEngineInitializer> s_Starter;
};

} // namespace Velmora
