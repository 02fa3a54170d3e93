/*
 * Builds the widgets that are the store's own: the price box, tags, struck-out prices, turning
 * rays, the swinging sign and the mascot. The theme functions put them together from general
 * widgets and return the parts that callers fill in later. The mascot takes two steps: Mascot only
 * makes an element with a StoreCat on it, and BuildModel loads and fits the character when that
 * component is created.
 */
#include "store/StoreLook.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AppResources.h"
#include "engine/puppet/PuppetModel.h"
#include "framework/utils/ConstantRotation.h"
#include "presentation/UIMeshModel.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/CharacterData.h"
#include "presentation/stage/CharacterModel.h"
#include "store/PriceBox.h"
#include "store/StoreCat.h"

namespace Velmora {
namespace {

constexpr const char* MASCOT = "Cat";

// Turns its object between 3 and -3 degrees, once there and back in about 3.1 seconds (2π / 2).
// Unscaled time keeps it moving while the game is paused.
class Swinging final : public Component {
    void OnUpdate() override
    {
        constexpr double DEGREES = 3;
        constexpr double RADIANS_PER_SECOND = 2;
        transform().localRotation = static_cast<float>(DEGREES * std::cos(RADIANS_PER_SECOND * Time::unscaledTime()));
    }
};

// What the model paints on, which may be much less than its drawing.
Rect BoundsOf(const PuppetModel& model)
{
    // Starts inside out, so that the first vertex sets both corners. Drawables with no opacity
    // give an empty span and do not widen the result.
    Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const Drawable& drawable : model.drawables()) {
        for (const Vec3& vertex : drawable.opacity > 0 ? std::span(drawable.vertexPositions) : std::span<const Vec3>())
            bounds = {glm::min(bounds.min, Vec2(vertex)), glm::max(bounds.max, Vec2(vertex))};
    }
    return bounds;
}

} // namespace

// Sizes the drawing by what is painted, not by the canvas, and then shifts it so that the feet
// meet the element's lower edge.
void StoreCat::BuildModel()
{
    const auto character = AppResources::Load(MASCOT).As<CharacterData>();
    // The mesh model and the animator then stay unset, which the rest of StoreCat checks for
    // before it uses them.
    if (!character)
        return;
    // Inactive until SetDrawn, so the model is not seen before it has a pose.
    const auto drawing = theme::Group(object(), "Drawing").Inactive();
    auto& model = drawing.object().CreateChild("Model").AddComponent<PuppetModel>(character->model->puppet);
    // The animator belongs on this object and not on the drawing, as OnCreate looks for it here.
    object().AddComponent<BlendParametersController>(object().AddComponent<Animator>(character->model->controller));

    const Rect bounds = BoundsOf(model);
    // The smaller ratio is used, so the whole figure fits undistorted. For an element of 400 by
    // 450 and bounds of 800 by 600, the ratios are 0.5 and 0.75, and the scale is 0.5.
    const Vec2 fit = RectTransform::Of(object()).size() / bounds.size();
    m_MeshModelObject = drawing.Add<UIMeshModel>(model, std::min(fit.x, fit.y));
    // The cat takes no touches from what lies behind it.
    m_MeshModelObject->setRaycastTarget(false);
    const Vec2 feet = Vec2(bounds.center().x, bounds.min.y) + model.canvasSize() * Vec2(-0.5f, 0.5f);
    drawing.At(theme::BOTTOM).rect().anchoredPosition = -feet * m_MeshModelObject->scale();
}

PriceBox PriceBox::Build(SceneObject& parent)
{
    const auto box = theme::Group(parent, "PriceBox").Row(theme::GAP).Inactive();
    const auto oldPrice = theme::StruckLabel(box, "OldPrice", theme::BODY.In(theme::MUTED));
    const auto price = theme::Label(box, "Price", theme::STRONG.Sized(68));
    const theme::Tag sale = theme::PillTag(box, "Sale", theme::MAIN_BUTTON);
    // This follows the order of the struct's fields, not that of building: the old price is made
    // first to stand before the price in the row, but is returned after it.
    return {box, price, oldPrice, sale.pill, sale.text};
}

namespace theme {

Tag PillTag(SceneObject& parent, std::string name, ButtonLook look, LocalizableString id)
{
    const auto pill = Shape(parent, std::move(name), look.background, ROUND).Row(8, {22, 0}).Height(56).FitWidth();
    return {pill, Label(pill, "Text", std::move(id), STRONG.Sized(32).In(look.content))};
}

Widget<Text> StruckLabel(SceneObject& parent, std::string name, TextLook look)
{
    const auto label = Label(parent, std::move(name), look);
    // The stroke is the label's child and has a margin of -6, so it sticks out a little at both
    // ends whatever the label's width.
    Shape(label, "Stroke", ACCENT, ROUND).Across(CENTER, 0, -6).Height(4).object().transform().localRotation = 8;
    return label;
}

Widget<Image> Rays(SceneObject& parent, std::string name, float size)
{
    const auto rays = Picture(parent, std::move(name), "store/rays").Size(size);
    rays.Add<ConstantRotation>(-12.0f, true);
    return rays;
}

Sign BoostSign(SceneObject& parent)
{
    const auto board = Group(parent, "Sign").Size(420, 280);
    board.Add<Swinging>();
    Picture(board, "Board", "store/sign").Stretch();
    // Both lines get the same box beside the icon, and a long text shrinks to fit instead of
    // running off the board.
    const auto line = [&](std::string name, float y, TextLook look) {
        return Label(board, std::move(name), look).At(BOTTOM_LEFT, 124, y).Size(270, 76).ShrinkToFit();
    };
    Icon(board, "Energy", PopupIcons::Energy).Size(108).At(BOTTOM_LEFT, 22, 54);
    return {board, line("Now", 106, STRONG.Sized(46).In(CREAM)), line("Day", 34, STRONG.In(GOLD))};
}

Widget<> Mascot(SceneObject& parent, float width, float height)
{
    const auto cat = Group(parent, "Cat").Size(width, height);
    cat.Add<StoreCat>();
    return cat;
}

} // namespace theme
} // namespace Velmora
