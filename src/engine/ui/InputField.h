#pragma once

#include "engine/ui/Pointer.h"

namespace Velmora {

class Graphic;
class Text;
struct Keystroke;

// One line of text that the player edits. It is shown as typed, never read as markup.
class InputField final : public PressHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the field is empty
    Ref<Graphic> caret;        // a child of the text's object, anchored at its pivot
    Ref<InputField> next;      // where Tab and Enter lead
    size_t characterLimit = 0; // in characters as a reader counts them; 0 for none

    Event<const std::string&> onValueChanged;
    Event<> onSubmit; // Enter, in a field with no next

    std::string text() const;
    void setText(std::string_view text);

    bool isFocused() const;
    void Focus();
    void Unfocus();

    void OnPointerDown(const PointerEvent& event) override;

private:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Unfocus(); }
    void OnUpdate() override;

    void Apply(const Keystroke& keystroke);
    void Insert(std::string_view text);
    void Refresh();

    std::u32string m_Text;
    size_t m_Caret = 0;
    double m_BlinkStart = 0;
};

} // namespace Velmora
