/*
 * Keeps save slots and their background thumbnails as JSON files in the data folder. Numbered
 * slots and side episodes differ only in how FilesOf names their files; after that they share the
 * same helpers. Slots are written at once and report success, while thumbnails are written by a
 * worker job. Whatever touches a thumbnail file must therefore call AwaitThumbnails first. A
 * successful write of a numbered slot also stores the federated id of its account, which
 * SlotRescue later uses to find the account to move from.
 */
#include "player/SaveUtils.h"

#include "engine/core/Jobs.h"
#include "engine/device/Folders.h"
#include "engine/device/Preferences.h"
#include "online/OnlineManager.h"

namespace Velmora::SaveUtils {
namespace {

constexpr const char* LOCALLY_SAVED_ID_KEY = "ssfid";

struct SlotFiles {
    Path slot;
    Path thumbnail;
};

// Slot name "2" gives "Slot2.json", and thumbnail name "2" gives "Slot2BGThumbnail.json".
SlotFiles FilesNamed(const std::string& slotName, const std::string& thumbnailName)
{
    return {Folders::data() / fmt::format("Slot{}.json", slotName),
            Folders::data() / fmt::format("Slot{}BGThumbnail.json", thumbnailName)};
}

SlotFiles FilesOf(uint32_t slotNumber)
{
    return FilesNamed(std::to_string(slotNumber), std::to_string(slotNumber));
}

// The id becomes part of a path, so one that is not a plain name is refused before a path is
// built. The leading underscore keeps side episodes apart from numbered slots: the id "2" gives
// "Slot_2.json" and "Slot_2_BGThumbnail.json".
std::optional<SlotFiles> FilesOf(const std::string& sideEpisodeId)
{
    if (Files::IsPlainName(sideEpisodeId))
        return FilesNamed("_" + sideEpisodeId, "_" + sideEpisodeId + "_");
    Log::Error("The id of a side episode must be a plain file name: {}", sideEpisodeId);
    return std::nullopt;
}

// Hands a failure back without logging it, as it also runs on a worker; the callers pass the
// result to Report.
template <class T>
Result<> Store(const Path& file, const T& record)
{
    return Files::Write(file, ToJson(record) + '\n');
}

bool Report(const Path& file, const Result<>& written)
{
    if (!written)
        Log::Error("{} could not be written: {}", file.filename().string(), written.error());
    return static_cast<bool>(written);
}

// What tells a slot file from before revisions: a missing field reads as 0, which is also a revision.
struct SlotRevision {
    std::optional<int64_t> revision;

