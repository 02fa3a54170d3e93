/*
 * Turns the content of a bundle into souvenirs, either a single one or the downloadable list. Both
 * decoders go through MakeSouvenir, which joins a record with its thumbnail.
 */
#include "player/Souvenir.h"

#include "engine/assets/AssetContent.h"
#include "engine/assets/AssetType.h"
#include "engine/gfx/Sprite.h"

namespace Velmora {

namespace {

// The thumbnail is found by the souvenir's name: "lake" needs a picture "lake.webp" in the same
// content.
std::shared_ptr<Souvenir> MakeSouvenir(const SouvenirRecord& record, const AssetContent& content)
{
    return std::make_shared<Souvenir>(Souvenir{record, Sprite::Create(content.Picture(record.thumbnailFile()))});
}

Asset DecodeSouvenir(const AssetContent& content)
{
    return MakeSouvenir(content.ReadRecord<SouvenirRecord>(Souvenir::RECORD_FILE), content);
}

Asset DecodeList(const AssetContent& content)
{
    auto list = std::make_shared<DLCSouvenirList>();
    for (const SouvenirRecord& record : content.ReadRecord<std::vector<SouvenirRecord>>(DLCSouvenirList::RECORD_FILE))
        list->souvenirs.push_back(MakeSouvenir(record, content));
    return list;
}

const AssetType SOUVENIR(Souvenir::TYPE, &DecodeSouvenir);
const AssetType LIST(DLCSouvenirList::TYPE, &DecodeList);

} // namespace

} // namespace Velmora
