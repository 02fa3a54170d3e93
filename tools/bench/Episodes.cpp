/*
 * Builds episodes as JSON text and puts one into a copy of the packed content. Small helpers
 * format commands, wrap them into a block and wrap blocks into an episode. The two generators
 * number the items themselves, so their arithmetic alone keeps the ids distinct. WriteContentWith
 * then packs such a text as a bundle under the first episode's name.
 */
#include "tools/bench/Episodes.h"

#include "content/records/BundleNames.h"
#include "engine/assets/BundleWriter.h"
#include "story/StoryObject.h"
#include "story/records/StoryAssetsInfo.h"

namespace Velmora::Bench {
namespace {

constexpr const char* ID = "S01E01";
constexpr const char* LINE = "The tide has turned twice since you last came down this way";
constexpr const char* OPENING = R"({"itemId": 2, "type": "Location", "backgroundName": "quay", "destination": "Left"})";
constexpr int IDS_PER_LINK = 3; // its block's and its two commands'

std::string Line(int itemId, std::string_view speaker, std::string_view ending = {})
{
    return fmt::format(R"({{"itemId": {}, "type": "Dialogue", "characterName": "{}", "storyText": "{}{}"}})", itemId,
                       speaker, LINE, ending);
}

std::string Block(int itemId, std::string_view commands)
{
    // The id serves twice, as a number and as the quoted name, and Link names its target in that
    // same quoted form.
    return fmt::format(R"({{"itemId": {0}, "name": "{0}", "commands": [{1}]}})", itemId, commands);
}

std::string Link(int itemId, int targetBlockId)
{
    return fmt::format(R"({{"itemId": {}, "type": "Link", "targets": ["{}"]}})", itemId, targetBlockId);
}

std::string Episode(std::string_view blocks)
{
    return fmt::format(R"({{"id": "{}", "title": "Bench", "blocks": [{}]}})", ID, blocks);
}

} // namespace

std::string StageEpisode()
{
    constexpr int LINE_COUNT = 30;
    std::string commands = OPENING;
    commands += R"(,
        {"itemId": 3, "type": "CharacterEnter", "characterName": "Ines"},
        {"itemId": 4, "type": "CharacterEnter", "characterName": "Tomas"},
        {"itemId": 5, "type": "CharacterEnter", "characterName": "Cat", "enterPosition": "CroppedLeft"})";
    // The ids run from 100 to 129, clear of the 1 to 6 used around them.
    for (int i = 0; i < LINE_COUNT; ++i)
        commands += "," + Line(FIRST_STAGE_LINE_ID + i, "Ines", "{x}");
    return Episode(Block(1, commands + R"(, {"itemId": 6, "type": "StoryEnd"})"));
}

std::string ChainEpisode(int commandCount)
{
    // For 1000 commands the last line is 500 * 3 - 1 = 1499 and the last block 1498, so blocks 1,
    // 4, 7 and on to 1498 hold two commands each. An odd count is rounded down. The count must be
    // at least 4, as the first block links to block 4 in any case.
    const int lastBlock = LastLineOfChain(commandCount) - 1;
    std::string blocks = Block(1, OPENING + ("," + Link(3, 1 + IDS_PER_LINK)));
    for (int id = 1 + IDS_PER_LINK; id <= lastBlock; id += IDS_PER_LINK) {
        const std::string wayOn = id < lastBlock ? Link(id + 2, id + IDS_PER_LINK)
                                                 : fmt::format(R"({{"itemId": {}, "type": "StoryEnd"}})", id + 2);
        blocks += "," + Block(id, Line(id + 1, "Player") + "," + wayOn);
    }
    return Episode(blocks);
}

int LastLineOfChain(int commandCount)
{
    return commandCount / 2 * IDS_PER_LINK - 1;
}

void WriteContentWith(std::string episode, const Path& content, const Path& folder)
{
    std::filesystem::create_directories(folder);
    for (const char* part : {"shipped", "download", "server"})
        std::filesystem::copy(content / part, folder / part, std::filesystem::copy_options::recursive);

    // This has to follow the copy, which is given no option to overwrite and would throw on a file
    // already there.
    BundleWriter bundle;
    bundle.Add(StoryObject::TYPE, ID, {{StoryObject::EPISODE_FILE, std::move(episode)}, {StoryObject::TEXTS_FILE, ""}});
    bundle.Add(StoryAssetsInfo::TYPE, std::string(ID) + StoryAssetsInfo::NAME_SUFFIX,
               {{StoryAssetsInfo::RECORD_FILE, ToJson(StoryAssetsInfo())}});
    if (const Result<> written =
            Files::Write(folder / "shipped/AssetBundles" / BundleNames::OfEpisode(ID), bundle.Bytes());
        !written)
        throw std::runtime_error(written.error());
}

} // namespace Velmora::Bench
