// Backgrounds: backgrounds/<name>.svg and <name>.json become two half pictures, a record and a thumbnail.

#include "engine/assets/AssetContent.h"
#include "engine/core/Strings.h"
#include "presentation/stage/BackgroundData.h"
#include "tools/pack/Packer.h"
#include "tools/pack/Step.h"
#include "tools/pack/Svg.h"
#include "tools/pack/Webp.h"

#include <fmt/core.h>

namespace Velmora {

namespace fs = std::filesystem;

namespace {

constexpr int WIDTH = 3840;
constexpr int HEIGHT = 1920;
// The height, at the picture's scale, of a band with the thumbnail's proportions. It multiplies
// before it divides, since in whole numbers a ratio such as 2 / 3 would be 0.
constexpr int THUMBNAIL_BAND_HEIGHT = WIDTH * BackgroundData::THUMBNAIL_HEIGHT / BackgroundData::THUMBNAIL_WIDTH;
constexpr float QUALITY = 93;

// What a background's .json file holds: the record that the game reads, and two fields for the
// packer alone, which PackBackground leaves out when it writes the record.
struct BackgroundSource : BackgroundRecord {
    bool shipped = true;
    // The top of the band, as wide as the picture, that the thumbnail shows.
    int thumbnailTop = (HEIGHT - THUMBNAIL_BAND_HEIGHT) / 2;

    DERIVED_RECORD(BackgroundRecord, shipped, thumbnailTop)
};

// left is 0 or WIDTH / 2; a larger one would copy past the end of each row. The sizes are fixed,
// so the picture must be WIDTH by HEIGHT, which Paint checks before it draws.
Pixels Half(const Pixels& whole, int left)
{
    Pixels half(WIDTH / 2, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y)
        std::copy_n(&whole.At(left, y), half.width, &half.At(0, y));
    return half;
}

AssetFiles Paint(std::string_view drawing, int thumbnailTop)
{
    const Svg svg(drawing);
    if (svg.area().width != WIDTH || svg.area().height != HEIGHT)
        throw PackError(fmt::format("a background must be {} x {} pixels", WIDTH, HEIGHT));
    const Pixels whole = svg.Render(svg.area()); // in one piece, so that blurs run across the seam
    // The band is drawn afresh from the vectors at the smaller scale, not shrunk from the whole.
    // The double keeps the scale a fraction, where whole numbers would give 0 for a thumbnail
    // narrower than the picture.
    const Pixels thumbnail = svg.Render({0, static_cast<double>(thumbnailTop), WIDTH, THUMBNAIL_BAND_HEIGHT},
                                        double{BackgroundData::THUMBNAIL_WIDTH} / WIDTH);
    return {
        {BackgroundData::LEFT_FILE, EncodeLossyWebp(Half(whole, 0), QUALITY)},
        {BackgroundData::RIGHT_FILE, EncodeLossyWebp(Half(whole, WIDTH / 2), QUALITY)},
        {AssetContent::PICTURE_FILE, EncodeLosslessWebp(thumbnail)},
    };
}

void Check(const Packer& packer, const std::string& name, const BackgroundSource& source)
{
    if (name != Strings::ToLowerAscii(name))
        throw PackError("a background's name must be in lower case");
    // At the highest top allowed, the band ends exactly at the picture's lower edge.
    if (source.thumbnailTop < 0 || source.thumbnailTop > HEIGHT - THUMBNAIL_BAND_HEIGHT)
        throw PackError(fmt::format("thumbnailTop goes from 0 to {}", HEIGHT - THUMBNAIL_BAND_HEIGHT));
    // Either key may be left empty, but one that is given must be in a text table.
    for (const std::string& key : {source.locationName, source.description}) {
        if (!key.empty() && !packer.Find(TEXT_KEY, key))
            throw PackError(fmt::format("no text table has the key {}", key));
    }
}

// No event gives an empty bank name, while an event that no bank has is an error.
std::string AmbienceBank(const Packer& packer, const BackgroundSource& source)
{
    if (source.ambientEvent.empty())
        return {};
    const std::optional<BundleId> bank = packer.Find(SOUND_EVENT, source.ambientEvent);
    if (!bank)
        throw PackError(fmt::format("no sound bank has the event {}", source.ambientEvent));
    return bank->name;
}

BackgroundSource ReadRecord(const Packer& packer, const fs::path& recordFile)
{
    auto source = ParseSource<BackgroundSource>(ReadSource(recordFile));
    Check(packer, recordFile.stem(), source);
    // Replaces whatever bank the .json file may give, so that the bank always follows from the
    // event.
    source.ambientSoundBank = AmbienceBank(packer, source);
    return source;
}

void PackBackground(Packer& packer, const fs::path& drawingFile, const BackgroundSource& source)
{
    const std::string name = drawingFile.stem();
    const std::string drawing = ReadSource(drawingFile);
    // The drawing and thumbnailTop are all that Paint is given, and both are in the key. Anything
    // more that Paint came to depend on would have to join them.
    AssetFiles files = packer.Cached(drawingFile, {"background 1", drawing, std::to_string(source.thumbnailTop)},
                                     [&] { return Paint(drawing, source.thumbnailTop); });
    AssetFiles thumbnail;
    // extract moves the picture out of files, so the halves stay for the background and the
    // thumbnail becomes an asset of its own.
    thumbnail.insert(files.extract(AssetContent::PICTURE_FILE));
    files[BackgroundData::RECORD_FILE] = ToJson<BackgroundRecord>(source);

    const BundleId bundle = BundleId::EmbeddedOr(source.shipped, "dlc_background_" + name);
    // An event that is named has a bank by now, or AmbienceBank would have thrown; the test is for
    // backgrounds without one.
    if (const std::optional<BundleId> bank = packer.Find(SOUND_EVENT, source.ambientEvent))
        packer.Declare(AMBIENCE, name, *bank);
    packer.AddAsset(bundle, BackgroundData::TYPE, name, std::move(files));
    packer.AddAsset(bundle, AssetContent::TEXTURE_TYPE, name + BackgroundData::THUMBNAIL_SUFFIX, std::move(thumbnail));
}

void PackBackgrounds(Packer& packer)
{
    for (const fs::path& drawingFile : packer.Sources("backgrounds", ".svg")) {
        const fs::path recordFile = fs::path(drawingFile).replace_extension(".json");
        // The first task reads the record and only then queues the painting, so a record that is
        // refused costs no drawing. The paths are captured by value because a task may run after
        // the loop has moved on.
        packer.Queue(recordFile, [&packer, recordFile, drawingFile] {
            const BackgroundSource source = ReadRecord(packer, recordFile);
            packer.Queue(drawingFile, [&packer, drawingFile, source] { PackBackground(packer, drawingFile, source); });
        });
    }
}

const Step STEP(PackPhase::Places, &PackBackgrounds);

} // namespace

} // namespace Velmora
