#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>

namespace Velmora {

namespace {

constexpr size_t MAX_VOICES = 32;
// Even an abrupt stop takes this long, or it would click.
constexpr float SHORTEST_FADE_OUT = 0.01f;
// Of each of the two low-pass stages of a muffled bus: a corner near 700 Hz.
constexpr float MUFFLE_COEFFICIENT = 0.1f;
// Keeps an idle filter away from denormal numbers, which are slow.
constexpr float FILTER_BIAS = 1e-12f;
// Each clip peaks under -1 dBTP, but several at once may add up to more: the whole mix then turns down at once, and
// comes back up over about 50 ms. The limit on the samples leaves room for the peaks between them.
constexpr float MIX_LIMIT = 0.84f; // -1.5 dBFS
constexpr float MIX_RELEASE = 1 / (0.05f * SAMPLE_RATE);
// While somebody speaks, the music and the ambience step back, so that the voice is heard and the sum keeps its room.
// They ease down and back up along half a cosine in decibels, which neither starts nor ends with a jolt.
constexpr float DUCKED_GAIN = 0.35f; // -9 dB
constexpr float DUCK_ATTACK_SECONDS = 0.2f;
constexpr float DUCK_RELEASE_SECONDS = 0.6f;
// Under a voice shorter than the whole movement, the music would still be on its way down or back long after it:
// a short hum is heard over the music as it is.
constexpr float SHORTEST_DUCKED_SECONDS = DUCK_ATTACK_SECONDS + DUCK_RELEASE_SECONDS;

bool IsDuckedUnderVoices(SoundBus bus)
{
    return bus == SoundBus::Music || bus == SoundBus::Ambience;
}

} // namespace

void Mixer::Ramp::GoTo(float newTarget, float seconds)
{
    target = newTarget;
    step = std::abs(target - value) / std::max(seconds * SAMPLE_RATE, 1.f);
}

float Mixer::Ramp::Next()
{
    value = value < target ? std::min(value + step, target) : std::max(value - step, target);
    return value;
}

void Mixer::Voice::FadeOut(float seconds)
{
    if (isStopping)
        return;
    isStopping = true;
    hasEnded = isPaused;
    gain.GoTo(0, std::max(seconds, SHORTEST_FADE_OUT));
}

ClipReader& Mixer::Voice::Reader()
{
    if (!reader) {
        reader.emplace(playback.clip);
        if (playback.startTime > 0)
            reader->Seek(playback.startTime);
    }
    return *reader;
}

bool Mixer::Voice::IsSpeaking()
{
    if (playback.bus != SoundBus::Voices || isPaused || isStopping)
        return false;
    return playback.loop || Reader().Seconds() - playback.startTime >= SHORTEST_DUCKED_SECONDS;
}

size_t Mixer::Voice::Read(std::span<SoundFrame> frames)
{
    Reader();
    size_t count = reader->Read(frames);
    while (playback.loop && count < frames.size()) {
        reader->Seek(0);
        const size_t more = reader->Read(frames.subspan(count));
        if (more == 0)
            break;
        count += more;
    }
    return count;
}

SoundFrame Mixer::Bus::Shape(SoundFrame frame)
{
    lowPass[0] += (frame + FILTER_BIAS - lowPass[0]) * MUFFLE_COEFFICIENT;
    lowPass[1] += (lowPass[0] - lowPass[1]) * MUFFLE_COEFFICIENT;
    return (frame + (lowPass[1] - frame) * muffle.Next()) * volume.Next();
}

void Mixer::Play(Playback playback)
{
    const std::scoped_lock lock(m_Mutex);
    if (m_Voices.size() >= MAX_VOICES) {
        const auto oldest =
            std::ranges::find_if(m_Voices, [](const Voice& voice) { return voice.isStopping || !voice.playback.loop; });
        m_Voices.erase(oldest == m_Voices.end() ? m_Voices.begin() : oldest);
    }
    Voice& voice = m_Voices.emplace_back();
    voice.gain.GoTo(playback.volume, playback.fadeIn);
    voice.playback = std::move(playback);
}

bool Mixer::IsPlaying(std::string_view tag) const
{
    const std::scoped_lock lock(m_Mutex);
    return std::ranges::any_of(m_Voices,
                               [&](const Voice& voice) { return voice.playback.tag == tag && !voice.isStopping; });
}

void Mixer::Stop(std::string_view tag, float fadeOut)
{
    const std::scoped_lock lock(m_Mutex);
    for (Voice& voice : m_Voices) {
        if (voice.playback.tag == tag)
            voice.FadeOut(fadeOut);
    }
}

void Mixer::StopBus(SoundBus bus, float fadeOut)
{
    const std::scoped_lock lock(m_Mutex);
    for (Voice& voice : m_Voices) {
        if (voice.playback.bus == bus)
            voice.FadeOut(fadeOut);
    }
}

void Mixer::SetPaused(std::string_view tag, bool paused)
{
    const std::scoped_lock lock(m_Mutex);
    for (Voice& voice : m_Voices) {
        if (voice.playback.tag == tag && !voice.isStopping)
            voice.isPaused = paused;
    }
}

void Mixer::Apply(const SoundState& state)
{
    const std::scoped_lock lock(m_Mutex);
    m_Buses[state.bus].volume.GoTo(state.volume, state.fade);
    m_Buses[state.bus].muffle.GoTo(state.muffle, state.fade);
}

void Mixer::SetSuspended(bool suspended)
{
    const std::scoped_lock lock(m_Mutex);
    m_IsSuspended = suspended;
}

void Mixer::Reset()
{
    const std::scoped_lock lock(m_Mutex);
    m_Voices.clear();
    m_Buses.clear();
    m_IsSuspended = false;
    m_MixGain = 1;
    m_DuckDepth = 0;
}

void Mixer::Mix(std::span<SoundFrame> out)
{
    std::ranges::fill(out, SoundFrame(0));
    const std::scoped_lock lock(m_Mutex);
    if (m_IsSuspended)
        return;
    const bool isSpeaking = std::ranges::any_of(m_Voices, &Voice::IsSpeaking);
    m_DuckFrames.resize(out.size());
    for (float& gain : m_DuckFrames)
        gain = NextDuckGain(isSpeaking);
    for (const SoundBus bus : EnumValues<SoundBus>())
        MixBus(bus, out);
    for (SoundFrame& frame : out) {
        const float magnitude = std::max(std::abs(frame.x), std::abs(frame.y));
        m_MixGain =
            std::min(m_MixGain + (1 - m_MixGain) * MIX_RELEASE, magnitude > MIX_LIMIT ? MIX_LIMIT / magnitude : 1);
        frame = glm::clamp(frame * m_MixGain, -1.f, 1.f);
    }
    m_Voices.remove_if([](const Voice& voice) { return voice.hasEnded; });
}

float Mixer::NextDuckGain(bool isSpeaking)
{
    const float step = 1 / ((isSpeaking ? DUCK_ATTACK_SECONDS : DUCK_RELEASE_SECONDS) * SAMPLE_RATE);
    m_DuckDepth = std::clamp(m_DuckDepth + (isSpeaking ? step : -step), 0.f, 1.f);
    if (m_DuckDepth == 0)
        return 1;
    const float eased = (1 - std::cos(std::numbers::pi_v<float> * m_DuckDepth)) / 2;
    return std::pow(DUCKED_GAIN, eased);
}

void Mixer::MixBus(SoundBus bus, std::span<SoundFrame> out)
{
    m_BusFrames.assign(out.size(), SoundFrame(0));
    m_VoiceFrames.resize(out.size());
    for (Voice& voice : m_Voices) {
        if (voice.playback.bus != bus || voice.isPaused)
            continue;
        const size_t count = voice.Read(m_VoiceFrames);
        for (size_t frame = 0; frame < count; ++frame)
            m_BusFrames[frame] += m_VoiceFrames[frame] * voice.gain.Next();
        voice.hasEnded = count < out.size() || (voice.isStopping && voice.gain.value == 0);
    }

    Bus& shaper = m_Buses[bus];
    const bool isDucked = IsDuckedUnderVoices(bus);
    for (size_t frame = 0; frame < out.size(); ++frame)
        out[frame] += shaper.Shape(m_BusFrames[frame]) * (isDucked ? m_DuckFrames[frame] : 1.f);
}

} // namespace Velmora
