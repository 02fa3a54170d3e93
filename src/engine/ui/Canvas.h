#pragma once

#include "engine/gfx/ScreenLayer.h"
#include "engine/ui/Graphic.h"

namespace Velmora {

// The root of a tree of UI elements, as large as the screen. It is always at least 1080 by 1920 units: wider on a
// wide screen, taller on a narrow one. A canvas within another is drawn by its own sorting order.
class Canvas final : public ScreenLayer {
public:
    static constexpr Vec2 REFERENCE_SIZE{1080, 1920};

    using Visitor = std::function<void(Graphic&, const Placement&)>;

    explicit Canvas(int order = 0) { sortingOrder = order; }

    static float scaleFactor(); // pixels to a unit
    static Rect area();         // the screen, in canvas space
    static Affine toScreen();

    // The frame does this before drawing. Call it to have sizes and positions right at once.
    static void UpdateLayouts();

    // The enabled graphics of all canvases, bottom first. The visitor must not change the tree.
    static void VisitAll(const Visitor& visit);

    // The topmost graphic that takes a touch at that screen point.
    static Ref<Graphic> Raycast(Vec2 screenPoint);

    void Draw(Painter& painter) override;

private:
    void OnAttach() override;
    void Visit(const Visitor& visit) const;
};

} // namespace Velmora
