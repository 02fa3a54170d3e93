#include "engine/gfx/Mesh.h"
#include "framework/theme/Theme.h"
#include "presentation/effects/WakeUpEye.h"

namespace Velmora {
namespace {

constexpr Color LID_COLOR = Color::FromHex(0x120D16);
constexpr float HALF_TALLEST_SCREEN = 1260;
constexpr float ARCH = 240;    // how much higher the lid's edge is in the middle than in the corners
constexpr float FEATHER = 220; // over which the edge fades
constexpr float OVERLAP = ARCH + FEATHER;

// An upper lid: solid, with an arched and blurred lower edge.
class Eyelid final : public Graphic {
    void FillMesh(Mesh& mesh, const Rect& rect) const override
    {
        constexpr uint32_t COLUMNS = 24;
        constexpr uint32_t FADING_ROWS = 6;
        constexpr uint32_t STRIDE = FADING_ROWS + 2;

        for (uint32_t column = 0; column <= COLUMNS; ++column) {
            const float across = static_cast<float>(column) / COLUMNS;
            const float x = Lerp(rect.min.x, rect.max.x, across);
            const float edge = rect.min.y + ARCH * 4 * across * (1 - across);
            for (uint32_t row = 0; row <= FADING_ROWS; ++row) {
                const float depth = static_cast<float>(row) / FADING_ROWS;
                mesh.AddVertex({x, edge + depth * FEATHER}, {}, LID_COLOR.WithAlpha(depth * depth * (3 - 2 * depth)));
            }
            mesh.AddVertex({x, rect.max.y}, {}, LID_COLOR);
        }
        for (uint32_t corner = 0; corner < COLUMNS * STRIDE; ++corner) {
            if (corner % STRIDE == STRIDE - 1)
                continue;
            mesh.AddTriangle(corner, corner + 1, corner + STRIDE);
            mesh.AddTriangle(corner + 1, corner + STRIDE + 1, corner + STRIDE);
        }
    }
};

// The side is 1 for the upper lid and -1 for the lower.
theme::Widget<> Lid(SceneObject& root, std::string name, float side)
{
    const auto lid = theme::Group(root, std::move(name))
                         .Height(2 * HALF_TALLEST_SCREEN + OVERLAP)
                         .Across(theme::CENTER, -side * OVERLAP);
    lid.rect().pivot = theme::BOTTOM;
    lid->transform().localScale.y = side;
    lid.Add<Eyelid>();
    return lid;
}

} // namespace

void WakeUpEye::Build(SceneObject& root)
{
    // Under the bubbles, so that lines can be heard with the eyes shut; over the stage and a call's phone card.
    auto& eye = theme::Layer(root, theme::DEPTH_EYELIDS).Add<WakeUpEye>();
    eye.m_Upper = Lid(root, "UpperLid", 1);
    eye.m_Lower = Lid(root, "LowerLid", -1);
    eye.m_MaxOffset = HALF_TALLEST_SCREEN + OVERLAP;
    eye.m_AnimationCurve = AnimationCurve({{0, 0}, {0.6f, 0.22f}, {0.95f, 0}, {1.6f, 0.42f}, {1.9f, 0.08f}, {3, 1}});
}

} // namespace Velmora
