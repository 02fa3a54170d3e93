/*
 * Plays the mixer's output on the default device through one OpenAL source, fed from a ring of
 * buffers. The constructor mixes and queues every buffer, then starts a thread that calls Feed
 * until it is asked to stop. Feed refills the buffers that the source has finished with and starts
 * the source whenever it is not playing.
 */
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundOutput.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <thread>

namespace Velmora {

namespace {

// Together 70 ms: a click still feels immediate, and the feeding thread may be late by several of its turns.
constexpr ALsizei BUFFER_COUNT = 6;
// At 44100 Hz a buffer lasts about 11.6 ms, so a feed every 5 ms normally looks at least twice in
// that time.
constexpr size_t FRAMES_PER_BUFFER = 512;
constexpr std::chrono::milliseconds FEED_INTERVAL{5};

class OpenAlOutput final : public SoundOutput {
public:
    OpenAlOutput(Mixer& mixer, ALCdevice* device, ALCcontext* context)
        : m_Mixer(mixer), m_Device(device), m_Context(context)
    {
        alcMakeContextCurrent(m_Context);
        alGenSources(1, &m_Source);
        alSourcei(m_Source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE); // the mix is final: no virtual speakers
        alGenBuffers(BUFFER_COUNT, m_Buffers.data());
        for (const ALuint buffer : m_Buffers)
            Enqueue(buffer);
        m_Feeder = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                Feed();
                std::this_thread::sleep_for(FEED_INTERVAL);
            }
        });
    }

    ~OpenAlOutput() override
    {
        // Assigning an empty jthread requests a stop and joins. This comes first because Feed must
        // not run on a deleted source or context.
        m_Feeder = {};
        alDeleteSources(1, &m_Source);
        alDeleteBuffers(BUFFER_COUNT, m_Buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_Context);
        alcCloseDevice(m_Device);
    }

private:
    ALint SourceValue(ALenum name) const
    {
        ALint value = 0;
        alGetSourcei(m_Source, name, &value);
        return value;
    }

    void Enqueue(ALuint buffer)
    {
        std::array<SoundFrame, FRAMES_PER_BUFFER> frames;
        m_Mixer.Mix(frames);
        // OpenAL copies the samples, so the array may live on the stack.
        alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, frames.data(), sizeof frames, SAMPLE_RATE);
        alSourceQueueBuffers(m_Source, 1, &buffer);
    }

    void Feed()
    {
        // A source that has played its whole queue stops, and queueing more does not restart it.
        // The same check starts it on the first turn.
        const bool hasRunDry = SourceValue(AL_SOURCE_STATE) != AL_PLAYING;
        for (ALint played = SourceValue(AL_BUFFERS_PROCESSED); played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(m_Source, 1, &buffer);
            Enqueue(buffer);
        }
        if (hasRunDry)
            alSourcePlay(m_Source);
    }

    Mixer& m_Mixer;
    ALCdevice* m_Device;
    ALCcontext* m_Context;
    ALuint m_Source = 0;
    std::array<ALuint, BUFFER_COUNT> m_Buffers{};
    std::jthread m_Feeder;
};

} // namespace

std::unique_ptr<SoundOutput> SoundOutput::OpenDevice(Mixer& mixer)
{
    if (ALCdevice* device = alcOpenDevice(nullptr)) {
        // The output owns both handles once it is made; the device is closed here only if there is
        // no context.
        if (ALCcontext* context = alcCreateContext(device, nullptr))
            return std::make_unique<OpenAlOutput>(mixer, device, context);
        alcCloseDevice(device);
    }
    Log::Warning("There is no sound device: the game runs silent");
    return nullptr;
}

} // namespace Velmora
