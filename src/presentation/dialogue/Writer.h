#pragma once

#include "engine/core/Color.h"
#include "presentation/dialogue/DialogInput.h"
#include "presentation/dialogue/TextTagParser.h"

#include <span>

namespace Velmora {

class InputField;
class Text;

// For a component among a writer's children that follows the typing, with a sound for instance.
class IWriterListener {
public:
    virtual void OnInput() = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void OnEnd() = 0;
    virtual void OnGlyph() = 0;

protected:
    ~IWriterListener() = default;
};

// The typewriter. What is not yet typed is laid out already, in the colour of the paper, so that no word jumps.
// A tap shows the rest of the line, and the next one ends it.
class Writer final : public Component, public IDialogInputListener {
public:
    Ref<SceneObject> targetTextObject; // with a Text or an InputField; none for the writer's own object
    float writingSpeed = 60;           // characters a second
    float punctuationPause = 0.25f;
    Color32 hiddenTextColor{255, 255, 255, 0}; // drawn opaque
    bool writeWholeWords = false;
    bool forceRichText = true;

    Event<> OnFinishedWriting; // a wait for a tap begins
    Event<> onNextDialog;      // and ends

    // Finds the text and the listeners, once. For use before the object is first active.
    void Initialize();

    bool isTextDisplayed() const { return m_IsTextDisplayed; } // from a line's start to its end
    bool isWriting() const { return m_IsWriting; }
    bool isWaitingForInput() const { return m_IsWaitingForInput; }

    // One line at a time: Stop the running one, and wait until it is no longer displayed.
    void Write(std::string_view content, bool clear, bool waitForInput, Action onComplete = {});
    void Stop() { m_ExitFlag = true; }
    // Shows this whole in place of the line, whose own rest is dropped.
    void OverwriteText(std::string_view newText);
    void OnNextLineEvent() override;

    std::string text() const;
    void setText(const std::string& text);
    bool HasTextObject() const { return m_TextUI || m_InputField; }
    bool SupportsRichText() const;
    void SetTextColor(Color color);
    void SetTextAlpha(float alpha);
    static std::string GetTagHelp() { return {}; }

private:
    using Token = TextTagParser::Token;

    struct Style {
        bool bold = false;
        bool italic = false;
        std::optional<std::string> color;

        // Follows a tag; false if it is not one of style.
        bool Apply(const Token& token, const Text* target);
        void Wrap(std::string& out, std::string_view words) const;
    };

    void OnCreate() override { Initialize(); }
    void OnStart() override;
    void OnDisable() override { BecomeIdle(); }

    Routine ProcessTokens(std::vector<Token> tokens, Action onComplete);
    Routine Process(std::span<const Token> tokens);
    Routine TypeWords(std::span<const Token> tokens);
    Routine Pause(float seconds, bool endsOnExit);
    Routine WaitForInput(bool clear);

    std::string HiddenWords(std::span<const Token> tokens) const;
    void AppendHidden(std::string& out, std::string_view words, Style style) const;
    void AppendTyped(std::string& out, std::string_view words) const;
    size_t RevealedLength(std::string_view words, size_t offset) const;
    void Replace(std::string text);
    void BecomeIdle();
    void Notify(void (IWriterListener::*hook)()) const;
    Text* shownText() const;

    Ref<Text> m_TextUI;
    Ref<InputField> m_InputField;
    std::vector<Ref<Component>> m_Listeners;
    bool m_IsInitialized = false;

    std::string m_Typed; // the text so far, without its hidden rest
    std::string m_Shown; // with it; kept, so that typing a character takes no memory
    Style m_Style;
    float m_CurrentWritingSpeed = 0;
    float m_CurrentPunctuationPause = 0;
    std::optional<std::string> m_OverrideText;
    bool m_IsTextDisplayed = false;
    bool m_IsWriting = false;
    bool m_IsWaitingForInput = false;
    bool m_IsOverwritten = false;
    bool m_InputFlag = false;
    bool m_ExitFlag = false;
};

} // namespace Velmora
