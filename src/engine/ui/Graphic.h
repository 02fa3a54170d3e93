#pragma once

#include "engine/core/Color.h"
#include "engine/ui/RectTransform.h"

namespace Velmora {

class Material;
class Painter;
class Texture;
struct Mesh;

// Where a graphic has ended up, with all that its parents do to it.
struct Placement {
    Rect rect; // in its own space
    Affine toScreen;
    Rect clip; // screen pixels
    float alpha = 1;
    bool blocksRaycasts = true;
};

// Something that a canvas draws. For a shape of your own, override FillMesh: it is asked anew for every frame drawn.
class Graphic : public UIBehaviour {
public:
    Color color = Color::WHITE;
    float renderAlpha = 1;      // a second alpha, so that a fade need not know the colour
    Color wash = Color::CLEAR;  // mixed into the colour by its alpha: how a button looks pressed or disabled
    bool culled = false;        // not drawn, while the component goes on working
    bool raycastTarget = false; // touches stop here
    std::shared_ptr<Material> material;

    // Fades renderAlpha, in place of any such fade that is running. On an inactive object it is set at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = false);

    // Asked for a touch that lies in the rectangle.
    virtual bool IsRaycastLocationValid(Vec2 /*screenPoint*/) { return true; }

    virtual void Draw(Painter& painter, const Placement& placement);

protected:
    virtual void FillMesh(Mesh& mesh, const Rect& rect) const;
    virtual std::shared_ptr<Texture> texture() const { return nullptr; }

    Color washedColor() const { return Lerp(color, wash.WithAlpha(color.a), wash.a); }
    Color TintAt(const Placement& placement) const { return Color::WHITE.WithAlpha(placement.alpha * renderAlpha); }

    // An empty mesh to build in, shared by all graphics.
    static Mesh& ScratchMesh();

private:
    Routine FadeRenderAlpha(float alpha, float duration, bool ignoreTimeScale);

    RoutineHandle m_Fade;
};

// Fades an element together with all its children, and can let touches pass through them.
class CanvasGroup final : public UIBehaviour {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
};

// Its children are drawn and touched only within its rectangle.
class Mask final : public UIBehaviour {};

} // namespace Velmora
