/*
 * Puts the texts of one language into the commands of an episode. Initalize maps string ids to
 * commands and stores the table; SetActiveLanguage then writes each row into its command and
 * finally refreshes the screen from the running command.
 */
#include "story/Localization.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Strings.h"
#include "framework/localization/LocalizationManager.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/dialogue/SayDialog.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/commands/Choice.h"
#include "story/commands/Dialogue.h"

namespace Velmora {

namespace {

constexpr std::string_view CHINESE = "zh-Hans";
constexpr std::string_view FULL_WIDTH_SEMICOLON = "；";

void Retext(const Dialogue& line)
{
    SayDialog& presenter = *SayDialog::GetSayDialog();
    presenter.UpdateCharacterName(line.overridingName());
    presenter.SetOverrideText(line.storyText, line.isPlayer());
}

void RetextScreen(const Command* command)
{
    if (const auto* line = dynamic_cast<const Dialogue*>(command))
        return Retext(*line);

    const auto* choice = dynamic_cast<const Choice*>(command);
    if (!choice)
        return;
    // A choice follows a line that may still be on screen, so that line is replaced along with the
    // answers.
    if (const Dialogue* line = Dialogue::GetLastDialogue(*choice->node(), choice->commandIndex))
        Retext(*line);
    MenuDialog::GetMenuDialog()->SetOverrideText(choice->GetStandardText());
}

} // namespace

void Localization::Initalize(Story& story, std::shared_ptr<TextAsset> table)
{
    m_Story = story;
    CacheLocalizeableObjects(story.object());
    m_LocalizationFile = std::move(table);
    // Comes last, because it returns at once without a table and needs the story and the map for
    // its work.
    SetActiveLanguage(LocalizationManager::currentLanguage());
}

void Localization::CacheLocalizeableObjects(const SceneObject& root)
{
    for (Command* command : root.GetComponentsInChildren<Command>()) {
        // If two commands share an id, the later one replaces the earlier and alone receives the
        // text.
        if (const auto* localizable = dynamic_cast<ILocalizable*>(command))
            m_LocalizeableObjects[localizable->GetStringId()] = command;
    }
}

void Localization::SetActiveLanguage(const std::string& languageCode, bool /*forceUpdateSceneText*/)
{
    if (!m_LocalizationFile || m_LocalizationFile->text.empty())
        return;
    // A semicolon separates a name from its line and one answer from the next, whichever one the translator typed.
    const bool isChinese = languageCode == CHINESE;
    for (const auto& [id, text] : CsvParser::ParseLocalizationCSV(m_LocalizationFile->text, languageCode))
        PopulateTextProperty(id, isChinese ? Strings::Replace(text, FULL_WIDTH_SEMICOLON, ";") : text);
    // Must follow the loop, since the screen is filled from the texts just stored in the commands.
    // With no running command both casts give null and nothing changes.
    RetextScreen(m_Story->runningCommand());
}

bool Localization::PopulateTextProperty(const std::string& stringId, const std::string& text)
{
    // As long as the map is empty, each call scans the story again.
    if (m_LocalizeableObjects.empty() && m_Story)
        CacheLocalizeableObjects(m_Story->object());
    const auto found = m_LocalizeableObjects.find(stringId);
    if (found == m_LocalizeableObjects.end() || !found->second)
        return false;
    // The cast to a reference would throw on failure, but only commands that are ILocalizable
    // enter the map.
    dynamic_cast<ILocalizable&>(*found->second).SetStandardText(text);
    return true;
}

} // namespace Velmora
