/*
 * Starts the sound engine once, adds the folders that banks are read from, loads the first bank
 * and then renders audio after each frame's updates. The static s_Starter marks the component that
 * answers for the running engine: the frame and pause hooks do nothing while it is empty, and its
 * destruction terminates the engine.
 */
#include "presentation/sound/SoundEngineInitializer.h"

#include "content/AssetBundleUncompressor.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Folders.h"

namespace Velmora {

namespace {

constexpr const char* INIT_BANK = "Init.bnk";

bool AddBankFolder(const Path& folder)
{
    const Result<> added = SoundEngine::AddBankFolder(folder);
    if (added)
        Log::Info("Sound banks are read from {}", folder.string());
    else
        Log::Error("Cannot add the sound bank folder {}, so the start-up of the sound engine stops: {}",
                   folder.string(), added.error());
    return static_cast<bool>(added);
}

} // namespace

void SoundEngineInitializer::Initialize()
{
    if (s_Starter) {
        // The starter itself may call again, as when SoundManager asks after OnCreate has already
        // done the work; that must not destroy its object.
        if (s_Starter.id() != id()) {
            instance = s_Starter; // or the sound facade would be left with none
            object().Destroy();
        }
        return;
    }

    Log::Info("Initialising the sound engine");
    SoundEngine::Initialize();
    // Set before the folders are added: if one of them fails and the method returns early, the
    // running engine is still rendered and, in the end, terminated.
    s_Starter = this;
    SceneManager::Persist(object());

    if (!AddBankFolder(Folders::shipped() / AssetBundleUncompressor::FormatPath(SoundBank::RelativeFolder())))
        return;
    const Path downloaded = AssetBundleUncompressor::TargetFolder();
    // A failure here is only logged; whether the start-up goes on depends on adding the folder.
    if (const Result<> created = Files::CreateFolder(downloaded); !created)
        Log::Error("Cannot make the sound bank folder {}: {}", downloaded.string(), created.error());
    if (!AddBankFolder(downloaded))
        return;
    Log::Info("The sound engine is initialised");

    // The bank is named without a path, so this comes after both folders are added.
    if (const Result<> loaded = SoundEngine::LoadBank(INIT_BANK); !loaded)
        Log::Error("Cannot load the sound bank {}: {}", INIT_BANK, loaded.error());
}

std::string SoundEngineInitializer::GetCurrentLanguage()
{
    return s_Starter ? s_Starter->language : std::string();
}

void SoundEngineInitializer::OnCreate()
{
    instance = this;
    if (initializeOnStart)
        Initialize();
}

void SoundEngineInitializer::OnEnable()
{
    // Adopts an engine that runs without a starter, so that its audio goes on being rendered.
    if (!s_Starter && SoundEngine::isInitialized())
        s_Starter = this;
}

void SoundEngineInitializer::OnAfterUpdate()
{
    if (!s_Starter)
        return;
    SoundEngine::UnloadQueuedBanks();
    SoundEngine::RenderAudio();
}

void SoundEngineInitializer::OnApplicationPause(bool paused)
{
    if (!s_Starter)
        return;
    if (paused)
        SoundEngine::Suspend();
    else
        SoundEngine::WakeUp();
    // Renders at once, because the next OnAfterUpdate may not come while the application is
    // paused.
    SoundEngine::RenderAudio();
}

void SoundEngineInitializer::OnApplicationFocus(bool focused)
{
    OnApplicationPause(!focused);
}

void SoundEngineInitializer::OnDestroy()
{
    // A surplus initializer that Initialize destroyed also ends here, and it must not stop the
    // engine of the other.
    if (s_Starter.id() != id())
        return;
    s_Starter = nullptr;
    SoundEngine::Terminate(); // nothing would render its events any more
}

} // namespace Velmora
