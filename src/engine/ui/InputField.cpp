/*
 * Edits one line of text held as code points, with the caret as an index into them. One static
 * reference names the focused field, so giving focus to one takes it from another. Each frame the
 * focused field's OnUpdate hands the keystrokes to Apply, and Refresh then rebuilds what is shown
 * from the text, the caret and any unfinished composition.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/device/Input.h"
#include "engine/text/Graphemes.h"
#include "engine/text/RichText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <utility>

namespace Velmora {
namespace {

constexpr double BLINK_PERIOD = 1;

Ref<InputField> s_Focused;
uint64_t s_LastEditedFrame = 0; // so that a field which Tab leads to does not get that Tab again

} // namespace

std::string InputField::text() const
{
    return Utf8::Encode(m_Text);
}

void InputField::setText(std::string_view text)
{
    const std::u32string previous = std::exchange(m_Text, {});
    m_Caret = 0;
    Insert(text);
    Refresh();
    if (m_Text != previous)
        onValueChanged(this->text());
}

bool InputField::isFocused() const
{
    return s_Focused.get() == this;
}

void InputField::Focus()
{
    // The old field must go first: its Unfocus clears the text input area, which Refresh below
    // sets for this one.
    if (s_Focused)
        s_Focused->Unfocus();
    s_Focused = this;
    m_BlinkStart = Time::unscaledTime();
    Refresh();
}

void InputField::Unfocus()
{
    if (!isFocused())
        return;
    s_Focused = nullptr;
    Input::setTextInputArea(std::nullopt);
    Refresh();
}

void InputField::OnPointerDown(const PointerEvent& event)
{
    const Vec2 point = textComponent->rectTransform().ScreenToLocalPoint(event.position);
    // The layout may also hold text still being composed, so its index can lie beyond the stored
    // text.
    m_Caret = std::min(static_cast<size_t>(textComponent->layout().IndexAt(point)), m_Text.size());
    Focus();
}

void InputField::OnUpdate()
{
    // Only a focused field stamps the frame. If the stamp is already this frame's, the keystrokes
    // have been dealt with.
    if (!isFocused() || std::exchange(s_LastEditedFrame, Time::frameCount()) == Time::frameCount())
        return;
    if (Input::anyTouchBegan() && EventSystem::PressTargetAt(Input::touches().back().position) != object())
        return Unfocus();

    for (const Keystroke& keystroke : Input::keystrokes()) {
        // Looked up for each keystroke, as Tab or Enter can move the focus midway: the rest then
        // go to the next field, or nowhere.
        if (s_Focused)
            s_Focused->Apply(keystroke);
    }
    Refresh();
}

void InputField::Apply(const Keystroke& keystroke)
{
    const std::u32string previous = m_Text;
    switch (keystroke.key) {
    case Key::None: Insert(keystroke.text); break;
    case Key::Left: m_Caret -= m_Caret > 0 ? 1 : 0; break;
    case Key::Right: m_Caret = std::min(m_Caret + 1, m_Text.size()); break;
    case Key::Home: m_Caret = 0; break;
    case Key::End: m_Caret = m_Text.size(); break;
    case Key::Delete: m_Text.erase(m_Caret, 1); break;
    case Key::Backspace:
        if (m_Caret > 0)
            m_Text.erase(--m_Caret, 1);
        break;
    case Key::Tab:
    case Key::Enter:
        if (next && next->isActiveAndEnabled()) {
            next->Focus();
        } else if (keystroke.key == Key::Enter) {
            // Focus is dropped before the event, so a handler may give it back.
            Unfocus();
            onSubmit();
        }
        break;
    case Key::Back: break;
    }
    m_BlinkStart = Time::unscaledTime();
    if (m_Text != previous)
        onValueChanged(text());
}

// An accent typed after its letter joins it, so it is taken even when the field is full.
void InputField::Insert(std::string_view text)
{
    for (const char32_t character : Utf8::Decode(text)) {
        if (character < ' ')
            continue;
        m_Text.insert(m_Caret, 1, character);
        // With a limit of 3 and abc typed, d makes 4 and is taken out again, while a combining
        // accent leaves 3 and stays.
        if (characterLimit != 0 && CountGraphemes(Utf8::Encode(m_Text)) > characterLimit)
            m_Text.erase(m_Caret, 1);
        else
            ++m_Caret;
    }
}

void InputField::Refresh()
{
    const std::u32string_view typed = m_Text;
    const std::string composing = isFocused() ? Input::composition() : "";
    std::string shown = RichText::Escape(Utf8::Encode(typed.substr(0, m_Caret)));
    if (!composing.empty())
        shown += "<i>" + RichText::Escape(composing) + "</i>";
    shown += RichText::Escape(Utf8::Encode(typed.substr(m_Caret)));

    placeholder->setEnabled(shown.empty());
    textComponent->setText(shown);
    // Shown for the first half of each period: 1.3 after the last restart leaves 0.3 and shows it,
    // 1.7 leaves 0.7 and hides it.
    caret->setEnabled(isFocused() && std::fmod(Time::unscaledTime() - m_BlinkStart, BLINK_PERIOD) < BLINK_PERIOD / 2);
    if (!isFocused())
        return;

    const Rect place = textComponent->layout().CaretAt(static_cast<int>(m_Caret + Utf8::Length(composing)));
    caret->rectTransform().anchoredPosition = place.center();
    caret->rectTransform().sizeDelta.y = place.height();
    Input::setTextInputArea(rectTransform().screenRect());
}

} // namespace Velmora
