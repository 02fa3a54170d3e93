#pragma once

#include "app/Game.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/SceneManager.h"
#include "flow/records/SceneNames.h"
#include "player/Player.h"
#include "presentation/stage/Background.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/StoryObject.h"
#include "tests/support/ServicesTest.h"

namespace Velmora {

// An episode that the test writes, in the real game scene, with a player who is loaded from the real services.
class StoryTest : public ServicesTest {
protected:
    StoryTest()
    {
        Game::Install();
        LoadPlayer();
        OpenGameScene();
    }

    void OpenGameScene()
    {
        SceneManager::Load(SceneNames::GAME);
        RunFrames(2);
        Background::instance()->LoadBackgroundRenderTexture();
    }

    // Takes the JSON of the blocks, without the brackets around them.
    static Story& Load(std::string_view blocks, std::string table = {})
    {
        const StoryObject source{
            *FromJson<EpisodeRecord>(fmt::format(R"({{"id": "S01E01", "title": "A {{0}}", "blocks": [{}]}})", blocks),
                                     JsonRules::Strict),
            std::make_shared<TextAsset>(TextAsset{"texts", std::move(table)})};
        Story& story = source.Instantiate();
        story.object().SetActive(true);
        return story;
    }

    static void PlayNew(Story& story) { story.Play({.startNextEpisode = true}); }

    static int32_t runningId()
    {
        const Command* command = Story::activeStory()->runningCommand();
        return command ? command->itemId : -1;
    }

    [[nodiscard]] bool RunTo(int32_t itemId)
    {
        return RunUntil([itemId] { return runningId() == itemId; });
    }
};

} // namespace Velmora
