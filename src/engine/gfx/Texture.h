#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Pixels.h"
#include "engine/gfx/Renderer.h"

#include <memory>

namespace Velmora {

// A picture that can be drawn. Texture coordinate (0, 0) is its bottom left corner.
// It may be made on any thread and without a window: it reaches the renderer when it is first drawn.
class Texture {
public:
    explicit Texture(Pixels pixels, Sampling sampling = {});
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(Pixels pixels, Sampling sampling = {});
    // For a picture that may never be drawn: its file is decoded only when its pixels are first needed. A file that
    // turns out damaged then gives a clear picture, and an error in the log.
    static std::shared_ptr<Texture> CreateFromFile(std::string file, glm::ivec2 size, Sampling sampling = {});
    static const std::shared_ptr<Texture>& White();

    int width() const { return m_Size.x; }
    int height() const { return m_Size.y; }
    Vec2 size() const { return m_Size; }
    bool isOpaque() const;

    // The picture went with the renderer that held it, or has yet to be drawn into a render texture.
    bool isLost() const { return m_Texels.empty() && m_File.empty() && !isUploaded(); }

    const Sampling& sampling() const { return m_Sampling; }
    void setFilter(TextureFilter filter);
    void setWrap(TextureWrap wrap);

    // A copy of the picture. Slow once the texture has been drawn.
    Pixels Read() const;

    // Replaces the region whose bottom left pixel is `corner`; it must lie inside the texture.
    void Write(glm::ivec2 corner, Pixels region);

    // The renderer's name for the texture, which is handed over now if it has not been yet.
    TextureId Upload();

protected:
    Texture(glm::ivec2 size, Sampling sampling);

    // Gives the renderer's memory back; the picture is lost.
    void Unload();

private:
    bool isUploaded() const;
    void SetSampling(Sampling sampling);
    void Decode() const;

    glm::ivec2 m_Size;
    Sampling m_Sampling;
    // Until the file has been decoded, these three are what it will give.
    mutable std::string m_File;
    mutable bool m_IsOpaque = false;
    mutable std::vector<Color32> m_Texels; // in the renderer's layout, kept until the upload
    TextureId m_Id = NO_TEXTURE;
    uint32_t m_RendererSerial = 0;
};

} // namespace Velmora