    RECORD(revision)
};

bool WriteRecord(const Path& file, const SaveSlotType& slot)
{
    return Report(file, Store(file, slot));
}

// Raised before a job starts and lowered in its completion handler, so above 0 means that a worker
// may still be writing.
int s_ThumbnailsBeingWritten = 0;

// Without this wait a read could get the older picture, a deleted file could be brought back by a
// late write, and two writes of one file could end in the wrong order. It waits for the workers as
// a whole, not for one file.
void AwaitThumbnails()
{
    if (s_ThumbnailsBeingWritten > 0)
        Jobs::WaitForWorkers();
}

// A thumbnail is a megabyte of text, which takes longer than a frame to write, and no progress depends on it.
void WriteThumbnail(const Path& file, const BackgroundThumbnail& thumbnail)
{
    AwaitThumbnails();
    ++s_ThumbnailsBeingWritten;
    // The job holds its own copies of the path and the thumbnail, so the caller's record may go
    // away before the write ends.
    Jobs::Run<Result<>>([file, thumbnail] { return Store(file, thumbnail); },
                        [file](const std::optional<Result<>>& written) {
                            // Lowered even when the job brings no result; otherwise each later
                            // AwaitThumbnails would wait for nothing.
                            --s_ThumbnailsBeingWritten;
                            if (written)
                                Report(file, *written);
                        });
}

BackgroundThumbnail ReadThumbnail(const Path& file)
{
    AwaitThumbnails();
    return ReadRecordFile<BackgroundThumbnail>(file).value_or(BackgroundThumbnail());
}

void DeleteFile(const Path& file)
{
    if (const Result<> deleted = Files::Delete(file); !deleted)
        Log::Error("{} could not be deleted: {}", file.filename().string(), deleted.error());
}

} // namespace

std::string locallySavedID()
{
    return Preferences::GetString(LOCALLY_SAVED_ID_KEY);
}

void setLocallySavedID(const std::string& federatedID)
{
    Preferences::SetString(LOCALLY_SAVED_ID_KEY, federatedID);
    Preferences::Save();
}

bool WriteSaveSlot(const SaveSlotType& slot, uint32_t slotNumber)
{
    // The id is stored only after the slot is on disk, so a failed write does not credit this
    // account with a slot that another one wrote.
    if (!WriteRecord(FilesOf(slotNumber).slot, slot))
        return false;
    setLocallySavedID(OnlineManager::Instance().federatedID());
    return true;
}

// Leaves the locally saved id alone, which speaks for numbered slots only.
bool WriteSaveSlot(const SaveSlotType& slot, const std::string& sideEpisodeId)
{
    const auto files = FilesOf(sideEpisodeId);
    return files && WriteRecord(files->slot, slot);
}

// An empty slot with revision 7 leaves a file that holds just that revision: LoadSaveSlotFile then
// returns nothing, while ConfirmedRevision still returns 7.
void WriteConfirmedSlot(const SaveSlotType& slot, uint32_t slotNumber)
{
    if (!slot.isEmpty())
        WriteSaveSlot(slot, slotNumber);
    else if (slot.revision == 0)
        EraseSlotSave(slotNumber);
    else if (WriteSaveSlot({.revision = slot.revision}, slotNumber)) {
        // Reached only once the deletion is written; if that write fails, the thumbnail stays with
        // the slot that is still there.
        AwaitThumbnails();
        DeleteFile(FilesOf(slotNumber).thumbnail);
    }
}

std::optional<SlotFile> LoadSlotFile(uint32_t slotNumber)
{
    if (!IsSaveSlotNumber(slotNumber)) {
        Log::Error("Invalid slot number received : {}", slotNumber);
        return std::nullopt;
    }
    const Path file = FilesOf(slotNumber).slot;
    auto slot = ReadRecordFile<SaveSlotType>(file);
    if (!slot)
        return std::nullopt;
    // The text is parsed a second time because the slot record cannot tell a missing revision from
    // 0. This comes after ReadRecordFile, which has already set a damaged file aside.
    const auto text = Files::Read(file);
    const Result<SlotRevision> revision = text ? FromJson<SlotRevision>(*text) : Failure{text.error()};
    return SlotFile{.slot = *std::move(slot), .hasRevision = revision && revision->revision.has_value()};
}

std::optional<SaveSlotType> LoadSaveSlotFile(uint32_t slotNumber)
{
    auto file = LoadSlotFile(slotNumber);
    if (!file || file->slot.isEmpty())
        return std::nullopt;
    return std::move(file->slot);
}

int64_t ConfirmedRevision(uint32_t slotNumber)
{
    const auto file = LoadSlotFile(slotNumber);
    return file ? file->slot.revision : 0;
}

// Unlike the numbered overload, it also returns a slot that is empty.
std::optional<SaveSlotType> LoadSaveSlotFile(const std::string& sideEpisodeId)
{
    const auto files = FilesOf(sideEpisodeId);
    return files ? ReadRecordFile<SaveSlotType>(files->slot) : std::nullopt;
}

// The index is one less than the slot number: element 0 holds slot 1.
std::array<std::optional<SaveSlotType>, SAVE_SLOT_COUNT> LoadAllSaveSlotFiles()
{
    return {LoadSaveSlotFile(1), LoadSaveSlotFile(2), LoadSaveSlotFile(3)};
}

// Also true for a deletion, whose file exists although LoadSaveSlotFile returns nothing for it.
bool HasSlotSaveFile(uint32_t slotNumber)
{
    return Files::Exists(FilesOf(slotNumber).slot);
}

void EraseSlotSave(uint32_t slotNumber)
{
    DeleteFile(FilesOf(slotNumber).slot);
    AwaitThumbnails();
    DeleteFile(FilesOf(slotNumber).thumbnail);
}

void MigrateSlotZero()
{
    constexpr uint32_t OLD_NUMBER = 0;
    const auto slot = ReadRecordFile<SaveSlotType>(FilesOf(OLD_NUMBER).slot);
    // The old files go only after slot 1 is written, so a failed write leaves them for another
    // try. Once they are gone, further calls do nothing.
    if (slot && WriteSaveSlot(*slot, 1))
        EraseSlotSave(OLD_NUMBER);
}

void SaveBackgroundThumbnail(const BackgroundThumbnail& thumbnail, uint32_t slotNumber)
{
    WriteThumbnail(FilesOf(slotNumber).thumbnail, thumbnail);
}

void SaveBackgroundThumbnail(const BackgroundThumbnail& thumbnail, const std::string& sideEpisodeId)
{
    if (const auto files = FilesOf(sideEpisodeId))
        WriteThumbnail(files->thumbnail, thumbnail);
}

BackgroundThumbnail LoadBackgroundThumbnail(uint32_t slotNumber)
{
    return ReadThumbnail(FilesOf(slotNumber).thumbnail);
}

BackgroundThumbnail LoadBackgroundThumbnail(const std::string& sideEpisodeId)
{
    const auto files = FilesOf(sideEpisodeId);
    return files ? ReadThumbnail(files->thumbnail) : BackgroundThumbnail();
}

} // namespace Velmora::SaveUtils
