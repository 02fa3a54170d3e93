/*
 * Lets libsndfile decode a clip straight from memory and hands the result out as stereo frames.
 * The constructor opens the decoder over Stream's callbacks; Read and Seek then move it, and it
 * calls back for bytes as it needs them. A clip that cannot be used leaves the decoder null, which
 * the other methods check first.
 */
#include "engine/audio/ClipReader.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <sndfile.h>

namespace Velmora {

struct ClipReader::Stream {
    AudioClip clip;
    sf_count_t position = 0;
    SF_INFO format{};
    // Declared after clip, so it is destroyed first and closes while the bytes it reads from still
    // exist.
    std::unique_ptr<SNDFILE, decltype(&sf_close)> decoder{nullptr, &sf_close};
    std::vector<float> samples;

    static Stream& Of(void* self) { return *static_cast<Stream*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(*Of(self).clip); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int origin, void* self)
    {
        if (origin != SEEK_SET)
            offset += origin == SEEK_CUR ? Tell(self) : Length(self);
        return Of(self).position = std::clamp<sf_count_t>(offset, 0, Length(self));
    }

    static sf_count_t Read(void* into, sf_count_t count, void* self)
    {
        const auto copied = static_cast<sf_count_t>(
            Of(self).clip->copy(static_cast<char*>(into), static_cast<size_t>(count), static_cast<size_t>(Tell(self))));
        Of(self).position += copied;
        return copied;
    }
};

ClipReader::ClipReader(AudioClip clip) : m_Stream(std::make_unique<Stream>())
{
    m_Stream->clip = std::move(clip);
    SF_VIRTUAL_IO access{&Stream::Length, &Stream::Seek, &Stream::Read, nullptr, &Stream::Tell};
    // The decoder keeps this raw pointer for its callbacks, so the Stream must stay at one
    // address: it lives on the heap.
    m_Stream->decoder.reset(sf_open_virtual(&access, SFM_READ, &m_Stream->format, m_Stream.get()));
    if (!m_Stream->decoder || m_Stream->format.samplerate != SAMPLE_RATE) {
        Log::Warning("A sound clip is damaged, or its rate is not {} Hz", SAMPLE_RATE);
        m_Stream->decoder.reset();
    }
}

ClipReader::~ClipReader() = default;

size_t ClipReader::Read(std::span<SoundFrame> frames)
{
    if (!m_Stream->decoder)
        return 0;
    const auto channels = static_cast<size_t>(m_Stream->format.channels);
    // A mono clip gives its one channel to both sides. In stereo, frame 3 is samples 6 and 7.
    const size_t rightChannel = channels > 1 ? 1 : 0;
    m_Stream->samples.resize(frames.size() * channels);
    const float* samples = m_Stream->samples.data();
    const sf_count_t decoded = sf_readf_float(m_Stream->decoder.get(), m_Stream->samples.data(), std::ssize(frames));

    const auto count = static_cast<size_t>(std::max<sf_count_t>(decoded, 0));
    for (size_t frame = 0; frame < count; ++frame)
        frames[frame] = {samples[frame * channels], samples[frame * channels + rightChannel]};
    return count;
}

float ClipReader::Seconds() const
{
    if (!m_Stream->decoder)
        return 0;
    return static_cast<float>(m_Stream->format.frames) / SAMPLE_RATE;
}

void ClipReader::Seek(float seconds)
{
    // Seconds become frames, not bytes: 0.5 is frame 22050.
    if (m_Stream->decoder)
        sf_seek(m_Stream->decoder.get(), static_cast<sf_count_t>(seconds * SAMPLE_RATE), SEEK_SET);
}

} // namespace Velmora
