// Entrances and exits.

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterManager.h"

namespace Velmora {

using enum CharacterPosition;

void CharacterManager::SetModel(std::string_view characterName, uint8_t modelIndex)
{
    if (const Ref<Character> character = FindExpected(characterName))
        character->SwitchModel(modelIndex);
}

void CharacterManager::Show(std::string_view characterName, bool immediate, Action onComplete)
{
    Show(FindExpected(characterName), immediate, std::move(onComplete));
}

// Brings a character into the centre. With nobody there it takes the middle, with one there the
// two stand side by side, and with two there only onComplete runs. Each path runs onComplete
// itself or hands it to the move, so a new path has to do the same.
void CharacterManager::Show(Ref<Character> character, bool immediate, Action onComplete)
{
    if (!character)
        return onComplete();
    // Only the centre counts as on screen here. A character cropped at an edge passes this test
    // and walks in from that edge.
    if (HasAny(character->position(), CenterPositions)) {
        Log::Error("Character is already on screen.");
        return onComplete();
    }
    // PutAway switches off the object of a character that has left, so it is switched on again
    // before it moves.
    character->object().SetActive(true);
    const float duration = immediate ? 0 : m_MoveDuration;
    if (!CheckPositions(CenterPositions) || m_CharactersOnScreen.empty())
        EnterAlone(*character, duration, std::move(onComplete));
    else if (CheckPositions(Middle))
        EnterBeside(*character, duration, std::move(onComplete));
    else
        onComplete();
}

// Takes the middle for a character when nobody else is in the centre.
void CharacterManager::EnterAlone(Character& character, float duration, Action onComplete)
{
    // A newcomer does not walk through somebody at the edge.
    if (!HasAny(character.position(), CroppedPositions)) {
        // The tests are for equality, so they hold only when that edge is the single flag set.
        // With somebody at the right edge alone the newcomer starts from the left wing; with both
        // edges taken it starts from where it is.
        if (m_CharacterFlags == CroppedRight)
            Park(character, OffscreenLeft);
        else if (m_CharacterFlags == CroppedLeft)
            Park(character, OffscreenRight);
    }
    // This reads the character's present position, so it must run before the move to Middle
    // replaces it.
    FreeCroppedPlace(character);
    m_CharactersOnScreen.emplace_back(character);
    m_CharacterFlags = Without(m_CharacterFlags, SidePositions) | Middle;
    Move(character, Middle, duration, std::move(onComplete));
}

// Makes room for a second character. Show calls it only while Middle is taken and the list has an
// entry, so front() is the one already there.
void CharacterManager::EnterBeside(Character& character, float duration, Action onComplete)
{
    // Without a place there is no side to come from, so the right wing is the default: the host
    // then goes to Left and the newcomer to Right.
    if (character.position() == None)
        Move(character, OffscreenRight, 0);
    // The newcomer stops on the side it comes from, so the two never cross. From CroppedLeft, for
    // example, it goes to Left while the host moves over to Right.
    const bool comesFromLeft = HasAny(character.position(), CroppedLeft | OffscreenLeft);

    Character& host = *m_CharactersOnScreen.front();
    Move(host, comesFromLeft ? Right : Left, duration);
    host.MoveToBackground();

    FreeCroppedPlace(character);
    m_CharactersOnScreen.emplace_back(character);
    // With Middle cleared and the side places set, the next Show finds the centre taken but no
    // Middle, and so turns a third character away.
    m_CharacterFlags = Without(m_CharacterFlags, Middle) | SidePositions;
    Move(character, comesFromLeft ? Left : Right, duration, std::move(onComplete));
}

void CharacterManager::ShowCropped(std::string_view characterName, bool isRight, Action onComplete)
{
    ShowCropped(FindExpected(characterName), isRight, std::move(onComplete));
}

// Moves a character to an edge of the screen, from the centre, the other edge or outside. An edge
// that is taken is refused, even when the character itself is the one standing there.
void CharacterManager::ShowCropped(Ref<Character> character, bool isRight, Action onComplete)
{
    if (!character)
        return onComplete();
    const CharacterPosition edge = isRight ? CroppedRight : CroppedLeft;
    if (CheckPositions(edge)) {
        Log::Error("Cannot move \"{}\" to {} position (a character is already there)", character->sourceDataName(),
                   ToString(edge));
        return onComplete();
    }
    character->object().SetActive(true);
    // Both calls look at the position the character still has, so they come before the moves
    // below. If it leaves a partner in the centre, the partner starts for the middle now.
    FreeCenterPlace(*character);
    FreeCroppedPlace(*character);
    m_CharacterFlags = m_CharacterFlags | edge;
    // A move of no duration puts it in the wing on the same side first, so it slides in over that
    // edge wherever it stood before.
    Move(*character, isRight ? OffscreenRight : OffscreenLeft, 0);
    Move(*character, edge, m_MoveDuration, std::move(onComplete));
}

void CharacterManager::PlaceCharacterToOffscreenPosition(std::string_view characterName, bool isRight)
{
    PlaceCharacterToOffscreenPosition(FindExpected(characterName), isRight);
}

void CharacterManager::PlaceCharacterToOffscreenPosition(Ref<Character> character, bool isRight)
{
    if (!character)
        return;
    if (character->isVisible()) {
        Log::Error("Cannot set the Offscreen Position of \"{}\" because he/she is visible.",
                   character->sourceDataName());
        return;
    }
    const CharacterPosition wing = isRight ? OffscreenRight : OffscreenLeft;
    Move(*character, wing, 0);
    m_CharacterFlags = m_CharacterFlags | wing;
}

void CharacterManager::Hide(std::string_view characterName, CharacterPosition middleLeavePosition, Action onComplete)
{
    Hide(FindExpected(characterName), middleLeavePosition, std::move(onComplete));
}

// Sends a visible character out, frees its place and switches it off once it has arrived.
void CharacterManager::Hide(Ref<Character> character, CharacterPosition middleLeavePosition, Action onComplete)
{
    if (!character)
        return onComplete();
    if (!character->isVisible()) {
        Log::Error("{} cannot leave since the character did not came in the first place!", character->sourceDataName());
        return onComplete();
    }
    character->MoveToInitialDistance();
    const CharacterPosition exit = ExitFor(*character, middleLeavePosition);
    FreeCroppedPlace(*character);
    FreeCenterPlace(*character);
    // The caller's onComplete runs before the character is put away, so it can show the same
    // character again; PutAway then finds it visible and leaves it alone.
    Move(*character, exit, m_MoveDuration, [character, onComplete] {
        onComplete();
        PutAway(character);
    });
}

// Only a character in the middle has a choice of exits; the others leave on their own side. With
// None given, the middle one goes left, or right if somebody stands at the left edge.
CharacterPosition CharacterManager::ExitFor(const Character& character, CharacterPosition middleLeavePosition) const
{
    if (character.position() != Middle)
        return HasAny(character.position(), Left | CroppedLeft) ? OffscreenLeft : OffscreenRight;
    if (middleLeavePosition != None)
        return middleLeavePosition;
    return CheckPositions(CroppedLeft) ? OffscreenRight : OffscreenLeft;
}

// An edge that nobody stands at any more must take the next one who is sent there.
void CharacterManager::FreeCroppedPlace(const Character& character)
{
    if (HasAny(character.position(), CroppedPositions))
        m_CharacterFlags = Without(m_CharacterFlags, character.position());
}

// Whoever is left behind takes the middle.
void CharacterManager::FreeCenterPlace(Character& character)
{
    if (!HasAny(character.position(), CenterPositions))
        return;
    // The list and the flags must agree, since Show reads both. All centre flags are cleared
    // first, and Middle is set again only if somebody remains: when Left leaves, the one at Right
    // moves to Middle.
    std::erase(m_CharactersOnScreen, Ref<Character>(character));
    m_CharacterFlags = Without(m_CharacterFlags, CenterPositions);
    if (m_CharactersOnScreen.empty())
        return;
    Character& remaining = *m_CharactersOnScreen.front();
    Move(remaining, Middle, m_MoveDuration);
    // EnterBeside may have sent this one to the background when the second character came in.
    remaining.MoveToInitialDistance();
    m_CharacterFlags = m_CharacterFlags | Middle;
}

void CharacterManager::PutAway(Ref<Character> character)
{
    // What followed the exit may have destroyed it, or called it back.
    if (!character || character->isVisible())
        return;
    // The expression is reset and the animator run for zero seconds while the object is still
    // active, so the next entrance does not begin with the old face.
    if (const Ref<BlendParametersController> blender = character->blendParametersController()) {
        blender->ResetExpressionParams();
        character->animator()->Update(0);
    }
    character->object().SetActive(false);
}

// Pairs a place with its stage point. It leaves m_CharacterFlags alone, so each caller has to
// update the flags itself.
void CharacterManager::Move(Character& character, CharacterPosition position, float duration, Action onComplete) const
{
    character.MoveTo(position, GetWorldPosition(position), duration, std::move(onComplete));
}

// It waits there without holding the place.
void CharacterManager::Park(Character& character, CharacterPosition wing) const
{
    character.MoveTo(None, GetWorldPosition(wing), 0, nullptr);
}

} // namespace Velmora
