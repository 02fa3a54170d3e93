#pragma once

#include "story/Command.h"

namespace Velmora {

// A command that posts an event of a music.
class MusicCommand : public Command {
public:
    std::string event;

    bool isShown() const override { return false; }
    Color GetButtonColor() const override { return Color::FromBytes(105, 184, 197); }

    DERIVED_RECORD(Command, event)
};

class PlayMusic : public MusicCommand {
public:
    // The bank that, by its name, holds the music.
    std::string soundBankToLoad() const { return "SB_M_Ingame_" + musicName(); }

    std::string GetSummary() const override { return "Play the music : " + musicName(); }
    std::string GetError() const override { return event.empty() ? "No music selected" : ""; }

protected:
    void OnEnter() override;

private:
    std::string musicName() const;
};

class StopMusic : public MusicCommand {
public:
    std::string GetSummary() const override;

protected:
    void OnEnter() override;
};

} // namespace Velmora
