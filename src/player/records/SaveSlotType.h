#pragma once

#include "engine/core/Record.h"
#include "presentation/records/ExpressionType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

// The main story has this many slots, numbered from 1.
constexpr uint32_t SAVE_SLOT_COUNT = 3;

constexpr bool IsSaveSlotNumber(uint32_t number)
{
    return number >= 1 && number <= SAVE_SLOT_COUNT;
}

struct CharacterAffinity {
    std::string name;
    int32_t score = 0;

    RECORD(name, score)
};

// One saved position in the story, with all that is needed to put the stage back.
struct SaveSlotType {
    std::string episodeTitle;
    uint32_t seasonNumber = 0;
    uint32_t episodeNumber = 0;
    uint32_t progression = 0; // In percent.
    int32_t commandId = 0;
    std::string firstName;
    std::string lastName;
    std::string catName;
    std::string backgroundName;
    std::string musicName;
    std::string leftCharaName;
    std::string midCharaName;
    std::string rightCharaName;
    std::string phoneCharaName;
    uint8_t leftCharaStance = 0;
    uint8_t midCharaStance = 0;
    uint8_t rightCharaStance = 0;
    uint8_t leftCharaModel = 0;
    uint8_t midCharaModel = 0;
    uint8_t rightCharaModel = 0;
    uint8_t leftCharaProps = 0;
    uint8_t midCharaProps = 0;
    uint8_t rightCharaProps = 0;
    ExpressionType leftCharaExpression{};
    ExpressionType midCharaExpression{};
    ExpressionType rightCharaExpression{};
    bool startNextEpisode = false; // The slot points at the start of its episode, not at commandId.
    std::vector<CharacterAffinity> characterAffinities;
    float camPosition = 0;
    bool editedByServer = false;
    int64_t timestamp = 0; // 0 means an empty slot.
    uint8_t branch = 0;
    std::vector<std::string> facts;
    // Raised by the server at each change of the slot that it accepts, a deletion too; 0 for a slot it never had.
    // The device keeps the one the server confirmed: it tells which of two versions of the slot is newer.
    int64_t revision = 0;

    bool isEmpty() const { return timestamp == 0; }

    // Compares the position in the story and nothing else. An absent slot equals an empty one.
    bool Equals(const std::optional<SaveSlotType>& other) const
    {
        if (!other)
            return isEmpty();
        return seasonNumber == other->seasonNumber && episodeNumber == other->episodeNumber
               && commandId == other->commandId;
    }

    RECORD(episodeTitle, seasonNumber, episodeNumber, progression, commandId, firstName, lastName, catName,
           backgroundName, musicName, leftCharaName, midCharaName, rightCharaName, phoneCharaName, leftCharaStance,
           midCharaStance, rightCharaStance, leftCharaModel, midCharaModel, rightCharaModel, leftCharaProps,
           midCharaProps, rightCharaProps, leftCharaExpression, midCharaExpression, rightCharaExpression,
           startNextEpisode, characterAffinities, camPosition, editedByServer, timestamp, branch, facts, revision)
};

} // namespace Velmora
