#pragma once

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderer.h"

#include <glm/mat3x3.hpp>

#include <memory>
#include <vector>

namespace Velmora {

class RenderTexture;
class Texture;

// Collects meshes into as few draw calls as their order allows: neighbours that share a texture and a clip are one.
// A screen layer paints in pixels of the screen with y up; a world renderer paints in world units.
class Painter {
public:
    // Starts on a render texture, or on the screen for none, in its pixels. Cameras and Graphics call this.
    void Begin(RenderTexture* target);
    // Changes the plane that is painted on: the matrix takes its (x, y, 1) to x, y and w of clip space.
    void SetProjection(const glm::mat3& toClipSpace);
    void Clear(Color color);
    // Hands what has been collected to the renderer.
    void Flush();

    // The target, in pixels.
    Rect area() const;

    // No texture draws the plain colours. A mesh with a material is a draw call of its own for each pass.
    void Draw(const Mesh& mesh, const std::shared_ptr<Texture>& texture, const Affine& transform,
              Color tint = Color::WHITE, const Material* material = nullptr);
    void Draw(const Mesh& mesh, const std::shared_ptr<Texture>& texture, const Affine& transform, Color tint,
              BlendMode blend);
    void Fill(const Rect& rect, Color color, const std::shared_ptr<Texture>& texture = nullptr);

    // Until the matching PopClip, only what lies in this rectangle of pixels and in the enclosing clips is drawn.
    void PushClip(const Rect& pixels);
    void PopClip();

private:
    struct Staged {
        bool isVisible = false;
        bool isSolid = false;
    };

    Staged Stage(const Mesh& mesh, const Affine& transform, Color tint);
    void AppendStaged(const Mesh& mesh);
    DrawCall CollectedCall();
    void Forget();

    PixelRect m_Area;
    glm::mat3 m_Projection{1};
    std::vector<Rect> m_Clips;

    std::vector<ClipVertex> m_Staged;
    std::vector<ClipVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::shared_ptr<Texture> m_Texture;
    BlendMode m_Blend = BlendMode::Alpha;
    Mesh m_Quad;
};

} // namespace Velmora
