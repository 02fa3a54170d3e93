#pragma once

#include "engine/core/Event.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace Velmora {
class Mixer;
}

// Plays sound by the names of events, which banks define. All of it is for the main thread.
// To be heard, its mixer needs a SoundOutput.
namespace Velmora::SoundEngine {

Mixer& mixer();

// Raised for every posted event, whether a loaded bank knows it or not.
Event<const std::string&>& onEventPosted();

void Initialize();
// Ends every sound and forgets the banks and their folders.
void Terminate();
bool isInitialized();

// A bank is looked for in the folders in the order in which they were added.
Result<> AddBankFolder(const std::filesystem::path& folder);

// The name may have its ".bnk" or not. Loads are counted: a bank stays until it has been unloaded as often.
Result<> LoadBank(std::string_view name);
// The same on a worker. onDone is called in every case, in a later frame; a failure is logged.
void LoadBankAsync(std::string_view name, Callback<bool> onDone);
// Takes effect in UnloadQueuedBanks. What is playing from the bank plays on.
void UnloadBank(std::string_view name);
void UnloadQueuedBanks();
bool IsBankLoaded(std::string_view name);

// An event that no loaded bank knows is a warning in the log.
void PostEvent(const std::string& name);
void SetState(std::string_view group, std::string_view state);
// Sounds the events posted since the last call, so that those of one frame begin together.
void RenderAudio();

// Not counted: one WakeUp ends any number of Suspends.
void Suspend();
void WakeUp();

} // namespace Velmora::SoundEngine
