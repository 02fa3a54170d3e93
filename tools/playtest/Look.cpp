/*
 * Takes a snapshot of the running game as one Look record, which can be answered as JSON and from
 * which the playtest's reader picks its next touch. TakeLook builds a single Sight and lends it to
 * the helpers that need to know what is legible, so that texts, buttons and choices are judged
 * alike; the other helpers ask the scene itself. Rectangles are measured in screen coordinates and
 * leave through ToWindowRect, while ScreenCenterOf leads back from a reported rectangle to a point
 * that can be touched.
 */
#include "tools/playtest/Look.h"

#include "content/AssetManager.h"
#include "content/LoadManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/puppet/PuppetModel.h"
#include "engine/puppet/PuppetRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "flow/PopupView.h"
#include "framework/animation/CustomButton.h"
#include "framework/animation/InputManager.h"
#include "player/Player.h"
#include "presentation/choices/MenuDialogEntry.h"
#include "presentation/effects/Fade.h"
#include "presentation/effects/WakeUpEye.h"
#include "presentation/stage/BackgroundData.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterManager.h"
#include "story/Command.h"
#include "story/Story.h"
#include "tools/playtest/Sight.h"

// Looking finds things and never asks an accessor that would create them.
namespace Velmora::Playtest {
namespace {

// Gives an empty text for a null object, an inactive one or one without a label, so callers can
// pass on the result of a search unchecked. Only the object's own active flag counts; a label that
// is inactive beneath it is still read.
std::string PlainTextOf(const SceneObject* object)
{
    const Text* label =
        object && object->activeSelf() ? object->GetComponentInChildren<Text>(Search::IncludeInactive) : nullptr;
    return label ? RichText::Strip(label->text()) : "";
}

std::optional<PopupLook> LookAtPopup()
{
    const PopupView* view = SceneManager::Find<PopupView>();
    if (!view || !view->isShowingPopup())
        return std::nullopt;
    const SceneObject& panel = *view->GetPopup();
    PopupLook popup{PlainTextOf(panel.FindChild("Title")), PlainTextOf(panel.FindChild("Description"))};
    // A button without a label still adds an empty text, so the list keeps one entry for each
    // button found.
    for (const CustomButton* button : panel.GetComponentsInChildren<CustomButton>())
        popup.buttons.push_back(PlainTextOf(&button->object()));
    return popup;
}

std::vector<TextLook> LookAtTexts(const Sight& sight)
{
    std::vector<TextLook> texts;
    for (const Sight::Seen& seen : sight.graphics()) {
        // The cast is unchecked: it relies on Sight giving a text only to graphics that are Text
        // components.
        if (!seen.text.empty())
            texts.push_back({seen.graphic->name(), seen.text, ToWindowRect(seen.area),
                             static_cast<Text&>(*seen.graphic).layout().isClipped()});
    }
    return texts;
}

// Lists what can be seen, not only what can be pressed. The reader presses a button only if it is
// both enabled and reachable.
std::vector<ButtonLook> LookAtButtons(const Sight& sight)
{
    std::vector<ButtonLook> buttons;
    for (const Button* button : SceneManager::FindAll<Button>()) {
        if (!button->enabled() || !sight.Shows(button->object()))
            continue;
        // A button without this component has no lock. One that is interactable but locked is
        // reported as not enabled.
        const CustomButton* animated = button->GetComponent<CustomButton>();
        buttons.push_back({button->name(), sight.TextOf(button->object()),
                           ToWindowRect(button->rectTransform().screenRect()),
                           button->interactable() && !(animated && animated->locked), CanTouch(button->object())});
    }
    return buttons;
}

std::vector<FieldLook> LookAtFields()
{
    std::vector<FieldLook> fields;
    for (const InputField* field : SceneManager::FindAll<InputField>()) {
        // An empty field is kept, since the reader finds the one to fill by its empty text.
        if (CanTouch(field->object()))
            fields.push_back({field->name(), field->text(), ToWindowRect(field->rectTransform().screenRect())});
    }
    return fields;
}

std::vector<ChoiceLook> LookAtChoices(const Sight& sight)
{
    std::vector<ChoiceLook> choices;
    for (const MenuDialogEntry* entry : SceneManager::FindAll<MenuDialogEntry>()) {
        // An entry that is not legible yet is left out, though the reader's AnswersPutUp may count
        // it already. With three answers put up and two legible, 2 differs from 3 and the reader
        // waits for the last.
        if (std::string text = sight.TextOf(entry->label().object()); !text.empty())
            choices.push_back({std::move(text), ToWindowRect(entry->rectTransform().screenRect()),
                               entry->isReady() && CanTouch(entry->object())});
    }
    return choices;
}

std::optional<StoryLook> LookAtStory()
{
    const Ref<Story> story = Story::activeStory();
    if (!story)
        return std::nullopt;
    // Between two commands the story is still reported, with an empty command and the id -1. The
    // reader compares this record to tell whether the game has moved on.
    const Command* command = story->runningCommand();
    const auto background = AssetManager::Instance().activeBgData();
    return StoryLook{story->name(), command ? command->className() : "", command ? command->itemId : -1,
                     background ? background->name : ""};
}

std::vector<CharacterLook> LookAtStage()
{
    std::vector<CharacterLook> stage;
    for (const Character* character : SceneManager::FindAll<Character>()) {
        const Ref<BlendParametersController> blend = character->blendParametersController();
        // A visible character without a blend controller is skipped, as its expression and state
        // are read from there. One whose face paints nothing stays in, with an empty face.
        if (character->isVisible() && blend)
            stage.push_back({character->sourceDataName(), ToString(character->position()),
                             ToString(blend->currentExpression()), blend->currentState(),
                             ToWindowRect(PaintOf(*character, {"face"}))});
    }
    return stage;
}

std::optional<PlayerLook> LookAtPlayer()
{
    Player* player = SceneManager::Find<Player>();
    // No record is not the same as no energy: the reader looks for ways to energy only when a
    // record is there and both amounts add up to 0.
    if (!player || !player->isLoaded())
        return std::nullopt;
    const SaveSlotType* slot = player->currentSaveSlot(); // the player takes its names only when an episode starts
    return PlayerLook{player->currentSlotNumber(), player->currentDailyEnergy(), player->currentBonusEnergy(),
                      player->currentGems(),
                      player->firstName().empty() && slot ? slot->firstName : player->firstName()};
}

bool IsCovered()
{
    const Ref<Camera> camera = Camera::main();
    const Fade* fade = camera ? camera->object().GetComponentInChildren<Fade>() : nullptr;
    // A fade that is still under way does not count, as it must be both opaque and at full alpha.
    // The eye counts for as long as it exists, whatever its state.
    return (fade && fade->isScreenOpaque() && fade->alpha() >= 1) || SceneManager::Find<WakeUpEye>() != nullptr;
}

} // namespace

Rect PaintOf(const Character& character, std::initializer_list<std::string_view> parts)
{
    const Ref<PuppetRenderer> renderer = character.meshModelRenderer();
    const PuppetModel* model = renderer ? renderer->GetComponent<PuppetModel>() : nullptr;
    const Ref<CharacterManager> stage = CharacterManager::active();
    if (!model || !stage || !stage->stageCamera())
        return {};

    // Each vertex goes from the model to the world, gets the renderer's own z as its depth, and is
    // then projected by the stage camera.
    const Affine toWorld = renderer->transform().localToWorld();
    const float depth = renderer->transform().position().z;
    // Starts inside out, so that the first vertex sets both corners. Points at (10, 20) and (30,
    // 5) end as a minimum of (10, 5) and a maximum of (30, 20).
    Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const Drawable& drawable : model->drawables()) {
        if (drawable.opacity <= 0 || std::ranges::find(parts, drawable.name) == parts.end())
            continue;
        for (const Vec3& vertex : drawable.vertexPositions) {
            const Vec2 onScreen = stage->stageCamera()->WorldToScreenPoint({toWorld.Apply(vertex), depth});
            bounds = {glm::min(bounds.min, onScreen), glm::max(bounds.max, onScreen)};
        }
    }
    // If no part matched, the corners are still infinite and could not be rounded to whole pixels.
    return bounds.isEmpty() ? Rect() : bounds;
}

