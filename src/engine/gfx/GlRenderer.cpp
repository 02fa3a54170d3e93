/*
 * Carries out the Renderer calls with OpenGL ES 3. SetTarget binds a framebuffer and stores
 * m_Area, from which clearing, drawing and copying take their bounds, so it must come before them.
 * Draw picks a program, sets scissor, blending and texture, and lets GL read the vertices from the
 * caller's memory. m_Textures remembers the size, mipmaps and framebuffer of a texture, and
 * m_Programs the compiled passes. A GL context has to be current from construction on.
 */
#include "engine/gfx/GlRenderer.h"

#include "engine/gfx/GlProgram.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"

#include <GLES3/gl3.h>

#include <map>
#include <unordered_map>

namespace Velmora {
namespace {

// The passes of the shader "Hidden/Plain".
enum PlainPass { TEXTURE_AND_TINT, TEXTURE_ONLY, TINT_ONLY };

void SetScissor(PixelRect area)
{
    glScissor(area.x, area.y, area.width, area.height);
}

void SetBlend(BlendMode blend)
{
    (blend == BlendMode::Opaque ? glDisable : glEnable)(GL_BLEND);
    // Alpha expects colours already multiplied by their alpha: half-transparent red (0.5, 0, 0,
    // 0.5) over white gives (1, 0.5, 0.5). Additive and Multiply leave the target's alpha as it
    // is. Multiply gives target * (source + 1 - alpha), so a source of (0, 0, 0, 0) changes
    // nothing.
    switch (blend) {
    case BlendMode::Alpha: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Additive: glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
    case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); break;
    case BlendMode::Opaque: break;
    }
}

// Vertices change in every frame and are drawn once, so the driver reads them straight from the painter's memory.
void PointAt(const ClipVertex& first)
{
    // GL takes these as addresses only while no buffer is bound to GL_ARRAY_BUFFER; otherwise they
    // would be offsets into it. The memory must last until the draw call. Colour bytes are
    // normalised, so 255 arrives as 1.
    glVertexAttribPointer(GlProgram::Position, 3, GL_FLOAT, GL_FALSE, sizeof(ClipVertex), &first.position);
    glVertexAttribPointer(GlProgram::Uv, 2, GL_FLOAT, GL_FALSE, sizeof(ClipVertex), &first.uv);
    glVertexAttribPointer(GlProgram::Tint, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ClipVertex), &first.color);
}

class GlRenderer final : public Renderer {
public:
    GlRenderer()
    {
        glDisable(GL_DITHER);
        // The test stays on for good, so whatever clears, draws or copies must set its own
        // rectangle first, or it inherits the last one.
        glEnable(GL_SCISSOR_TEST);
        for (const GLuint attribute : {GlProgram::Position, GlProgram::Uv, GlProgram::Tint})
            glEnableVertexAttribArray(attribute);
    }

