#include "presentation/dialogue/Writer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/ui/InputField.h"
#include "framework/settings/LeToolSettings.h"
#include "presentation/dialogue/Hypertext.h"
#include "story/Story.h"
#include "story/commands/Choice.h"

#include <utility>

namespace Velmora {
namespace {

using TextTagParser::Token;
using TextTagParser::TokenType;

constexpr float DEFAULT_WAIT = 1;
constexpr std::string_view PUNCTUATION = ".,:;!?)";
constexpr std::string_view WHITE_SPACE = " \t\r\n";

float NumberOr(const Token& token, float fallback)
{
    const std::optional<float> number = Strings::Parse<float>(token.param);
    return number && std::isfinite(*number) ? *number : fallback;
}

bool IsDecisionRunning()
{
    const Ref<Story> story = Story::activeStory();
    return story && dynamic_cast<Choice*>(story->executingCommand());
}

void ControlAudio(const Token& token)
{
    const std::vector<AudioSource*> sources = SceneManager::FindAll<AudioSource>();
    const auto found = std::ranges::find(sources, token.param, &AudioSource::name);
    if (found == sources.end())
        return;

    AudioSource& source = **found;
    if (token.type == TokenType::Audio) {
        source.PlayOneShot(source.clip);
    } else if (token.type == TokenType::AudioLoop) {
        source.loop = true;
        source.Play();
    } else if (token.type == TokenType::AudioPause) {
        source.Pause();
    } else {
        source.Stop();
    }
}

} // namespace

bool Writer::Style::Apply(const Token& token, const Text* target)
{
    using enum TokenType;
    const auto* hypertext = dynamic_cast<const Hypertext*>(target);
    if (token.type == BoldStart || token.type == BoldEnd)
        bold = token.type == BoldStart;
    else if (token.type == ItalicStart || token.type == ItalicEnd)
        italic = token.type == ItalicStart;
    else if (token.type == ColorStart)
        color = token.param;
    else if (token.type == HighlightStart)
        color = LeToolSettings::highlightColor();
    else if (token.type == LinkStart && hypertext)
        color = "#" + hypertext->GetLinkColorAsHex(token.param);
    else if (token.type == ColorEnd || token.type == HighlightEnd || (token.type == LinkEnd && hypertext))
        color.reset();
    else
        return false;
    return true;
}

void Writer::Style::Wrap(std::string& out, std::string_view words) const
{
    if (color)
        out.append("<color=").append(*color).append(">");
    out.append(bold ? "<b>" : "").append(italic ? "<i>" : "");
    out.append(words);
    out.append(italic ? "</i>" : "").append(bold ? "</b>" : "").append(color ? "</color>" : "");
}

void Writer::Initialize()
{
    if (std::exchange(m_IsInitialized, true))
        return;
    const SceneObject& target = targetTextObject ? *targetTextObject : object();
    m_TextUI = target.GetComponent<Text>();
    m_InputField = target.GetComponent<InputField>();
    for (Component* component : object().GetComponentsInChildren<Component>()) {
        if (dynamic_cast<IWriterListener*>(component))
            m_Listeners.emplace_back(component);
    }
}

void Writer::OnStart()
{
    if (forceRichText && m_TextUI)
        m_TextUI->style.richText = true;
}

std::string Writer::text() const
{
    if (m_TextUI)
        return m_TextUI->text();
    return m_InputField ? m_InputField->text() : std::string();
}

void Writer::setText(const std::string& text)
{
    if (m_TextUI)
        m_TextUI->setText(text);
    else if (m_InputField)
        m_InputField->setText(text);
}

bool Writer::SupportsRichText() const
{
    return m_TextUI && m_TextUI->style.richText;
}

Text* Writer::shownText() const
{
    return m_TextUI || !m_InputField ? m_TextUI.get() : m_InputField->textComponent.get();
}

void Writer::SetTextColor(Color color)
{
    if (Text* text = shownText())
        text->color = color;
}

void Writer::SetTextAlpha(float alpha)
{
    if (Text* text = shownText())
        text->color.a = alpha;
}

void Writer::Write(std::string_view content, bool clear, bool waitForInput, Action onComplete)
{
    if (!HasTextObject())
        return;
    Replace(clear ? std::string() : text());

    std::vector<Token> tokens = TextTagParser::Tokenize(content);
    if (waitForInput)
        tokens.push_back({TokenType::WaitForInputNoClear});
    StartRoutine(ProcessTokens(std::move(tokens), std::move(onComplete)));
}

void Writer::OverwriteText(std::string_view newText)
{
    std::string whole;
    Style style;
    for (const Token& token : TextTagParser::Tokenize(newText)) {
        if (token.type == TokenType::Words)
            style.Wrap(whole, token.param);
        else
            style.Apply(token, nullptr);
    }

    if (!m_IsWaitingForInput && (m_IsTextDisplayed || !IsDecisionRunning())) {
        m_OverrideText = std::move(whole);
        return;
    }
    Replace(std::move(whole));
    m_IsOverwritten = m_IsTextDisplayed;
}

void Writer::OnNextLineEvent()
{
    m_InputFlag = true;
    if (m_IsTextDisplayed)
        Notify(&IWriterListener::OnInput);
}

Routine Writer::ProcessTokens(std::vector<Token> tokens, Action onComplete)
{
    m_Style = {};
    m_CurrentPunctuationPause = punctuationPause;
    m_CurrentWritingSpeed = writingSpeed;
    m_ExitFlag = false;
    m_IsTextDisplayed = m_IsWriting = true;

    for (size_t i = 0; i < tokens.size(); ++i) {
        co_await Process(std::span(tokens).subspan(i));
        if (m_ExitFlag || m_IsOverwritten)
            break;
        if (m_OverrideText) {
            Replace(*std::exchange(m_OverrideText, std::nullopt));
            if (tokens.back().type == TokenType::WaitForInputNoClear)
                co_await WaitForInput(false);
            break;
        }
    }

    BecomeIdle();
    Notify(&IWriterListener::OnEnd);
    onComplete();
}

// Plays the first of the tokens.
Routine Writer::Process(std::span<const Token> tokens)
{
    const Token& token = tokens.front();
    switch (token.type) {
        using enum TokenType;
    case Words: co_await TypeWords(tokens); break;
    case Wait: co_await Pause(NumberOr(token, DEFAULT_WAIT), false); break;
    case WaitForInputNoClear:
    case WaitForInputAndClear: co_await WaitForInput(token.clearsText()); break;
    case WaitOnPunctuationStart:
    case WaitOnPunctuationEnd: m_CurrentPunctuationPause = NumberOr(token, punctuationPause); break;
    case SpeedStart:
    case SpeedEnd: m_CurrentWritingSpeed = NumberOr(token, writingSpeed); break;
    case Clear: Replace({}); break;
    case Exit: Stop(); break;
    case Audio:
    case AudioLoop:
    case AudioPause:
    case AudioStop: ControlAudio(token); break;
    default: m_Style.Apply(token, m_TextUI.get());
    }
}

Routine Writer::TypeWords(std::span<const Token> tokens)
{
    const std::string_view words = tokens.front().param;
    const std::string laterWords = HiddenWords(tokens.subspan(1));
    const float interval = m_CurrentWritingSpeed > 0 ? 1 / m_CurrentWritingSpeed : 0;
    float credit = Time::deltaTime(); // the time of this frame pays for the first few characters
    m_IsWriting = true;

    for (size_t offset = 0; offset < words.size() && !m_ExitFlag && !m_OverrideText; Utf8::Next(words, offset)) {
        const size_t length = RevealedLength(words, offset);
        m_Shown = m_Typed;
        AppendTyped(m_Shown, words.substr(0, length));
        AppendHidden(m_Shown, words.substr(length), m_Style);
        setText(m_Shown.append(laterWords));
        Notify(&IWriterListener::OnGlyph);
        if (m_InputFlag)
            continue;

        if (length < words.size() && PUNCTUATION.find(words[length - 1]) != PUNCTUATION.npos)
            co_await Pause(m_CurrentPunctuationPause, true);
        if (credit > 0)
            credit -= interval;
        else if (interval > 0)
            co_await Seconds(interval);
    }
    AppendTyped(m_Typed, words);
}

// How many bytes of the words show once the character at offset is typed.
size_t Writer::RevealedLength(std::string_view words, size_t offset) const
{
    if (writeWholeWords)
        return std::min(words.find_first_of(WHITE_SPACE, offset), words.size() - 1) + 1;
    Utf8::Next(words, offset);
    return offset;
}

// All that will join the text on show, up to the next clearing.
std::string Writer::HiddenWords(std::span<const Token> tokens) const
{
    std::string hidden;
    Style style = m_Style;
    for (const Token& token : tokens) {
        if (token.clearsText() || token.type == TokenType::Exit)
            break;
        if (token.type == TokenType::Words)
            AppendHidden(hidden, token.param, style);
        else
            style.Apply(token, nullptr);
    }
    return hidden;
}

void Writer::AppendHidden(std::string& out, std::string_view words, Style style) const
{
    if (words.empty() || !SupportsRichText())
        return;
    style.color = fmt::format("#{:02X}{:02X}{:02X}FF", hiddenTextColor.r, hiddenTextColor.g, hiddenTextColor.b);
    style.Wrap(out, words);
}

void Writer::AppendTyped(std::string& out, std::string_view words) const
{
    if (SupportsRichText())
        m_Style.Wrap(out, words);
    else
        out.append(words);
}

Routine Writer::Pause(float seconds, bool endsOnExit)
{
    Notify(&IWriterListener::OnPause);
    for (; seconds > 0 && !m_InputFlag && !(endsOnExit && m_ExitFlag); seconds -= Time::deltaTime())
        co_await NextFrame();
    Notify(&IWriterListener::OnResume);
}

Routine Writer::WaitForInput(bool clear)
{
    Notify(&IWriterListener::OnPause);
    m_InputFlag = m_IsWriting = false;
    m_IsWaitingForInput = true;
    OnFinishedWriting();

    co_await Until([this] { return m_InputFlag || m_ExitFlag; });
    m_InputFlag = m_IsWaitingForInput = false;
    if (clear)
        Replace({});
    onNextDialog();
    Notify(&IWriterListener::OnResume);
}

void Writer::Replace(std::string text)
{
    m_Typed = std::move(text);
    setText(m_Typed);
}

void Writer::BecomeIdle()
{
    m_InputFlag = m_ExitFlag = m_IsOverwritten = false;
    m_IsTextDisplayed = m_IsWriting = m_IsWaitingForInput = false;
    m_OverrideText.reset();
}

void Writer::Notify(void (IWriterListener::*hook)()) const
{
    for (const Ref<Component>& component : m_Listeners) {
        if (auto* listener = dynamic_cast<IWriterListener*>(component.get()))
            (listener->*hook)();
    }
}

} // namespace Velmora
