// Souvenirs: souvenirs/<Name>.svg and <Name>.json become a picture in the episode's bundle, and a record with a
// thumbnail.

#include "content/records/BundleNames.h"
#include "engine/assets/AssetContent.h"
#include "engine/gfx/Pixels.h"
#include "framework/settings/LeToolSettings.h"
#include "framework/settings/VelmoraSettings.h"
#include "player/Souvenir.h"
#include "player/records/EpisodeInfo.h"
#include "tools/pack/GameDatabase.h"
#include "tools/pack/Step.h"
#include "tools/pack/Svg.h"
#include "tools/pack/Webp.h"
#include "tools/pack/story/EpisodeBundle.h"
#include "tools/pack/story/Settings.h"

#include <set>

namespace Velmora {

namespace {

namespace fs = std::filesystem;

constexpr const char* FOLDER = "souvenirs";
constexpr const char* THUMBNAIL_FILE = "thumbnail.webp";
// Drawings are 1920 high, so the thumbnail is painted at a third of the size: a drawing 1440 wide
// gives one 480 wide.
constexpr double THUMBNAIL_HEIGHT = 640;
constexpr float QUALITY = 93;

constexpr double HEIGHT = 1920; // the screen's, which the picture fills
constexpr double MIN_WIDTH = 1440;
constexpr const char* EXAMPLE = R"({"season": 1, "episode": 2, "slot": 1})";

// Every field is needed: a souvenir that fell back on an episode would turn up in another episode's row.
struct SouvenirSource {
    std::optional<int32_t> season;
    std::optional<int32_t> episode;
    std::optional<uint8_t> slot;

    RECORD(season, episode, slot)
};

// The downloaded souvenirs are one asset, which is added when the last of them has been painted.
class DownloadedList {
public:
    // Called for a record before its job is queued, so that the count which AddIfComplete waits
    // for includes it.
    void Expect(const SouvenirRecord& record) { m_Records.push_back(record); }

    void AddThumbnail(Packer& packer, const SouvenirRecord& record, std::string thumbnail)
    {
        // One lock covers the store and the count. If they were apart, two jobs could both find
        // the list complete and add the asset twice.
        const std::scoped_lock lock(m_Mutex);
        m_Files[record.thumbnailFile()] = std::move(thumbnail);
        AddIfComplete(packer);
    }

    void AddIfComplete(Packer& packer)
    {
        // Compares one thumbnail per record, so thumbnailFile has to differ between records: two
        // alike would leave m_Files one short and the asset would not be added. A drawing that
        // fails before its thumbnail is stored has the same effect. The list's own file joins
        // m_Files only after this test, as it would throw the count off.
        if (m_Files.size() < m_Records.size())
            return;
        m_Files[DLCSouvenirList::RECORD_FILE] = ToJson(m_Records);
        packer.AddAsset(BundleId::Downloaded(BundleNames::SOUVENIRS), DLCSouvenirList::TYPE,
                        DLCSouvenirList::ASSET_NAME, m_Files);
    }

private:
    std::vector<SouvenirRecord> m_Records;
    AssetFiles m_Files;
    std::mutex m_Mutex;
};

std::string EpisodeOf(const SouvenirRecord& record)
{
    // This id names the file under episodes/, picks the bundle and is half of the key for taken
    // slots, so all of them depend on the one format.
    return EpisodeInfo::FormatId(static_cast<uint32_t>(record.season), static_cast<uint32_t>(record.episode));
}

bool IsShipped(const std::string& name)
{
    // Answers from the settings in force, so PackSouvenirs has to call UseAuthoredSettings before
    // anything asks this.
    return std::ranges::count(VelmoraSettings::includedSouvenirNames(), name) > 0;
}

// Of an episode's fields, the one that tells a side episode. The episode's own step checks the rest.
struct EpisodeKind {
    bool sideEpisode = false;