    GraphicsChip chip() const override
    {
        const auto text = [](GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); };
        return text(GL_VENDOR) && text(GL_RENDERER) ? GraphicsChip{text(GL_VENDOR), text(GL_RENDERER)} : GraphicsChip();
    }

    TextureId CreateTexture(glm::ivec2 size, std::span<const Color32> texels, Sampling sampling) override
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        // Also binds the texture, which the calls below depend on.
        SetSampling(texture, sampling);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.empty() ? nullptr : texels.data());
        if (sampling.mipmaps)
            glGenerateMipmap(GL_TEXTURE_2D);
        m_Textures[texture] = {size, sampling.mipmaps};
        return texture;
    }

    void UpdateTexture(TextureId texture, PixelRect region, std::span<const Color32> texels) override
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        texels.data());
        // The smaller levels are made from the first and would otherwise keep the old texels.
        if (m_Textures.at(texture).hasMipmaps)
            glGenerateMipmap(GL_TEXTURE_2D);
    }

    void SetSampling(TextureId texture, Sampling sampling) override
    {
        const GLint filter = sampling.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = sampling.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glBindTexture(GL_TEXTURE_2D, texture);
        // One level is sampled, not two: a software rasteriser pays for every sample.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }

    void DestroyTexture(TextureId texture) override
    {
        // For a texture that never needed a framebuffer this is 0, which GL ignores.
        glDeleteFramebuffers(1, &m_Textures.at(texture).framebuffer);
        glDeleteTextures(1, &texture);
        m_Textures.erase(texture);
    }

    void SetTarget(TextureId target, PixelRect area) override
    {
        m_Area = area;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferOf(target));
        glViewport(area.x, area.y, area.width, area.height);
    }

    void Clear(Color color) override
    {
        // glClear heeds the scissor rectangle but not the viewport, so without this the last
        // draw's clip would bound it.
        SetScissor(m_Area);
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void Draw(const DrawCall& call) override
    {
        if (call.indices.empty())
            return;
        const GlProgram& program =
            call.material ? ProgramOf(call.material->shader(), call.pass) : PlainProgramFor(call);
        if (!program.Use(call.material, m_Textures.at(call.texture).size))
            return;
        // A clip is relative to the target's area: with the area at x = 100, a clip at x = 20 cuts
        // at 120.
        const PixelRect clip = call.clip.value_or(PixelRect{0, 0, m_Area.width, m_Area.height});
        SetScissor({m_Area.x + clip.x, m_Area.y + clip.y, clip.width, clip.height});
        SetBlend(call.blend);
        // Must follow Use, which binds the material's own textures and then makes unit 0 active
        // again.
        glBindTexture(GL_TEXTURE_2D, call.texture);
        PointAt(call.vertices.front());
        // The range tells GL which vertices the indices can reach, 0 to 3 for a quad of 4, and so
        // how much of the caller's memory it may have to fetch. Indices must stay within it.
        glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(call.vertices.size() - 1),
                            static_cast<GLsizei>(call.indices.size()), GL_UNSIGNED_INT, call.indices.data());
    }

    void CopyFromWindow(PixelRect area) override
    {
        // Blits are cut by the scissor rectangle too. Where the two sizes differ, the picture is
        // scaled to fill the target's.
        SetScissor(m_Area);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBlitFramebuffer(area.x, area.y, area.x + area.width, area.y + area.height, 0, 0, m_Area.width, m_Area.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }

    void Read(TextureId source, PixelRect area, std::span<Color32> texels) override
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferOf(source));
        glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }

private:
    struct TextureInfo {
        glm::ivec2 size{0};
        bool hasMipmaps = false;
        GLuint framebuffer = 0; // made when the texture is first drawn into or read
    };

    // Makes the framebuffer on first need. The texture is attached through the read binding, so
    // the target being drawn to stays bound.
    GLuint FramebufferOf(TextureId texture)
    {
        if (texture == WINDOW_TARGET)
            return 0;
        GLuint& framebuffer = m_Textures.at(texture).framebuffer;
        if (framebuffer == 0) {
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        }
        return framebuffer;
    }

    // Compiles a pass on its first use. try_emplace builds a program only for a new key, so one
    // that failed is kept as well and is not compiled again at the next draw. The returned
    // reference stays valid, because a map does not move its entries.
    const GlProgram& ProgramOf(const std::shared_ptr<const Shader>& shader, int pass)
    {
        return m_Programs.try_emplace({shader, pass}, shader->passes.at(static_cast<size_t>(pass))).first->second;
    }

    // A software rasteriser pays at every pixel for a factor that is only ever 1, so that one is left out.
    const GlProgram& PlainProgramFor(const DrawCall& call)
    {
        // With the white texture the tint alone decides the colour. Otherwise the vertices are
        // searched up to the first that is not white.
        if (call.texture == Texture::White()->Upload())
            return ProgramOf(m_PlainShader, TINT_ONLY);
        const auto isWhite = [](const ClipVertex& vertex) { return vertex.color == Color32(Color::WHITE); };
        return ProgramOf(m_PlainShader, std::ranges::all_of(call.vertices, isWhite) ? TEXTURE_ONLY : TEXTURE_AND_TINT);
    }

    std::shared_ptr<const Shader> m_PlainShader = Shader::Find("Hidden/Plain");
    // The key shares ownership of the shader, so its address cannot come to mean another one while
    // the program is kept.
    std::map<std::pair<std::shared_ptr<const Shader>, int>, GlProgram> m_Programs;
    std::unordered_map<TextureId, TextureInfo> m_Textures;
    PixelRect m_Area;
};

} // namespace

std::unique_ptr<Renderer> CreateGlRenderer()
{
    return std::make_unique<GlRenderer>();
}

} // namespace Velmora
