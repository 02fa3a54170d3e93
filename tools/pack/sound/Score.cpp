#include "tools/pack/sound/Score.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/Strings.h"
#include "tools/pack/Source.h"
#include "tools/pack/Workbench.h"

#include <algorithm>
#include <cmath>

namespace Velmora {

namespace {

constexpr const char* SOUND_FONT = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
constexpr float MUSIC_LOUDNESS = -16; // LUFS, as loud as the music of the games that players know
constexpr double TAIL_SECONDS = 5;

// Just enough of a MIDI file to know how long it plays, and to make the player wait for the last notes to ring out.
class Midi {
public:
    explicit Midi(std::string bytes) : m_Bytes(std::move(bytes)), m_Position(TRACK_COUNT_OFFSET)
    {
        const uint32_t trackCount = Number(2);
        m_TicksPerQuarter = Number(2);
        for (uint32_t track = 0; track < trackCount; ++track)
            ReadTrack();
    }

    // Tracks end a few ticks off the bar line, so this is rounded to whole eighth notes.
    double seconds() const
    {
        const double eighths = std::round(2.0 * m_LastTick / m_TicksPerQuarter);
        return eighths / 2 * m_SecondsPerQuarter;
    }

    // The file with one more track, whose only event (a controller that means nothing) comes after the tail.
    std::string WithTail(double tailSeconds) const
    {
        const auto tick = m_LastTick + static_cast<uint32_t>(tailSeconds / m_SecondsPerQuarter * m_TicksPerQuarter);
        std::string bytes = m_Bytes;
        bytes[FORMAT_OFFSET + 1] = 1; // several tracks at once
        ++bytes[TRACK_COUNT_OFFSET + 1];
        bytes += std::string_view("MTrk\0\0\0\x0B", 8);
        for (const int shift : {21, 14, 7, 0})
            bytes += static_cast<char>(((tick >> shift) & 0x7F) | (shift > 0 ? MORE : 0));
        bytes += std::string_view("\xB0\x66\0\0\xFF\x2F\0", 7);
        return bytes;
    }

private:
    static constexpr size_t FORMAT_OFFSET = 8;
    static constexpr size_t TRACK_COUNT_OFFSET = 10;
    static constexpr uint32_t MORE = 0x80;
    static constexpr uint32_t META_EVENT = 0xFF;
    static constexpr uint32_t SET_TEMPO = 0x51;
    static constexpr uint32_t PROGRAM_CHANGE = 0xC0;
    static constexpr uint32_t CHANNEL_PRESSURE = 0xD0;
    static constexpr double SECONDS_PER_MICROSECOND = 1e-6;

    uint32_t Number(size_t size)
    {
        uint32_t value = 0;
        while (size-- > 0)
            value = value << 8 | static_cast<uint8_t>(m_Bytes.at(m_Position++));
        return value;
    }

    uint32_t VariableNumber()
    {
        uint32_t value = 0;
        for (uint32_t byte = MORE; byte & MORE;) {
            byte = Number(1);
            value = value << 7 | (byte & ~MORE);
        }
        return value;
    }

    void ReadTrack()
    {
        Number(4); // "MTrk"
        const size_t length = Number(4);
        const size_t end = m_Position + length;
        uint32_t tick = 0;
        while (m_Position < end) {
            tick += VariableNumber();
            SkipEvent();
        }
        m_LastTick = std::max(m_LastTick, tick);
    }

    // abc2midi gives every event its status byte, and writes no system messages.
    void SkipEvent()
    {
        const uint32_t status = Number(1);
        if (status != META_EVENT) {
            const uint32_t kind = status & 0xF0;
            m_Position += kind == PROGRAM_CHANGE || kind == CHANNEL_PRESSURE ? 1 : 2;
            return;
        }
        const uint32_t type = Number(1);
        const uint32_t length = VariableNumber();
        if (type == SET_TEMPO)
            m_SecondsPerQuarter = Number(length) * SECONDS_PER_MICROSECOND;
        else
            m_Position += length;
    }

    std::string m_Bytes;
    size_t m_Position;
    uint32_t m_TicksPerQuarter = 0;
    uint32_t m_LastTick = 0;
    double m_SecondsPerQuarter = 0.5;
};

// abc2midi's faults, a line each, as "Warning in line-char 6-11 : Track 0 Bar 1 has 3 time units while ...", among
// its banner and what it writes. Each kind of fault is told once, at its first place, with how often it comes back.
std::string FaultsOf(std::string_view remarks)
{
    struct Kind {
        std::string first; // where it first comes, and what it says
        int count = 0;
    };
    std::vector<std::pair<std::string, Kind>> kinds; // in the order met, by the fault with its numbers left out
    int total = 0;
    for (const std::string& line : Strings::Split(remarks, '\n')) {
        if (line.find("Error") == std::string::npos && line.find("Warning") == std::string::npos)
            continue;
        ++total;
        const size_t colon = line.find(" : ");
        const std::string said = colon == std::string::npos ? line : line.substr(colon + 3);
        std::string place;
        if (const size_t at = line.find("line-char "); at != std::string::npos && at < colon)
            place = "line " + line.substr(at + 10, line.find('-', at + 10) - at - 10) + ": ";
        std::string kind = said;
        std::ranges::replace_if(
            kind, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }, '#');
        auto found = std::ranges::find(kinds, kind, &std::pair<std::string, Kind>::first);
        if (found == kinds.end())
            found = kinds.insert(kinds.end(), {kind, {place + said, 0}});
        ++found->second.count;
    }
    std::vector<std::string> told;
    for (const auto& [kind, fault] : kinds)
        told.push_back(fault.count == 1 ? fault.first
                                        : fmt::format("{} (and {} more like it)", fault.first, fault.count - 1));
    return total == 0 ? ""
                      : fmt::format("abc2midi finds {} fault(s) in the score: {}", total, Strings::Join(told, "; "));
}

Midi ReadScore(const Workbench& bench, std::string_view abc)
{
    bench.Put("score.abc", abc);
    if (const std::string faults = FaultsOf(bench.Run({"abc2midi", "score.abc", "-o", "score.mid"})); !faults.empty())
        throw PackError(faults);
    return Midi(bench.Take("score.mid"));
}

} // namespace

double ScoreSeconds(std::string_view abc)
{
    return ReadScore(Workbench(), abc).seconds();
}

Signal PerformScore(std::string_view abc)
{
    // Without it fluidsynth would play silence and report success.
    if (!std::filesystem::exists(SOUND_FONT))
        throw PackError(std::string(SOUND_FONT) + " is missing: scripts/setup installs it");

    const Workbench bench;
    const Midi midi = ReadScore(bench, abc);
    bench.Put("score.mid", midi.WithTail(TAIL_SECONDS));
    bench.Run({"fluidsynth", "-niq", "-o", "synth.dynamic-sample-loading=1", "-o", "synth.reverb.room-size=0.7", "-C0",
               "-r", std::to_string(SAMPLE_RATE), "-T", "raw", "-O", "float", "-F", "score.f32", SOUND_FONT,
               "score.mid"});
    Signal signal = Signal::FromRaw(bench.Take("score.f32"));
    signal.MasterAsLoop(midi.seconds(), MUSIC_LOUDNESS);
    return signal;
}

} // namespace Velmora
