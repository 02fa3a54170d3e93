/*
 * Holds a frame's drawing back as a list of steps and replays it to the underlying renderer when
 * the picture may differ from the one on show. BeginFrame starts recording, the drawing calls
 * append to m_Frame, and EndFrame compares it with m_LastShown. Steps hold texture ids and not
 * texels, so the calls that change textures raise m_TexturesChanged to force a replay. Outside a
 * recording, drawing is passed on directly.
 */
#include "engine/gfx/FrameRecorder.h"

#include <cstring>
#include <utility>

namespace Velmora {
namespace {

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b)
{
    // memcmp must not be given null pointers, which empty vectors may hold, even for a length of
    // 0. Comparing bytes makes 0.0 and -0.0 differ, which costs no more than a needless redraw.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

} // namespace

void FrameRecorder::Frame::Clear()
{
    // Clearing leaves the vectors' capacity in place, so frames of similar size need no new
    // memory.
    steps.clear();
    vertices.clear();
    indices.clear();
    materials.clear();
}

bool FrameRecorder::Frame::operator==(const Frame& other) const
{
    return steps == other.steps && SameBytes(vertices, other.vertices) && SameBytes(indices, other.indices)
           && materials == other.materials;
}

void FrameRecorder::BeginFrame()
{
    m_Frame.Clear();
    m_IsRecording = true;
}

bool FrameRecorder::EndFrame(bool isForced)
{
    if (!std::exchange(m_IsRecording, false)) // a read has drawn it already
        return true;
    const bool isShown = isForced || m_TexturesChanged || !m_HasLastShown || !(m_Frame == m_LastShown);
    if (isShown) {
        Replay();
        // The frame just shown becomes the one to compare with, and the next BeginFrame reuses the
        // older one's storage.
        std::swap(m_Frame, m_LastShown);
        m_HasLastShown = true;
        m_TexturesChanged = false;
    }
    // Recorded steps may still name these textures, so they have to outlive Replay.
    for (const TextureId texture : std::exchange(m_DoomedTextures, {}))
        m_Shown->DestroyTexture(texture);
    return isShown;
}

void FrameRecorder::Replay()
{
    for (const Step& step : m_Frame.steps) {
        switch (step.kind) {
        case Kind::Target: m_Shown->SetTarget(step.texture, step.area); break;
        case Kind::Clear: m_Shown->Clear(step.color); break;
        case Kind::Copy: m_Shown->CopyFromWindow(step.area); break;
        case Kind::Draw:
            m_Shown->Draw({
                .vertices = std::span(m_Frame.vertices).subspan(step.firstVertex, step.vertexCount),
                .indices = std::span(m_Frame.indices).subspan(step.firstIndex, step.indexCount),
                .texture = step.texture,
                .blend = step.blend,
                .clip = step.clip,
                .material = step.material ? &m_Frame.materials.at(*step.material) : nullptr,
                .pass = step.pass,
            });
            break;
        }
    }
}

TextureId FrameRecorder::CreateTexture(glm::ivec2 size, std::span<const Color32> texels, Sampling sampling)
{
    // A new texture may get the id of a destroyed one, and then equal steps no longer mean an
    // equal picture.
    m_TexturesChanged = true;
    return m_Shown->CreateTexture(size, texels, sampling);
}

void FrameRecorder::UpdateTexture(TextureId texture, PixelRect region, std::span<const Color32> texels)
{
    m_TexturesChanged = true;
    m_Shown->UpdateTexture(texture, region, texels);
}

void FrameRecorder::SetSampling(TextureId texture, Sampling sampling)
{
    m_TexturesChanged = true;
    m_Shown->SetSampling(texture, sampling);
}

void FrameRecorder::DestroyTexture(TextureId texture)
{
    m_TexturesChanged = true;
    if (m_IsRecording)
        m_DoomedTextures.push_back(texture);
    else
        m_Shown->DestroyTexture(texture);
}

void FrameRecorder::SetTarget(TextureId target, PixelRect area)
{
    if (m_IsRecording)
        m_Frame.steps.push_back({.kind = Kind::Target, .texture = target, .area = area});
    else
        m_Shown->SetTarget(target, area);
}

void FrameRecorder::Clear(Color color)
{
    if (m_IsRecording)
        m_Frame.steps.push_back({.kind = Kind::Clear, .color = color});
    else
        m_Shown->Clear(color);
}

void FrameRecorder::Draw(const DrawCall& call)
{
    if (!m_IsRecording)
        return m_Shown->Draw(call);

    std::optional<size_t> material;
    if (call.material) {
        // Kept as an index, since a pointer would dangle once the vector grows.
        material = m_Frame.materials.size();
        m_Frame.materials.push_back(*call.material);
    }
    // The ranges start at the present ends of the arrays, so they must be taken before the data is
    // appended. After a first quad of 4 vertices and 6 indices, the next gets firstVertex 4 and
    // firstIndex 6. Its indices stay relative to its own vertices, because Replay hands on just
    // that part.
    m_Frame.steps.push_back({.kind = Kind::Draw,
                             .texture = call.texture,
                             .firstVertex = m_Frame.vertices.size(),
                             .vertexCount = call.vertices.size(),
                             .firstIndex = m_Frame.indices.size(),
                             .indexCount = call.indices.size(),
                             .blend = call.blend,
                             .clip = call.clip,
                             .material = material,
                             .pass = call.pass});
    m_Frame.vertices.insert(m_Frame.vertices.end(), call.vertices.begin(), call.vertices.end());
    m_Frame.indices.insert(m_Frame.indices.end(), call.indices.begin(), call.indices.end());
}

void FrameRecorder::CopyFromWindow(PixelRect area)
{
    if (m_IsRecording)
        m_Frame.steps.push_back({.kind = Kind::Copy, .area = area});
    else
        m_Shown->CopyFromWindow(area);
}

// What is read must have been drawn: the frame is shown as it stands, and the rest of it goes straight through.
void FrameRecorder::Read(TextureId source, PixelRect area, std::span<Color32> texels)
{
    if (std::exchange(m_IsRecording, false)) {
        Replay();
        // m_Frame lacks whatever is drawn after the read, so there is no complete frame to compare
        // the next one with.
        m_HasLastShown = false;
    }
    m_Shown->Read(source, area, texels);
}

} // namespace Velmora
