#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Record.h"

#include <filesystem>

namespace Velmora {

// Every clip is Ogg Vorbis at this rate, in one channel or two.
inline constexpr int SAMPLE_RATE = 44100;

// Sounds are stopped and muffled by bus.
enum class SoundBus { Effects, Music, Ambience, Voices };
ENUM_NAMES(SoundBus, Effects, Music, Ambience, Voices)

enum class SoundAction {
    Play,
    Loop,   // does nothing while the clip is already looping
    Switch, // the same, and the rest of the bus fades out
    Stop,   // the clip, or the whole bus if no clip is named
};
ENUM_NAMES(SoundAction, Play, Loop, Switch, Stop)

struct SoundEvent {
    std::string name;
    SoundAction action = SoundAction::Play;
    SoundBus bus = SoundBus::Effects;
    std::string clip;
    float fade = 0; // seconds

    RECORD(name, action, bus, clip, fade)
};

// How a bus sounds once a state group has been put in a state.
struct SoundState {
    std::string group;
    std::string state;
    SoundBus bus = SoundBus::Music;
    float volume = 1;
    float muffle = 0; // from 0, clear, to 1, as through a wall
    float fade = 0;

    RECORD(group, state, bus, volume, muffle, fade)
};

// Events and states with the clips that they play. Its file is an archive of the record and the clips.
struct SoundBank {
    static constexpr const char* EXTENSION = ".bnk";
    // The name of the folder, below Audio/GeneratedSoundBanks, that holds this platform's banks.
    static constexpr const char* PLATFORM_NAME = "Linux";

    std::vector<SoundEvent> events;
    std::vector<SoundState> states;
    AssetFiles clips;

    RECORD(events, states)

    // Where banks lie, below the shipped folder and below the cache folder.
    static std::string RelativeFolder();

    static Result<SoundBank> Read(const std::filesystem::path& file);
    std::string ToBytes() const;
};

} // namespace Velmora
