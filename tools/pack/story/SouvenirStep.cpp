// Souvenirs: souvenirs/<Name>.svg and <Name>.json become a picture in the episode's bundle, and a record with a
// thumbnail.

#include "content/records/BundleNames.h"
#include "engine/assets/AssetContent.h"
#include "engine/gfx/Pixels.h"
#include "framework/settings/LeToolSettings.h"
#include "framework/settings/VelmoraSettings.h"
#include "player/Souvenir.h"
#include "player/records/EpisodeInfo.h"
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
constexpr double THUMBNAIL_HEIGHT = 640;
constexpr float QUALITY = 93;

struct SouvenirSource {
    int32_t season = 1;
    int32_t episode = 1;
    uint8_t slot = 1;

    RECORD(season, episode, slot)
};

// The downloaded souvenirs are one asset, which is added when the last of them has been painted.
class DownloadedList {
public:
    void Expect(const SouvenirRecord& record) { m_Records.push_back(record); }

    void AddThumbnail(Packer& packer, const SouvenirRecord& record, std::string thumbnail)
    {
        const std::scoped_lock lock(m_Mutex);
        m_Files[record.thumbnailFile()] = std::move(thumbnail);
        AddIfComplete(packer);
    }

    void AddIfComplete(Packer& packer)
    {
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
    return EpisodeInfo::FormatId(static_cast<uint32_t>(record.season), static_cast<uint32_t>(record.episode));
}

bool IsShipped(const std::string& name)
{
    return std::ranges::count(VelmoraSettings::includedSouvenirNames(), name) > 0;
}

SouvenirRecord ReadRecord(const Packer& packer, const fs::path& file)
{
    const auto source = ParseSource<SouvenirSource>(ReadSource(file));
    const std::string name = file.stem();
    const SouvenirRecord record{name, source.season, source.episode, source.slot, name + "_Image"};
    if (record.slot != 1 && record.slot != 2)
        throw PackError("the slot is 1 or 2");
    if (!fs::exists(packer.source() / "episodes" / (EpisodeOf(record) + ".json")))
        throw PackError(fmt::format("there is no episode {}", EpisodeOf(record)));
    if (BundleOfEpisode(EpisodeOf(record)).isShipped && !IsShipped(name))
        throw PackError(
            "its episode is shipped, so includedSouvenirNames of settings/VelmoraSettings.json must list it");
    return record;
}

AssetFiles Paint(std::string_view drawing)
{
    const Svg svg(drawing);
    return {
        {AssetContent::PICTURE_FILE, EncodeLossyWebp(svg.Render(svg.area()), QUALITY)},
        {THUMBNAIL_FILE, EncodeLossyWebp(svg.Render(svg.area(), THUMBNAIL_HEIGHT / svg.area().height), QUALITY)},
    };
}

void PackSouvenir(Packer& packer, const fs::path& drawingFile, const SouvenirRecord& record, DownloadedList& list)
{
    const std::string drawing = ReadSource(drawingFile);
    AssetFiles picture = packer.Cached(drawingFile, {"souvenir 1", drawing}, [&] { return Paint(drawing); });
    const std::string thumbnail = picture.extract(THUMBNAIL_FILE).mapped();
    const BundleId episode = BundleOfEpisode(EpisodeOf(record));
    packer.AddAsset(episode, AssetContent::SPRITE_TYPE, record.imageName, std::move(picture));

    if (IsShipped(record.name)) {
        packer.AddAsset(BundleId::Embedded(), Souvenir::TYPE, record.name,
                        {{Souvenir::RECORD_FILE, ToJson(record)}, {record.thumbnailFile(), thumbnail}});
    } else {
        list.AddThumbnail(packer, record, thumbnail);
    }
    packer.Declare(SOUVENIR, record.name, episode);
}

std::vector<SouvenirRecord> ReadRecords(Packer& packer)
{
    std::vector<SouvenirRecord> records;
    std::set<std::pair<std::string, uint8_t>> takenSlots;
    for (const fs::path& drawingFile : packer.Sources(FOLDER, ".svg")) {
        const fs::path file = fs::path(drawingFile).replace_extension(".json");
        packer.Attempt(file, [&] {
            const SouvenirRecord& record = records.emplace_back(ReadRecord(packer, file));
            if (!takenSlots.emplace(EpisodeOf(record), record.slot).second)
                throw PackError(fmt::format("another souvenir has slot {} of {}", record.slot, EpisodeOf(record)));
        });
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

    const auto list = std::make_shared<DownloadedList>();
    const std::vector<SouvenirRecord> records = ReadRecords(packer);
    // The server takes only these names into an account.
    std::vector<std::string> names;
    for (const SouvenirRecord& record : records)
        names.push_back(record.name);
    packer.AddFile(fs::path("server") / "Souvenirs.json", ToJson(names));

    for (const SouvenirRecord& record : records) {
        if (!IsShipped(record.name))
            list->Expect(record);
        const fs::path file = folder / (record.name + ".svg");
        packer.Queue(file, [&packer, file, record, list] { PackSouvenir(packer, file, record, *list); });
    }
    list->AddIfComplete(packer);
}

const Step STEP(PackPhase::Places, &PackSouvenirs);

} // namespace

} // namespace Velmora