Look TakeLook(double time)
{
    const Sight sight;
    // The time is rounded to milliseconds, 12.34567 becoming 12.346, so it can differ from the
    // session's own time by up to half a millisecond.
    return {
        .time = std::round(time * 1000) / 1000,
        .scene = SceneManager::activeSceneName(),
        .timeScale = Time::timeScale(),
        .inputEnabled = InputManager::IsInputEnabled(),
        .quit = Application::isQuitting(),
        .popup = LookAtPopup(),
        .texts = LookAtTexts(sight),
        .buttons = LookAtButtons(sight),
        .fields = LookAtFields(),
        .choices = LookAtChoices(sight),
        .story = LookAtStory(),
        .stage = LookAtStage(),
        .player = LookAtPlayer(),
        .bundles = LoadManager::Instance().openedBundleNames(),
        .covered = IsCovered(),
    };
}

WindowRect ToWindowRect(const Rect& screenRect)
{
    // Screen y grows upwards and window y downwards, so the top left corner is made of the
    // smallest x and the largest y. The size is rounded apart from the corner and is not scaled.
    const glm::ivec2 corner = glm::round(Screen::ToWindowPoint({screenRect.min.x, screenRect.max.y}));
    const glm::ivec2 size = glm::round(screenRect.size());
    return {corner.x, corner.y, size.x, size.y};
}

Vec2 ScreenCenterOf(const WindowRect& rect)
{
    // For {10, 20, 5, 40} the centre is (12.5, 40) in the window, before it is turned back into a
    // screen point.
    return Screen::FromWindowPoint(Vec2(rect[0], rect[1]) + Vec2(rect[2], rect[3]) * 0.5f);
}

} // namespace Velmora::Playtest
