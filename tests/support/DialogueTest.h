/*
 * Prepares a stage for dialogue tests and gives them short ways to speak a line, wait until it is
 * typed and touch the screen. Speaking only starts a line: the test has to run frames, and a
 * counter goes up as each line reports that it is done.
 */
#pragma once

#include "engine/core/Resources.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/dialogue/Writer.h"
#include "tests/support/DrawingTest.h"
#include "tests/support/TestStage.h"

namespace Velmora {

// A stage with Ines and Tomas in the wings, the speech bubble and the choice menu, and no story.
class DialogueTest : public DrawingTest {
protected:
    // The stage and the characters are member initialisers, so they exist before this body runs
    // and casts them.
    explicit DialogueTest(int width = 540, int height = 960) : DrawingTest(width, height)
    {
        // Both builders are registered before anything asks for a dialog by its template name.
        Resources::Register(SayDialog::TEMPLATE, &SayDialog::Build);
        Resources::Register(MenuDialog::TEMPLATE, &MenuDialog::Build);
        Spawn<EventSystem>();
        m_Player->name = "Player";
        m_Player->isPlayer = true;
        for (const auto& character : {m_Ines, m_Tomas})
            Cast(character->name, *character);
        RunFrames(3);
    }

    void Say(std::string text, const std::shared_ptr<CharacterData>& speaker, const std::string& name,
             bool isThinking = false, bool isAfterChoice = false)
    {
        const Ref<SayDialog> presenter = SayDialog::GetSayDialog();
        presenter->object().SetActive(true);
        presenter->Say(
            std::move(text), speaker, name, true, true, isThinking, [this] { ++m_LinesDone; }, isAfterChoice);
    }

    // Looked up on each call, so it follows the dialog that is current.
    static SpeechBubble& bubble() { return *SayDialog::GetSayDialog()->bubble(); }
    static Writer& writer() { return *bubble().object().GetComponentInChildren<Writer>(); }
    void AwaitTyping()
    {
        // Without these frames the wait could end at once on the line before.
        RunFrames(2); // an earlier line may still be waiting
        ASSERT_TRUE(RunUntil([] { return writer().isWaitingForInput(); }));
    }

    // Finger 0 acts and two frames pass, so the effect can be checked on return. A tap takes two
    // calls, down and up.
    void Touch(TouchPhase phase, Vec2 point)
    {
        Input::PushTouch(0, phase, point);
        RunFrames(2);
    }

    CharacterManager& m_Stage = MakeStage();
    std::shared_ptr<CharacterData> m_Ines = LoadShippedCharacter("Ines");
    std::shared_ptr<CharacterData> m_Tomas = LoadShippedCharacter("Tomas");
    // Filled in by the constructor and not cast, so the player can speak without standing on the
    // stage.
    std::shared_ptr<CharacterData> m_Player = std::make_shared<CharacterData>();
    int m_LinesDone = 0;
};

} // namespace Velmora
