#pragma once

#include "presentation/records/CatStandType.h"
#include "presentation/records/ExpressionType.h"
#include "presentation/records/ReactionType.h"
#include "story/Command.h"

namespace Velmora {

class Character;

class IAnimExpression {
public:
    virtual ExpressionType expression() const = 0;

protected:
    ~IAnimExpression() = default;
};

class IAnimStance {
public:
    virtual uint8_t stance() const = 0;

protected:
    ~IAnimStance() = default;
};

// A command that is addressed to one character of the stage.
class CharacterCommand : public Command {
public:
    const std::string& characterName() const { return m_CharacterName; }
    std::string requiredCharacter() const override { return m_CharacterName; }
    bool isShown() const override { return false; } // the stage is shown with its characters
    std::shared_ptr<Texture> GetThumbnail() const override;

    DERIVED_RECORD(Command, m_CharacterName)

private:
    std::string m_CharacterName;
};

// One that moves the character.
class PlacementCommand : public CharacterCommand {
public:
    std::string GetSummary() const override;
    std::string GetError() const override;
    Color GetButtonColor() const override { return Color::FromBytes(230, 200, 250); }

protected:
    // Logs why when there is none.
    Ref<Character> FindCharacter() const;
};

// One that animates the character, who must be in view.
class AnimationCommand : public CharacterCommand {
public:
    std::string GetError() const override;
    Color GetButtonColor() const override { return Color::FromBytes(170, 204, 169); }

protected:
    // When there is none, the warning says what was to be set.
    Ref<Character> FindVisibleCharacter(std::string_view what) const;
    std::string Summarize(std::string_view state) const;
};

// Walks a character in, and hands back on arrival.
class CharacterEnter : public PlacementCommand, public IAnimExpression, public IAnimStance {
public:
    enum class EnterPosition { Default, CroppedLeft, CroppedRight };

    ExpressionType expression() const override { return m_Expression; }
    uint8_t stance() const override { return m_Stance; }
    EnterPosition enterPosition() const { return m_EnterPosition; }
    CatStandType catStandType() const { return m_CatStandType; }

    DERIVED_RECORD(PlacementCommand, m_EnterPosition, m_Stance, m_Expression, m_CatStandType, m_ModelIndex)

protected:
    void OnEnter() override;

private:
    EnterPosition m_EnterPosition = EnterPosition::Default;
    uint8_t m_Stance = 1;
    ExpressionType m_Expression = ExpressionType::NeutralHead;
    CatStandType m_CatStandType = CatStandType::None;
    uint8_t m_ModelIndex = 0;
};

ENUM_NAMES(CharacterEnter::EnterPosition, Default, CroppedLeft, CroppedRight)

class CharacterLeave : public PlacementCommand {
public:
    enum class LeavePosition { Default, OffscreenLeft, OffscreenRight };

    DERIVED_RECORD(PlacementCommand, m_LeaveDirection)

protected:
    void OnEnter() override;

private:
    LeavePosition m_LeaveDirection = LeavePosition::Default; // heeded only for a character who stands alone
};

ENUM_NAMES(CharacterLeave::LeavePosition, Default, OffscreenLeft, OffscreenRight)

// Puts a character in the wings, to speak or to enter from there.
class SetCharacterOffscreenPosition : public PlacementCommand {
public:
    enum class OffscreenPosition { Left, Right };

    std::string GetSummary() const override;
    Color GetButtonColor() const override;

    DERIVED_RECORD(PlacementCommand, m_OffscreenPosition)

protected:
    void OnEnter() override;

private:
    OffscreenPosition m_OffscreenPosition = OffscreenPosition::Right;
};

ENUM_NAMES(SetCharacterOffscreenPosition::OffscreenPosition, Left, Right)

// This and SetStance hand back as soon as the blend starts.
class IdleExpression : public AnimationCommand, public IAnimExpression {
public:
    ExpressionType expression() const override { return m_Expression; }
    std::string GetSummary() const override { return Summarize(ToString(m_Expression)); }

    DERIVED_RECORD(AnimationCommand, m_Expression)

protected:
    void OnEnter() override;

private:
    ExpressionType m_Expression = ExpressionType::NeutralHead;
};

class SetStance : public AnimationCommand, public IAnimStance {
public:
    uint8_t stance() const override { return m_Stance; }
    std::string GetSummary() const override { return Summarize("in Stance " + std::to_string(m_Stance)); }

    DERIVED_RECORD(AnimationCommand, m_Stance)

protected:
    void OnEnter() override;

private:
    uint8_t m_Stance = 1;
};

// A short gesture, with its voice.
class ReactionAnimation : public AnimationCommand {
public:
    std::string GetSummary() const override { return Summarize(ToString(m_Reaction)); }

    DERIVED_RECORD(AnimationCommand, m_Reaction, m_WaitTime)

protected:
    void OnEnter() override;

private:
    ReactionType m_Reaction = ReactionType::Happy;
    float m_WaitTime = 3; // seconds until it hands back; negative for the length of the animation
};

} // namespace Velmora
