/*
 * Prepares a line of the story for the speech bubble. Say first looks up the speaker, which
 * settles the name, the kind of bubble and who steps forward on the stage, then adds the rest of
 * the line and hands it all to the bubble. When the bubble starts to write, it calls back here and
 * the speaker's mouth moves until the Writer is done. The parameters are kept between lines, so a
 * line without a character inherits the last name and place.
 */
#include "presentation/dialogue/SayDialog.h"

#include "content/AssetManager.h"
#include "engine/core/Strings.h"
#include "engine/puppet/PuppetMouth.h"
#include "engine/text/RichText.h"
#include "flow/screens/hud/InGameView.h"
#include "framework/View.h"
#include "player/Player.h"
#include "presentation/dialogue/Writer.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterData.h"
#include "presentation/stage/CharacterManager.h"

namespace Velmora {
namespace {

constexpr float TALKING_SPEED = 12.5f;
constexpr Color LISTENER_TINT{0.7f, 0.7f, 0.7f, 1};

Ref<Character> OnStage(std::string_view characterName)
{
    const Ref<CharacterManager> stage = CharacterManager::active();
    return stage ? stage->GetCharacterInstance(characterName) : nullptr;
}

// Where two stand side by side, the one who speaks steps forward.
void StageSpeaker(Ref<Character> speaker)
{
    const Ref<CharacterManager> stage = CharacterManager::active();
    if (!stage)
        return;
    // False for the player, who comes in as null, and for a speaker who is not visible. Then
    // everybody gets their full colour back, and those in the foreground return to their initial
    // distance.
    const bool standsOut = speaker && speaker->isVisible() && stage->CheckPositions(CharacterPosition::SidePositions);
    for (const auto& [name, character] : stage->characters()) {
        if (!character || character->isPlayer())
            continue;
        const bool stepsBack = standsOut && character != speaker;
        character->SetColor(stepsBack ? LISTENER_TINT : Color::WHITE);
        if (stepsBack)
            character->MoveToBackground();
        else if (standsOut)
            character->MoveToForeground();
        else if (character->isInForeground())
            character->MoveToInitialDistance();
    }
}

bool IsOnThePhone(const std::string& characterName)
{
    const Ref<InGameView> hud = InGameView::GetView();
    return hud && hud->IsPhoneCallOccuring() && hud->currentPhoneCharacterName() == characterName;
}

SpeechBubble::Type BubbleTypeAt(CharacterPosition position)
{
    using enum CharacterPosition;
    // A speaker without a place on the stage gets the bubble that points off to the left.
    // Positions not named here count as left.
    switch (position) {
    case None:
    case OffscreenLeft: return SpeechBubble::Type::NPC_OS_Left;
    case OffscreenRight: return SpeechBubble::Type::NPC_OS_Right;
    case Middle: return SpeechBubble::Type::NPC;
    case Right:
    case CroppedRight: return SpeechBubble::Type::NPC_Right;
    default: return SpeechBubble::Type::NPC_Left;
    }
}

} // namespace

Ref<SayDialog> SayDialog::GetSayDialog()
{
    return FindOrInstantiate(activeSayDialog, TEMPLATE);
}

// An escaped name has no braces, so it cannot bring in another placeholder.
std::string SayDialog::InsertNames(std::string_view text)
{
    const Player& player = Player::Instance();
    std::string named = Strings::Replace(text, "{firstName}", ShownName(player.firstName()));
    named = Strings::Replace(named, "{lastName}", ShownName(player.lastName()));
    return Strings::Replace(named, "{catName}", ShownName(player.catName()));
}

std::string SayDialog::ShownName(std::string_view name)
{
    constexpr std::string_view NO_BREAK_SPACE = "\u00A0";
    constexpr std::string_view WORD_JOINER = "\u2060"; // no glyph; forbids a break where it stands
    // "A-B C" keeps its hyphen, with a word joiner put in after it, and its space becomes a
    // no-break one.
    std::string whole = Strings::Replace(name, " ", NO_BREAK_SPACE);
    whole = Strings::Replace(whole, "-", std::string("-").append(WORD_JOINER));
    return RichText::Escape(whole);
}

std::string SayDialog::NameOf(const CharacterData& character)
{
    return InsertNames(character.firstName.localized());
}

void SayDialog::OnCreate()
{
    // The first dialog created stays the active one; a later one does not take over.
    if (!activeSayDialog)
        activeSayDialog = this;
    // The bubble is built inactive, and a plain search could miss the Writer inside it.
    m_Writer = object().GetComponentInChildren<Writer>(Search::IncludeInactive);
    m_SpeechBubble->onStartWrite += Bind(this, &SayDialog::StartMouthAnimation);
}

void SayDialog::Say(std::string text, const std::shared_ptr<const CharacterData>& character,
                    const std::string& overrideName, bool waitForInput, bool fadeWhenDone, bool isThinking,
                    Action onComplete, bool isAfterChoice)
{
    // Fills in the type and the name, which the lines below leave alone.
    SetCharacter(character.get(), overrideName);
    m_CachedParameters.text = std::move(text);
    m_CachedParameters.waitForInput = waitForInput;
    m_CachedParameters.fadeWhenDone = fadeWhenDone;
    m_CachedParameters.isThinking = isThinking;
    m_CachedParameters.onComplete = std::move(onComplete);
    m_CachedParameters.isAfterChoice = isAfterChoice;
    m_SpeechBubble->Say(m_CachedParameters);
}

void SayDialog::SetCharacter(const CharacterData* character, const std::string& overrideName)
{
    m_SpeakingCharacterName = character ? character->name : std::string();
    m_PreviousOffscreenSpeakerName.clear();
    // The type, the name and the staging of the line before stay as they were.
    if (m_SpeakingCharacterName.empty())
        return;

    const Ref<Character> onStage = OnStage(character->name);
    if (onStage && onStage->isVisible())
        m_PreviousOffscreenSpeakerName = character->name;
    // The player is never staged as a speaker, even with an instance on the stage.
    const Ref<Character> speaker = character->isPlayer ? nullptr : onStage;
    StageSpeaker(speaker);

    // The phone is asked before the stage. A caller who is not on the stage would otherwise get a
    // bubble that points off the screen.
    if (character->isPlayer)
        m_CachedParameters.type = SpeechBubble::Type::Player;
    else if (IsOnThePhone(character->name))
        m_CachedParameters.type = BubbleTypeAt(CharacterPosition::Middle);
    else
        m_CachedParameters.type = BubbleTypeAt(speaker ? speaker->position() : CharacterPosition::None);
    m_CachedParameters.name = overrideName.empty() ? NameOf(*character) : overrideName;
}

void SayDialog::UpdateCharacterName(const std::string& overrideName)
{
    // With no override the name is looked up afresh, so it comes out in the current language. If
    // the speaker is not found, the label stays.
    if (!overrideName.empty())
        m_SpeechBubble->UpdateCharacterName(overrideName);
    else if (const auto speaker = AssetManager::Instance().GetCharacter(m_SpeakingCharacterName))
        m_SpeechBubble->UpdateCharacterName(NameOf(*speaker));
}

void SayDialog::SetOverrideText(std::string_view text, bool isPlayer)
{
    // Names are inserted here, unlike in Say, whose text comes with them.
    m_SpeechBubble->UpdateText(InsertNames(text), isPlayer);
}

void SayDialog::StartMouthAnimation()
{
    StartRoutine(MoveMouth());
}

Routine SayDialog::MoveMouth()
{
    const Ref<Character> speaker = OnStage(m_SpeakingCharacterName);
    if (!speaker || speaker->isPlayer())
        co_return;
    const Ref<PuppetMouth> mouth = speaker->object().GetComponentInChildren<PuppetMouth>();
    if (!mouth || !mouth->object().activeInHierarchy())
        co_return;

    mouth->StartTalking(TALKING_SPEED);
    // This relies on the bubble calling Write before it announces the start. In the other order
    // the wait could end at once and the mouth would not move.
    co_await Until([this] { return !m_Writer->isWriting(); });
    // The character may have left the stage during the line.
    if (mouth)
        mouth->StopTalking();
}

} // namespace Velmora
