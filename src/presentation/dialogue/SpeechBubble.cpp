/*
 * Shows one line of dialogue at a time in a bubble that fits its text. Say completes the line
 * before, sets type, name and size, and starts Present, which places the bubble, animates it in,
 * has the Writer type the text and raises onStartWrite. The Writer reports back to OnLineDone,
 * which calls the line's callback and may hide the bubble. Each line has a number, so that a late
 * report from an earlier one is ignored.
 */
#include "presentation/dialogue/SpeechBubble.h"

#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/easing/TweenfExtensions.h"
#include "framework/utils/UIHelper.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/dialogue/Balloon.h"
#include "presentation/dialogue/Writer.h"

#include <regex>
#include <utility>

namespace Velmora {
namespace {

// Pivots, with y counted from the bottom edge: a standing bubble grows upwards from its place, a
// hanging one downwards.
constexpr Vec2 STANDING{0.5f, 0};
constexpr Vec2 CENTERED{0.5f, 0.5f};
constexpr Vec2 HANGING{0.5f, 1};

constexpr float POP_TIME = 0.4f;
constexpr float POP_FADE_TIME = 0.34f;
constexpr float SLIDE_TIME = 0.375f;
constexpr float SLIDE_GROW_TIME = 0.5f;
constexpr float SLIDE_FADE_RATE = 2; // alpha a second: the bubble turns opaque as it ends its growth
constexpr float NAME_POP_TIME = 0.2f;
constexpr float BLINK_SPEED = 2.5f; // radians a second

// A line as it takes up room: without its plain tags, but with its bold and italic letters.
std::string MeasurableText(std::string_view text)
{
    // Bold and italic are converted first, because the second pattern matches their tags too and
    // would remove them. "{b}No{/b}" is measured as "<b>No</b>".
    static const std::regex STYLE_TAG(R"(\{(/?[bi])\})");
    static const std::regex PLAIN_TAG(R"(\{/?[A-Za-z0-9]+\})");
    return std::regex_replace(std::regex_replace(std::string(text), STYLE_TAG, "<$1>"), PLAIN_TAG, "");
}

Routine ScaleBack(Ref<RectTransform> rect, Vec3 target, float duration)
{
    const Vec3 initial = rect->transform().localScale;
    // Unclamped, because the easing overshoots the target before it settles. A clamped lerp would
    // cut that bounce off.
    co_await Tweenf::Update([&](float t) { rect->transform().localScale = LerpUnclamped(initial, target, t); },
                            duration, TweenfType::BackEaseOut);
}

} // namespace

void SpeechBubble::OnCreate()
{
    // Remembers the height that the layout gave the bubble, so nothing may move it before this
    // runs.
    m_BaseHeight = rectTransform().anchoredPosition.y;
    m_NextArrow->setEnabled(false);
    m_ThoughtBubble->setEnabled(false);
    m_Writer->OnFinishedWriting += Bind(this, &SpeechBubble::OnWriterWaits);
}

void SpeechBubble::Say(const VLMRSayParameters& parameters)
{
    object().SetActive(true);
    StopAllRoutines();
    // A line that is still under way counts as complete once the next one arrives, so whoever
    // waits for it is not left hanging.
    std::exchange(m_OnComplete, parameters.onComplete)();
    m_FadeWhenDone = parameters.fadeWhenDone;
    // From here on a report from the old line's Writer no longer matches.
    ++m_Line;

    const bool isPlayer = parameters.type == Type::Player;
    SetType(parameters.type);
    // The name is measured and its box switched on or off before the bubble is sized, since
    // UpdateContainerSize reads both.
    SetName(parameters.name);
    m_NameBoxBG->color = isPlayer ? m_PlayerNameBoxColor : m_NPCNameBoxColor;
    m_NameBox->object().SetActive(!parameters.isThinking && !parameters.name.empty());
    UpdateContainerSize(parameters.text, isPlayer);
    StartRoutine(Present(parameters));
}

void SpeechBubble::Say(std::string text, std::string name, Type type)
{
    Say(SayParameters{std::move(text), std::move(name), nullptr, type});
}

void SpeechBubble::UpdateText(const std::string& text, bool isPlayer)
{
    UpdateContainerSize(text, isPlayer);
    m_Writer->OverwriteText(text);
}

void SpeechBubble::UpdateCharacterName(std::string newName)
{
    // PlaceNameBox puts the pivot in the corner, so the box with its new width is laid out from
    // there. The old pivot then returns without moving it, and a pop that is still running goes on
    // from the same point.
    const Vec2 pivot = m_NameBox->pivot;
    SetName(std::move(newName));
    PlaceNameBox();
    UIHelper::SetPivotInPlace(pivot, *m_NameBox);
}

void SpeechBubble::Hide(bool fade)
{
    if (fade)
        StartRoutine(FadeOut());
    else
        object().SetActive(false);
}

void SpeechBubble::MoveToBaseHeight(float duration)
{
    RectTransform& rect = rectTransform();
    // With the pivot at the bottom, it is the lower edge that arrives at the base height.
    UIHelper::SetPivotInPlace(STANDING, rect);
    StartRoutine(TweenfExtensions::MoveAnchoredPosition(rect, {rect.anchoredPosition.x, m_BaseHeight}, duration));
}

void SpeechBubble::SetName(std::string name)
{
    m_NameText->setText(name);
    m_NameBox->sizeDelta.x = Layout::Measure(*m_NameBox, AXIS_X).preferred;
}

void SpeechBubble::UpdateContainerSize(std::string_view text, bool isPlayer)
{
    const WidthRange range = isPlayer ? m_PlayerWidth : m_NPCWidth;
    const std::string measured = MeasurableText(text);
    TextStyle& style = m_Text->style;

    const float lineWidth = std::ceil(TextLayout::Measure(measured, style).x) + 2 * m_Margin;
    // Take an NPC's line, with 42 of margin and a range of 480 to 864. Words 600 wide need 684, so
    // they stay on one centred line. Words 900 wide need 984, so they wrap at the left in a bubble
    // of 864. Words 100 wide get the minimum of 480.
    style.wrap = lineWidth >= range.max;
    style.alignment = style.wrap ? TextAnchor::UpperLeft : TextAnchor::UpperCenter;

    // A long name must not reach the pointer, which may share its edge.
    const float nameWidth =
        m_NameBox->object().activeSelf() ? m_NameBox->sizeDelta.x + 2 * (m_Margin + m_PointerSize) : 0;
    const float width = std::clamp(std::max(lineWidth, nameWidth), range.min, range.max);
    // Measured again at the final width and with the wrapping just chosen. An empty text still
    // gets the height of one line.
    const float textHeight = TextLayout::Measure(measured, style, width - 2 * m_Margin).y;
    rectTransform().sizeDelta = {width,
                                 std::ceil(std::max(textHeight, TextLayout::Measure(" ", style).y)) + 2 * m_Margin};
}

void SpeechBubble::PlaceBubble(const SayParameters& parameters)
{
    // The blinking may have been stopped halfway by the new line, with the arrow still on.
    m_NextArrow->setEnabled(false);
    PlaceNameBox();

    RectTransform& rect = rectTransform();
    const bool isPlayer = parameters.type == Type::Player;
    const bool isRight = parameters.type == Type::NPC_Right || parameters.type == Type::NPC_OS_Right;
    // With the base at -384, an NPC's bubble 200 high reaches from there up to -184, and the
    // player's down to -584. A thought stands on its own lower height.
    rect.pivot = isPlayer && !parameters.isThinking ? HANGING : STANDING;
    if (isPlayer)
        rect.anchoredPosition = {0, parameters.isThinking ? m_ThoughtHeight : m_BaseHeight};
    else
        rect.anchoredPosition = {isRight ? m_OffsetX : -m_OffsetX, m_BaseHeight};
}

// On the top corner that is away from the pointer.
void SpeechBubble::PlaceNameBox()
{
    const bool isRight = m_BubbleType == Type::NPC_Left || m_BubbleType == Type::NPC_OS_Left;
    const float corner = isRight ? 1 : 0;
    m_NameBox->anchorMin = m_NameBox->anchorMax = {corner, 1};
    m_NameBox->pivot = {corner, 0};
    // Half a margin in from the corner, with its lower edge sunk into the bubble by the overlap.
    m_NameBox->anchoredPosition = {(isRight ? -m_Margin : m_Margin) / 2, -m_NameBoxOverlap};
}

void SpeechBubble::FillMesh(Mesh& mesh, const Rect& rect) const
{
    using Balloon::Side;
    // How far along an edge the pointer may sit. With 42 of margin and 26 of pointer, a bubble 864
    // wide has its pointer 68 in from the side.
    const Rect tips = rect.Expanded(-m_Margin - m_PointerSize);
    const auto [side, place] = [&]() -> std::pair<Side, float> {
        switch (m_BubbleType) {
        case Type::NPC:
        case Type::NPC_Right: return {Side::Top, tips.max.x};
        case Type::NPC_Left: return {Side::Top, tips.min.x};
        case Type::NPC_OS_Right: return {Side::Right, tips.max.y};
        case Type::NPC_OS_Left: return {Side::Left, tips.max.y};
        default: return {Side::Bottom, tips.max.x};
        }
    }();
    Balloon::AddShadow(mesh, rect, cornerRadius, shadow);
    Balloon::AddSpeech(mesh, rect, cornerRadius, {side, place, m_PointerSize}, color);
}

// Takes the parameters by value: the routine outlives the call, and the caller reuses its own copy
// for the next line.
Routine SpeechBubble::Present(VLMRSayParameters parameters)
{
    // The old words go before the bubble moves, or they would show in the new one while it grows.
    m_Writer->Stop();
    m_Text->setText({});
    PlaceBubble(parameters);
    co_await Animate(parameters.isThinking, parameters.isAfterChoice);
    co_await Until([this] { return !m_Writer->isTextDisplayed(); });

    m_Writer->Write(parameters.text, true, parameters.waitForInput, Bind(this, &SpeechBubble::OnLineDone, m_Line));
    onStartWrite();
}

void SpeechBubble::OnLineDone(uint32_t line)
{
    if (line != m_Line || !m_OnComplete)
        return;
    // Emptied before the call, so the callback runs once and can start a new line that stores its
    // own.
    std::exchange(m_OnComplete, nullptr)();
    // The callback may have begun the next line.
    if (line == m_Line && m_FadeWhenDone)
        Hide(false);
}

Routine SpeechBubble::Animate(bool isThinking, bool isAfterChoice)
{
    // A thought hides the bubble's own shape and shows the cloud in its place. The text belongs to
    // both.
    culled = isThinking;
    m_ThoughtBubble->setEnabled(isThinking);
    m_NameBox->transform().localScale = {0, 1, 1};

    if (m_BubbleType != Type::Player)
        co_await PopIn();
    else if (isAfterChoice)
        co_await AwaitMorph();
    else
        co_await SlideUp();

    // The name box is switched off for thoughts, so there is nothing to pop up.
    if (isThinking)
        co_return;
    UIHelper::SetPivotInPlace(CENTERED, *m_NameBox);
    co_await ScaleBack(m_NameBox, Vec3(1), NAME_POP_TIME);
}

Routine SpeechBubble::PopIn()
{
    transform().localScale = Vec3(0);
    // Runs beside the fade, which is the shorter of the two: the name box starts to appear while
    // the bubble is still settling.
    StartRoutine(ScaleBack(rectTransform(), Vec3(1), POP_TIME));
    co_await Tweenf::Update([this](float t) { m_CanvasGroup->alpha = t; }, POP_FADE_TIME);
}

Routine SpeechBubble::SlideUp()
{
    RectTransform& rect = rectTransform();
    const Vec2 pivot = rect.pivot;
    transform().localScale = Vec3(0);
    UIHelper::SetPivotInPlace(CENTERED, rect);
    // Read after the pivot has moved, because that changes the anchored position of a bubble that
    // stays in place.
    const Vec2 target = std::exchange(rect.anchoredPosition, {0, m_SlideStartHeight});

    StartRoutine(TweenfExtensions::MoveAnchoredPosition(rect, target, SLIDE_TIME, TweenfType::QuarticEaseOut));
    StartRoutine(ScaleBack(rect, Vec3(1), SLIDE_GROW_TIME));
    // The product of t and the growth time is the time elapsed in seconds, so at half the growth
    // the alpha is 2 * 0.5 * 0.5 = 0.5.
    co_await Tweenf::Update([this](float t) { m_CanvasGroup->alpha = Clamp01(SLIDE_FADE_RATE * t * SLIDE_GROW_TIME); },
                            SLIDE_GROW_TIME);

    // The pivot is given back only at the exact target, so that the bubble ends where PlaceBubble
    // put it.
    rect.anchoredPosition = target;
    UIHelper::SetPivotInPlace(pivot, rect);
}

Routine SpeechBubble::AwaitMorph()
{
    // Full size but invisible while the chosen answer turns into the bubble. The flag tells the
    // menu to go on, and the wait also ends if the menu is destroyed. Without a menu the bubble
    // shows at once.
    transform().localScale = Vec3(1);
    m_CanvasGroup->alpha = 0;
    if (const Ref<MenuDialog> menu = MenuDialog::GetMenuDialog()) {
        menu->morphResumeFlag = true;
        co_await Until([menu] { return !menu || !menu->isSelecting; });
    }
    m_CanvasGroup->alpha = 1;
}

void SpeechBubble::OnWriterWaits()
{
    StartRoutine(BlinkNextArrow());
}

Routine SpeechBubble::BlinkNextArrow()
{
    m_NextArrow->setEnabled(true);
    // Starts where the sine is 1, so the arrow comes in from nothing. While the sine is negative
    // the alpha is held at 1: about 1.3 seconds of each 2.5 are fully visible, and the rest fades
    // in and out. If the Writer is not waiting for input, the loop is skipped.
    for (float angle = PI / 2; m_Writer->isWaitingForInput(); angle += BLINK_SPEED * Time::deltaTime()) {
        m_NextArrow->color.a = Clamp01(1 - std::sin(angle));
        co_await NextFrame();
    }
    m_NextArrow->setEnabled(false);
}

Routine SpeechBubble::FadeOut()
{
    co_await Tweenf::Update([this](float t) { m_CanvasGroup->alpha = 1 - t; }, m_FadeDuration);
    // The alpha is restored for whoever activates the bubble next, as being inactive already hides
    // it.
    m_CanvasGroup->alpha = 1;
    Hide(false);
}

} // namespace Velmora
