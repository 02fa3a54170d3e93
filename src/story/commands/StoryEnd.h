#pragma once

#include "story/Command.h"
#include "story/IResumable.h"

namespace Velmora {

// Ends the episode. It never hands back: the end-of-episode screen takes over.
class StoryEnd : public Command, public IResumable {
public:
    // It tells a resume by the slot.
    void SetResumeFlag() override {}

protected:
    void OnEnter() override;

private:
    bool IsSavedHere() const;
    void ReopenEndScreen();
    void SaveTheEnd() const;
    Routine FadeToEndScreen();
    static void ShowEndScreen();
};

} // namespace Velmora
