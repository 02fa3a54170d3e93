#pragma once

#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/device/Files.h"
#include "player/records/BackgroundThumbnail.h"
#include "player/records/SaveSlotType.h"

#include <array>
#include <optional>
#include <string>

// The story slots on the device: three numbered ones, and one for each side episode under its id, which must be a
// plain file name. A file is replaced whole or not at all, and a write that fails is logged. A file that cannot be
// read is renamed to "*.damaged" and counts as absent.
namespace Velmora::SaveUtils {

// A record that the player's own files hold: absent when there is none, and when it cannot be read, which sets it
// aside as "*.damaged", so that writing it again loses nothing that could still be looked at.
template <class T>
std::optional<T> ReadRecordFile(const Path& file)
{
    if (!Files::Exists(file))
        return std::nullopt;
    const Result<std::string> text = Files::Read(file);
    Result<T> record = text ? FromJson<T>(*text) : Failure{text.error()};
    if (record)
        return *std::move(record);
    Log::Warning("{} cannot be read and is set aside: {}", file.filename().string(), record.error());
    Files::SetAside(file);
    return std::nullopt;
}

// The federated id of the account that last wrote a numbered slot.
std::string locallySavedID();
void setLocallySavedID(const std::string& federatedID);

// Both return whether the slot was written.
bool WriteSaveSlot(const SaveSlotType& slot, uint32_t slotNumber);
bool WriteSaveSlot(const SaveSlotType& slot, const std::string& sideEpisodeId);

// Keeps a numbered slot as the server confirmed it. An empty one with a revision is a deletion, which the file keeps
// as an empty slot with that revision, so that a server gone back to an older copy cannot bring the slot back; an
// empty one without is a slot that the server never had, and the file is deleted.
void WriteConfirmedSlot(const SaveSlotType& slot, uint32_t slotNumber);

// A numbered slot's file as it is, a deletion too. A slot written before slots had revisions has none.
struct SlotFile {
    SaveSlotType slot;
    bool hasRevision = true;
};
std::optional<SlotFile> LoadSlotFile(uint32_t slotNumber);

// A slot with a save in it: none for a deletion.
std::optional<SaveSlotType> LoadSaveSlotFile(uint32_t slotNumber);
std::optional<SaveSlotType> LoadSaveSlotFile(const std::string& sideEpisodeId);
std::array<std::optional<SaveSlotType>, SAVE_SLOT_COUNT> LoadAllSaveSlotFiles();

// The revision that the server confirmed the slot's file with, 0 when there is none.
int64_t ConfirmedRevision(uint32_t slotNumber);

bool HasSlotSaveFile(uint32_t slotNumber);

// Deletes the slot's file, a deletion too, and its thumbnail.
void EraseSlotSave(uint32_t slotNumber);

// Makes slot 1 of the single save that the game kept, under the number 0, before it had slots.
void MigrateSlotZero();

void SaveBackgroundThumbnail(const BackgroundThumbnail& thumbnail, uint32_t slotNumber);
void SaveBackgroundThumbnail(const BackgroundThumbnail& thumbnail, const std::string& sideEpisodeId);

// An empty record when there is none.
BackgroundThumbnail LoadBackgroundThumbnail(uint32_t slotNumber);
BackgroundThumbnail LoadBackgroundThumbnail(const std::string& sideEpisodeId);

} // namespace Velmora::SaveUtils
