/*
 * Builds the in-game HUD: tutorial hints, name panel, souvenir picture, share overlay, and the
 * views for places, phone calls, decisions and the end of the episode. InGameView::Build creates
 * the view first and then stores each part in it, since the view's show and hide methods work
 * through those references. The hints, the name panel, the souvenir and the share overlay start
 * inactive and wait for those calls. The three hints share BuildHint's card and differ in the
 * little scene that a Cycle plays in its sign.
 */
#include "engine/assets/AppResources.h"
#include "engine/ui/InputField.h"
#include "flow/screens/end/EndEpisodeView.h"
#include "flow/screens/hud/InGameView.h"
#include "flow/screens/hud/TutorialOverlay.h"
#include "framework/animation/Cycle.h"
#include "framework/theme/Motion.h"
#include "framework/theme/Theme.h"
#include "presentation/choices/DecisionFeedbackText.h"
#include "presentation/stage/LocationTitle.h"
#include "presentation/stage/PhoneView.h"

namespace Velmora {
namespace {

constexpr float HINT_TOP = 216; // clear of the pause menu's buttons
constexpr float HINT_SIGN_SIZE = 144;

struct Hint {
    theme::Widget<TutorialOverlay> overlay;
    theme::Widget<> sign; // a square to show the gesture in
};

// A card at the top of the screen, clear of the faces and the answers.
Hint BuildHint(SceneObject& hud, std::string name, const std::string& textId)
{
    const auto card = theme::Shape(hud, std::move(name), theme::INK.WithAlpha(0.88f), theme::CORNER)
                          .Width(theme::CARD_WIDTH)
                          .At(theme::TOP, 0, -HINT_TOP)
                          .Row(36, {36, 30})
                          .FitHeight()
                          .Inactive();
    card->shadow = theme::CARD_SHADOW;
    // Touches pass through the card, so the player can make the gesture while the hint is up.
    card.Add<CanvasGroup>().blocksRaycasts = false;

    const auto sign = theme::Group(card, "Sign").Size(HINT_SIGN_SIZE);
    // What the row leaves over: the sign takes 144, the two side paddings and the gap take 36
    // each, so the words get 252 less than the card.
    const auto words = theme::Group(card, "Words").Width(theme::CARD_WIDTH - HINT_SIGN_SIZE - 3 * 36).Column(6);
    theme::Label(words, "Title", {textId + ".Title"}, theme::SUBTITLE.In(theme::GOLD)).Align(TextAnchor::MiddleLeft);
    theme::Label(words, "Text", {textId + ".Text"}, theme::BODY.Sized(38).In(theme::PAPER))
        .Align(TextAnchor::MiddleLeft);
    return {card.Add<TutorialOverlay>(), sign};
}

theme::Widget<Text> Hand(SceneObject& sign)
{
    return theme::Glyph(sign, "Hand", "touch_app", theme::PAPER, 104);
}

// A finger rests on a little answer until that has filled.
Ref<TutorialOverlay> HoldHint(SceneObject& hud)
{
    const Hint hint = BuildHint(hud, "HoldDecisionTuto", "Hud.Tuto.Hold");
    const auto answer = theme::Shape(hint.sign, "Answer", theme::MUTED, theme::ROUND).Height(56).Across(theme::TOP, -8);
    const auto fill = theme::Shape(answer, "Fill", theme::ACCENT, theme::ROUND).Stretch();
    const auto hand = Hand(hint.sign).At(theme::CENTER, 6, -6);
    // The answer fills from phase 0.15 to 0.75, being half full at 0.45, and the finger stays down
    // until 0.9, so the full answer is seen before it empties. The lambda copies its handles, as
    // it still runs after this function has returned.
    hint.sign.Add<Cycle>(2.0f, [=](float phase) {
        const bool isDown = phase > 0.15f && phase < 0.9f;
        fill->fillAmount = isDown ? InverseLerp(0.15f, 0.75f, phase) : 0;
        hand->transform().localScale = Vec3(isDown ? 0.92f : 1.05f);
    });
    return hint.overlay;
}

Ref<TutorialOverlay> ScrollHint(SceneObject& hud)
{
    const Hint hint = BuildHint(hud, "ScrollTuto", "Hud.Tuto.Scroll");
    theme::Glyph(hint.sign, "Left", "chevron_left", theme::GOLD).At(theme::TOP_LEFT, -16);
    theme::Glyph(hint.sign, "Right", "chevron_right", theme::GOLD).At(theme::TOP_RIGHT, 16);
    const auto hand = Hand(hint.sign);
    // A sine ends where it began, so the loop has no jump: the hand is at 28 at phase 0.25 and at
    // -28 at 0.75.
    hint.sign.Add<Cycle>(2.0f, [=](float phase) { hand.rect().anchoredPosition.x = 28 * std::sin(2 * PI * phase); });
    return hint.overlay;
}

Ref<TutorialOverlay> AffinityHint(SceneObject& hud)
{
    const Hint hint = BuildHint(hud, "AffinityCheckTuto", "Hud.Tuto.Affinity");
    const auto heart = theme::Glyph(hint.sign, "Heart", "favorite", theme::ACCENT, 112);
    hint.sign.Add<Cycle>(1.2f, [=](float phase) {
        // Two beats, the second weaker, then a rest: the scale is 1.15 at phase 0.125, 1 at 0.25
        // and 1.05 at 0.375, and from 0.5 on Clamp01 holds it at 1.
        heart->transform().localScale = Vec3(1 + 0.2f * std::abs(std::sin(4 * PI * phase)) * Clamp01(1 - 2 * phase));
    });
    return hint.overlay;
}

// Flush left, so that the caret stands before the placeholder and not across it.
Ref<InputField> NameField(SceneObject& parent, std::string name, LocalizableString placeholder)
{
    const auto field = theme::TextField(parent, std::move(name), std::move(placeholder));
    for (Text* text : field.object().GetComponentsInChildren<Text>())
        text->style.alignment = TextAnchor::MiddleLeft;
    return field;
}

// The picture is fitted over a layer that is wider than the screen, so that its drift shows no edge.
Ref<Image> SouvenirLayer(SceneObject& hud)
{
    constexpr float OVERHANG = 72;
    // Reaches 72 past the HUD on each side. InGameView drifts the picture by 3% of its width, so
    // one as wide as the layer shows no edge up to a width of 72 / 0.03 = 2400. A change to either
    // number has to be checked against the other.
    const auto layer = theme::Shape(hud, "Souvenir", theme::INK).Stretch({-OVERHANG, 0}).Inactive();
    const auto picture = theme::Shape(layer, "Picture", Color::WHITE);
    picture.Add<AspectRatioFitter>();
    // The picture is returned and not its layer: InGameView switches the layer through the
    // picture's parent, and sets the ratio on the fitter added above.
    return picture;
}

// Signs the picture, where the pause menu's buttons otherwise are.
Ref<SceneObject> ShareOverlay(SceneObject& hud)
{
    const auto overlay = theme::Group(hud, "ShareOverlay").Stretch().Inactive();
    // Dark at the top and fading out towards its lower edge, which leaves the rest of the picture
    // clear.
    theme::Shape(overlay, "Shade", theme::INK.WithAlpha(0.85f)).Height(420).Across(theme::TOP)->bottomTint =
        Color::WHITE.WithAlpha(0);
    theme::Picture(overlay, "Logo", "logo").Size(420, 196).At(theme::TOP, 0, -theme::MARGIN);
    theme::Shape(overlay, "Frame", theme::CREAM, theme::CORNER).Stretch(theme::GAP)->borderWidth = 4;
    return overlay;
}

} // namespace

void InGameView::Build(SceneObject& root)
{
    auto& view = theme::Layer(root, theme::DEPTH_HUD).Add<InGameView>();
    view.raitingPopupCatImage = AppResources::Sprite("rating_cat");

    view.m_LocationView = LocationTitle::Build(root);
    view.m_PhoneView = PhoneView::Build(root);
    view.m_HoldDecisionTuto = HoldHint(root);
    view.m_ScrollTuto = ScrollHint(root);
    view.m_AffinityCheckTuto = AffinityHint(root);
    view.BuildNamePanel();
    view.m_SouvenirImage = SouvenirLayer(root);
    view.m_DecisionFeedbackTextBox = DecisionFeedbackText::Build(root);
    view.m_ShareOverlay = ShareOverlay(root);

    // EndEpisodeView has to put its component on this very object, as it is looked up here right
    // after. The object stays inactive until the episode ends.
    SceneObject& end = theme::Group(root, "EndEpisode").Stretch().Inactive();
    EndEpisodeView::Build(end);
    view.m_EndEpisodeView = end.GetComponent<EndEpisodeView>();
}

void InGameView::BuildNamePanel()
{
    const auto panel = theme::Group(object(), "NamePanel").Stretch().Inactive();
    // Who asks the name stays in sight above the card; the cat is named looking at the cat.
    const auto scrim = theme::Scrim(panel, theme::LIGHT_SCRIM);
    const auto card =
        theme::Panel(panel, "Card").Width(theme::CARD_WIDTH).HangFrom(theme::UNDER_FACES).Column(36, 60).FitHeight();
    // ShowNamePanel finds this animation on the panel and replays it at each showing.
    theme::Together(panel, {theme::Fading(scrim), theme::Popping(card)});
    characterNamePanel = panel;

    const auto player = theme::Group(card, "PlayerNameFields").Column(theme::GAP);
    theme::Label(player, "Title", {"Hud.Name.Player"}, theme::TITLE).Height(104).ShrinkToFit();
    playerFirstName = NameField(player, "FirstName", {"Hud.Name.First"});
    playerLastName = NameField(player, "LastName", {"Hud.Name.Last"});
    // The first name leads on to the last name, so only the last name and the cat's name submit
    // the form below.
    playerFirstName->next = playerLastName;
    m_PlayerNameFields = player;

    // Both groups share the card, the limit line and the button. ShowNamePanel leaves just one of
    // them active.
    const auto cat = theme::Group(card, "CatNameFields").Column(theme::GAP);
    theme::Label(cat, "Title", {"Hud.Name.Cat"}, theme::TITLE).Height(104).ShrinkToFit();
    catName = NameField(cat, "CatName", {"Hud.Name.CatField"});
    m_CatNameFields = cat;

    // The text takes its number from LONGEST_NAME, the same limit that FitOf applies.
    m_NameLimit =
        theme::Label(card, "Limit", {"Hud.Name.Limit", {FormatArg(static_cast<int>(LONGEST_NAME))}}, theme::CAPTION);
    playerOKButton = theme::Button(card, "NameOK", {"Hud.Name.OK"}, theme::MAIN_BUTTON);

    playerFirstName->onValueChanged += Bind(this, &InGameView::PlayernameButtonUpdate);
    playerLastName->onValueChanged += Bind(this, &InGameView::PlayernameButtonUpdate);
    catName->onValueChanged += Bind(this, &InGameView::CatnameButtonUpdate);
    playerLastName->onSubmit += Bind(this, &InGameView::SubmitName);
    catName->onSubmit += Bind(this, &InGameView::SubmitName);
}

} // namespace Velmora
