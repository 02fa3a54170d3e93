/*
 * Turns a packed character bundle into the CharacterData that the stage builds characters from.
 * Decode reads the record, copies the plain fields and calls DecodeModel for each packed model,
 * which joins the puppet, its animator and the stand pictures. A failed puppet or animator throws
 * with the name of its file, so no half-built model is returned.
 */
#include "presentation/stage/CharacterData.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorDefinition.h"
#include "engine/assets/AssetContent.h"
#include "engine/assets/AssetType.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetDefinition.h"
#include "presentation/records/PackedCharacter.h"
#include "presentation/stage/CharacterModel.h"

namespace Velmora {

namespace {

template <class T>
T ValueOf(Result<T> result, std::string_view file)
{
    if (!result)
        throw std::runtime_error(fmt::format("{}: {}", file, result.error()));
    return *std::move(result);
}

// The pivot is the drawing's top left corner, like a model's, so the stand lies where it was drawn.
std::shared_ptr<Sprite> StandSprite(const std::shared_ptr<Texture>& picture, Vec2 corner)
{
    // A picture of 200 by 100 with its corner at (50, 20) gets the pivot (-0.25, 1.2): 50 pixels
    // left of the picture and 20 above it, which is where the drawing's corner lies.
    return Sprite::Create(picture, Vec2(0, 1) + Vec2(-corner.x, corner.y) / picture->size(), 1);
}

std::shared_ptr<const CharacterModel> DecodeModel(const AssetContent& content, const PackedCharacter::Model& packed,
                                                  size_t index)
{
    // The scale below divides by this number.
    if (packed.pixelsPerUnit <= 0)
        throw std::runtime_error("a model's pixelsPerUnit must be above 0");
    const std::string puppetFile = PackedCharacter::PuppetFile(index);
    const std::string animatorFile = PackedCharacter::AnimatorFile(index);
    const auto atlas = content.Picture(PackedCharacter::AtlasFile(index));

    auto model = std::make_shared<CharacterModel>();
    model->puppet = ValueOf(Puppet::Create(content.ReadRecord<PuppetDefinition>(puppetFile), atlas), puppetFile);
    model->controller =
        ValueOf(AnimatorController::Compile(content.ReadRecord<AnimatorDefinition>(animatorFile)), animatorFile);
    model->scale = 1 / packed.pixelsPerUnit;
    // Moves the drawing so that its origin falls on the character's place. At 100 pixels per unit,
    // an origin of (300, 500) gives (-3, 5, 0); y changes sign because it runs down in the drawing
    // and up on the stage.
    model->localPosition = Vec3(-packed.origin.x, packed.origin.y, 0) * model->scale;
    for (const Vec2 corner : packed.standCorners) {
        // The count of stands so far is the number of the next one, which keeps files, corners and
        // list positions in step.
        const std::string file = PackedCharacter::StandFile(index, model->stands.size());
        model->stands.push_back(StandSprite(content.Picture(file), corner));
    }
    return model;
}

Asset Decode(const AssetContent& content)
{
    const auto packed = content.ReadRecord<PackedCharacter>(PackedCharacter::RECORD_FILE);
    auto data = std::make_shared<CharacterData>();
    data->name = content.name();
    data->firstName = LocalizableString(packed.firstName);
    data->relationLevel = packed.relationLevel;
    data->isPlayer = packed.isPlayer;
    data->standardName = packed.standardName;
    data->voiceName = packed.voiceName;
    if (content.Has(PackedCharacter::PROFILE_FILE))
        data->profileSprite = Sprite::Create(content.Picture(PackedCharacter::PROFILE_FILE));
    // Without models the pointer stays null, and Character::Load then warns and builds nothing.
    if (!packed.models.empty())
        data->model = DecodeModel(content, packed.models.front(), 0);
    // Counts from 1 because the index also picks the model's files; the entry for index 1 lands at
    // additionalModels[0].
    for (size_t index = 1; index < packed.models.size(); ++index)
        data->additionalModels.push_back(DecodeModel(content, packed.models[index], index));
    return data;
}

// Nothing here calls Decode directly; it is handed over with the type name when this constant is
// constructed.
const AssetType REGISTRATION(CharacterData::TYPE, &Decode);

} // namespace

} // namespace Velmora
