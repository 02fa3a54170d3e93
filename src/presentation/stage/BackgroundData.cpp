/*
 * Turns a bundle's background record and its two pictures into a BackgroundData asset, and
 * registers that decoder for the asset type.
 */
#include "presentation/stage/BackgroundData.h"

#include "engine/assets/AssetContent.h"
#include "engine/assets/AssetType.h"
#include "engine/gfx/Sprite.h"

namespace Velmora {

namespace {

// Pivots on the inner edges, at half height, make the two halves join at one point.
// Background::Show relies on this when it takes the outer edges from the sprites' bounds.
constexpr Vec2 RIGHT_EDGE{1, 0.5f};
constexpr Vec2 LEFT_EDGE{0, 0.5f};

Asset Decode(const AssetContent& content)
{
    const auto record = content.ReadRecord<BackgroundRecord>(BackgroundData::RECORD_FILE);
    return std::make_shared<BackgroundData>(BackgroundData{
        .name = content.name(),
        .locationName = {record.locationName},
        .description = {record.description},
        .leftSprite = Sprite::Create(content.Picture(BackgroundData::LEFT_FILE), RIGHT_EDGE),
        .rightSprite = Sprite::Create(content.Picture(BackgroundData::RIGHT_FILE), LEFT_EDGE),
        .particles = record.particles,
        .particlesPos = record.particlesPos,
        .particleRot = record.particleRot,
        .ambientSoundBank = record.ambientSoundBank,
        .ambientEvent = record.ambientEvent,
    });
}

// Its constructor runs during static initialization, which is why Decode is not called by name
// here.
const AssetType REGISTRATION(BackgroundData::TYPE, &Decode);

} // namespace

} // namespace Velmora
