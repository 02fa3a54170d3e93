#pragma once

#include "engine/ui/Graphic.h"

namespace Velmora {

struct Sprite;

// A picture, or with no sprite a plain shape. Either can have round corners, a gradient and a shadow.
class Image : public Graphic {
public:
    enum class Fit {
        Stretch,
        Contain, // keeps the picture's proportions, within the rectangle
        Cover,   // keeps them too, and crops the picture to fill the rectangle
        Sliced,  // the sprite's border keeps its size
    };

    struct Shadow {
        Color color = Color::CLEAR;
        Vec2 offset{0};
        float blur = 0;
    };

    std::shared_ptr<Sprite> sprite;
    Fit fit = Fit::Stretch;

    float cornerRadius = 0;          // at most half the shorter side counts
    float borderWidth = 0;           // above 0, only a frame of this width is drawn
    float softness = 0;              // the width over which the edge fades away, for glows
    std::optional<Color> bottomTint; // multiplies the colour more and more towards the bottom
    Shadow shadow;

    // Only this fraction is shown, from the left.
    float fillAmount = 1;

    void Draw(Painter& painter, const Placement& placement) override;

protected:
    void FillMesh(Mesh& mesh, const Rect& rect) const override;
    std::shared_ptr<Texture> texture() const override;

private:
    void DrawShadow(Painter& painter, const Placement& placement) const;
    void AddSlices(Mesh& mesh, const Rect& rect) const;
    Rect PictureRect(const Rect& rect) const;
};

} // namespace Velmora
