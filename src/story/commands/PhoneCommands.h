/*
 * Splits a phone call into a command that begins it and one that ends it, so that the commands
 * placed between them run during the call.
 */
#pragma once

#include "story/Command.h"

namespace Velmora {

// Brings up the phone, and hands back once the call is answered.
class PhoneStart : public Command {
public:
    std::string characterName;
    // When true, the ring is neither started nor stopped.
    bool outgoingCall = false;

    std::string requiredCharacter() const override { return characterName; }
    std::string GetSummary() const override;
    std::shared_ptr<Texture> GetThumbnail() const override;
    Color GetButtonColor() const override;

    DERIVED_RECORD(Command, characterName, outgoingCall)

protected:
    void OnEnter() override;

private:
    // Handed to the phone as its callback; once the phone is up, the command waits for it.
    void OnAnswered();
};

class PhoneEnds : public Command {
public:
    std::string GetSummary() const override { return "Phone call Ends"; }
    Color GetButtonColor() const override;

protected:
    void OnEnter() override { StartRoutine(HangUp()); }

private:
    Routine HangUp();
};

} // namespace Velmora
