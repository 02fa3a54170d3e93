#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <span>
#include <string>

namespace Velmora {

// One instant of sound: left and right, each from -1 to 1.
using SoundFrame = glm::vec2;

// The bytes of a sound file.
using AudioClip = std::shared_ptr<const std::string>;

// Decodes a clip a little at a time, so that a piece of music takes no more memory than its file.
class ClipReader {
public:
    explicit ClipReader(AudioClip clip);
    ~ClipReader();

    // Returns how many frames it filled: fewer than asked for at the end, and none of a damaged clip.
    size_t Read(std::span<SoundFrame> frames);
    void Seek(float seconds);
    // The whole clip's length, wherever it is read; 0 for a damaged one.
    float Seconds() const;

private:
    struct Stream;

    std::unique_ptr<Stream> m_Stream;
};

} // namespace Velmora
