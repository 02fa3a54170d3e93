#pragma once

#include "tools/playtest/Look.h"
#include "tools/playtest/Session.h"

#include <random>

namespace Velmora::Playtest {

// Plays as a reader would, by looking and touching alone. The seed decides the answers.
class Reader {
public:
    Reader(Session& session, uint32_t seed) : m_Session(session), m_Dice(seed) {}

    // The goal is "choice" (answers can be held), "end" (the end-of-episode screen, or the season's last) or a target.
    // Throws CommandError when the time is up, or when the game has stood still for too long.
    void PlayUntil(const std::string& goal, double seconds);

    // Reads for about that long, wherever it leads.
    void ReadFor(double seconds);
    // Presses any one of the buttons that can be pressed, if there is one.
    void Poke();

    // Does the one thing that the screen asks for, if any.
    void Act(const Look& look);
    // Whether a clipped text on the way is a failure.
    void setProofreads(bool proofreads) { m_Proofreads = proofreads; }

private:
    void AnswerPopup(const Look& look);
    bool FillField(const Look& look);
    bool PressOn(const Look& look);
    bool HoldAnswer(const Look& look);
    void TapLineOn();
    void Press(const WindowRect& rect);

    Session& m_Session;
    std::mt19937 m_Dice;
    std::string m_Goal;
    bool m_Proofreads = false;
};

// Throws if a visible text is clipped.
void RequireFit(const Look& look);

} // namespace Velmora::Playtest