    RECORD(sideEpisode)
};

bool IsSideEpisode(const fs::path& episodeFile)
{
    // An episode file that does not parse counts as a main episode here, so the souvenir is not
    // blamed for it.
    const Result<EpisodeKind> episode = FromJson<EpisodeKind>(ReadSource(episodeFile));
    return episode && episode->sideEpisode;
}

// The gallery has a row for each main episode of the catalogue, and shows nothing else.
void CheckRow(const Packer& packer, const std::optional<GameDB>& gameDB, const std::string& episode)
{
    if (IsSideEpisode(packer.source() / "episodes" / (episode + ".json")))
        throw PackError(fmt::format("{} is a side episode, and the gallery shows the souvenirs of the main episodes "
                                    "only: a side episode cannot have a souvenir",
                                    episode));
    // Without a game database there are no rows to compare with, and this test is skipped. A row
    // that is itself marked as a side episode does not count as a match.
    if (gameDB && std::ranges::none_of(gameDB->episodes, [&](const EpisodeInfo& row) {
            return !row.sideEpisode && row.ToString() == episode;
        }))
        throw PackError(
            fmt::format("the gallery has no row for {}, as {} does not list it under episodes", episode, GAME_DB_FILE));
}

SouvenirRecord ReadRecord(const Packer& packer, const std::optional<GameDB>& gameDB, const fs::path& file)
{
    const auto source = ParseSource<SouvenirSource>(ReadSource(file));
    // Comes before the record is built, which dereferences all three.
    if (!source.season || !source.episode || !source.slot)
        throw PackError(fmt::format("it needs a season, an episode and a slot, such as {}", EXAMPLE));
    const std::string name = file.stem();
    // The name is that of the file, not a field: Harbour.json gives the record "Harbour" with the
    // image "Harbour_Image".
    const SouvenirRecord record{name, *source.season, *source.episode, *source.slot, name + "_Image"};
    if (record.slot != 1 && record.slot != 2)
        throw PackError(fmt::format("the slot is {}, but an episode has slot 1 and slot 2", record.slot));
    // Has to come before CheckRow, which reads this episode file.
    if (!fs::exists(packer.source() / "episodes" / (EpisodeOf(record) + ".json")))
        throw PackError(fmt::format("season {} and episode {} make {}, but there is no episodes/{}.json", record.season,
                                    record.episode, EpisodeOf(record), EpisodeOf(record)));
    CheckRow(packer, gameDB, EpisodeOf(record));
    if (BundleOfEpisode(EpisodeOf(record)).isShipped && !IsShipped(name))
        throw PackError(fmt::format("its episode {} is shipped, so includedSouvenirNames of "
                                    "settings/VelmoraSettings.json must list {}",
                                    EpisodeOf(record), name));
    return record;
}

void CheckSize(const Svg& svg)
{
    const SvgArea& area = svg.area();
    // The height must match exactly, with no rounding, while the width has only a lower bound:
    // 1440 × 1920 passes, 1440 × 1919.5 does not.
    if (area.height != HEIGHT || area.width < MIN_WIDTH)
        throw PackError(fmt::format("the drawing is {} × {}, but a souvenir is {} high and {} or more wide", area.width,
                                    area.height, HEIGHT, MIN_WIDTH));
}

AssetFiles Paint(const Svg& svg)
{
    // Both pictures are made in one go, so they are cached together and one cannot be newer than
    // the other. The division relies on CheckSize having refused any other height, 0 included.
    return {
        {AssetContent::PICTURE_FILE, EncodeLossyWebp(svg.Render(svg.area()), QUALITY)},
        {THUMBNAIL_FILE, EncodeLossyWebp(svg.Render(svg.area(), THUMBNAIL_HEIGHT / svg.area().height), QUALITY)},
    };
}

void PackSouvenir(Packer& packer, const fs::path& drawingFile, const SouvenirRecord& record, DownloadedList& list)
{
    const std::string drawing = ReadSource(drawingFile);
    const Svg svg(drawing);
    CheckSize(svg);
    // The key is a label and the drawing's text. A change to Paint, QUALITY or THUMBNAIL_HEIGHT
    // alters neither, so it needs a new label to set earlier results apart.
    AssetFiles picture = packer.Cached(drawingFile, {"souvenir 1", drawing}, [&] { return Paint(svg); });
    // Takes the thumbnail out of the map, so that the sprite in the episode's bundle holds the
    // full picture alone. This has to happen before the map is moved into AddAsset.
    const std::string thumbnail = picture.extract(THUMBNAIL_FILE).mapped();
    const BundleId episode = BundleOfEpisode(EpisodeOf(record));
    packer.AddAsset(episode, AssetContent::SPRITE_TYPE, record.imageName, std::move(picture));

    // The picture goes with its episode either way; only the record and the thumbnail part ways
    // here, into the embedded bundle or into the shared downloaded list.
    if (IsShipped(record.name)) {
        packer.AddAsset(BundleId::Embedded(), Souvenir::TYPE, record.name,
                        {{Souvenir::RECORD_FILE, ToJson(record)}, {record.thumbnailFile(), thumbnail}});
    } else {
        list.AddThumbnail(packer, record, thumbnail);
    }
    packer.Declare(SOUVENIR, record.name, episode);
}

// Of two souvenirs in one slot, the one written last is blamed, as it is most likely the writer's new one.
fs::path Newer(const fs::path& one, const fs::path& other)
{
    std::error_code unknown;
    // With an error code the call does not throw but gives the earliest possible time, so a file
    // whose time cannot be read counts as the older one. On a tie `one` is blamed, which is the
    // file just being read.
    return fs::last_write_time(other, unknown) > fs::last_write_time(one, unknown) ? other : one;
}

std::vector<SouvenirRecord> ReadRecords(Packer& packer)
{
    const std::optional<GameDB> gameDB = ReadGameDatabase(packer);
    std::vector<SouvenirRecord> records;
    // From an episode and a slot to the .json that took it. Records that ReadRecord refuses do not
    // get this far, so a faulty file does not block a slot.
    std::map<std::pair<std::string, uint8_t>, fs::path> takenSlots;
    for (const fs::path& drawingFile : packer.Sources(FOLDER, ".svg")) {
        const fs::path file = fs::path(drawingFile).replace_extension(".json");
        try {
            const SouvenirRecord record = ReadRecord(packer, gameDB, file);
            // emplace leaves an existing entry alone and points `taken` at it. The record read
            // first therefore stays in the result, even when it is the newer file and gets the
            // blame, and a third claimant is compared with that first one again.
            const auto [taken, isFree] = takenSlots.emplace(std::pair(EpisodeOf(record), record.slot), file);
            if (isFree) {
                records.push_back(record);
                continue;
            }
            const fs::path blamed = Newer(file, taken->second);
            const fs::path other = blamed == file ? taken->second : file;
            packer.Error(blamed, fmt::format("slot {} of {} is taken by {}: an episode has one souvenir in slot 1 "
                                             "and one in slot 2",
                                             record.slot, EpisodeOf(record),
                                             other.lexically_relative(packer.source()).generic_string()));
        } catch (const std::exception& fault) {
            // Caught for each file, so one faulty souvenir does not hide the errors of the others.
            packer.Error(file, fault.what());
        }
    }
    return records;
}

void PackSouvenirs(Packer& packer)
{
    UseAuthoredSettings<LeToolSettings>(packer);
    UseAuthoredSettings<VelmoraSettings>(packer);
    const fs::path folder = packer.source() / FOLDER;
    for (const std::string& name : VelmoraSettings::includedSouvenirNames()) {
        if (!fs::exists(folder / (name + ".svg")))
            packer.Error(folder / (name + ".svg"), "includedSouvenirNames lists it, but there is no such drawing");
    }

    // A souvenir is packed from its drawing, so without one the episode that shows it would have none to show.
    for (const fs::path& file : packer.Sources(FOLDER, ".json")) {
        // ReadRecords goes by the drawings, so it would not come across a .json that stands alone.
        if (const fs::path drawing = fs::path(file).replace_extension(".svg"); !fs::exists(drawing))
            packer.Error(file, fmt::format("the souvenir {} has no drawing: souvenirs/{} is missing beside it",
                                           file.stem().string(), drawing.filename().string()));
    }

    const auto list = std::make_shared<DownloadedList>();
    const std::vector<SouvenirRecord> records = ReadRecords(packer);
    // The server takes only these names into an account.
    std::vector<std::string> names;
    // Shipped and downloaded souvenirs alike, but only those whose record passed the checks.
    for (const SouvenirRecord& record : records)
        names.push_back(record.name);
    packer.AddFile(fs::path("server") / "Souvenirs.json", ToJson(names));

    for (const SouvenirRecord& record : records) {
        if (!IsShipped(record.name))
            list->Expect(record);
        const fs::path file = folder / (record.name + ".svg");
        // The job may run after this function has returned, so it holds copies of the file and the
        // record and a share in the list. The packer is held by reference and has to outlive its
        // jobs.
        packer.Queue(file, [&packer, file, record, list] { PackSouvenir(packer, file, record, *list); });
    }
    // Needed when all souvenirs are shipped: no job calls AddThumbnail then, and as 0 files are
    // not fewer than 0 records, this adds the asset with an empty list.
    list->AddIfComplete(packer);
}

// PackSouvenirs is visible only in this unnamed namespace and is not called in it, so the pointer
// given to this object is the way to it.
const Step STEP(PackPhase::Places, &PackSouvenirs);

} // namespace

} // namespace Velmora
