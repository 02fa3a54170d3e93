// Characters: characters/<Name>.json, with its drawings beside it and the rigs that they use in characters/rigs/.

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorDefinition.h"
#include "engine/core/IndexOf.h"
#include "engine/core/Strings.h"
#include "engine/gfx/Texture.h"
#include "engine/puppet/Puppet.h"
#include "presentation/records/ExpressionType.h"
#include "presentation/records/PackedCharacter.h"
#include "presentation/records/ReactionType.h"
#include "presentation/stage/CharacterData.h"
#include "tools/pack/Packer.h"
#include "tools/pack/Portrait.h"
#include "tools/pack/PuppetCutter.h"
#include "tools/pack/Rig.h"
#include "tools/pack/Step.h"
#include "tools/pack/Webp.h"

namespace Velmora {

namespace {

constexpr const char* FOLDER = "characters";
// AddBundleFiles in PackerOutput.cpp creates a bundle of this same name even when no character
// goes there, so the two spellings must stay equal.
constexpr const char* DOWNLOADED_BUNDLE = "dlc_characters";
// Stands for all the code that MakeFiles reaches, the cutter and the portrait's painter included.
// A change to any of it needs a new string here, or unchanged sources keep getting the files that
// the old code made.
constexpr const char* RECIPE = "character 3";

// The authored form of a character. PackedCharacter starts from its CharacterFacts part alone, so
// the fields added here steer the packing without reaching the packed record by themselves.
struct CharacterSource : CharacterFacts {
    struct Model : ModelPlacement {
        std::string drawing;
        std::string rig;                 // rigs/<rig>.rig.json and rigs/<rig>.animator.json
        std::vector<std::string> stands; // layers of the drawing: the commode, then the post

        DERIVED_RECORD(ModelPlacement, drawing, rig, stands)
    };

    // Chooses between the embedded bundle and the downloaded one.
    bool isShipped = true;
    bool isMascot = false; // also among the application's resources, for the screens to show
    std::vector<Model> models;
    std::vector<AnimationClip> clips; // its own manner: each replaces the rig's clip of that name
    Portrait portrait;                // of the first model

    DERIVED_RECORD(CharacterFacts, isShipped, isMascot, models, clips, portrait)
};

// The raw texts of one model, kept unparsed because they are part of the cache key: when the cache
// has the result, neither the drawing nor the rig is parsed.
struct ModelTexts {
    std::string drawing;
    std::string rig;
    std::string animator;
};

// The drawing is named with its extension, relative to the character's own folder, while the rig
// is a bare name that leads to two files.
ModelTexts ReadModelTexts(const std::filesystem::path& folder, const CharacterSource::Model& model)
{
    return {ReadSource(folder / model.drawing), ReadSource(folder / "rigs" / (model.rig + ".rig.json")),
            ReadSource(folder / "rigs" / (model.rig + ".animator.json"))};
}

// The story may ask any character for any expression, stance or reaction.
void CheckAnimator(const AnimatorDefinition& definition, const Puppet& puppet)
{
    // Compiling here brings a faulty animator to light during packing. The controller serves only
    // the checks below; what gets packed is the definition.
    const auto controller = AnimatorController::Compile(definition);
    if (!controller)
        throw PackError(controller.error());

    std::vector<std::string> needed{"Stance1", "Stance2", "Stance3", "Abort", "Reaction"};
    for (const ExpressionType expression : EnumValues<ExpressionType>())
        needed.push_back(ToString(expression));
    for (const ReactionType reaction : EnumValues<ReactionType>())
        needed.push_back(ToString(reaction));
    // The index is dropped, since the call matters only for its failure when the name is missing.
    for (const std::string& name : needed)
        IndexOf((*controller)->parameters, name, "animator parameter");
    // The opposite direction: whatever the animator drives must exist in the rig that was cut from
    // this drawing.
    for (const AnimatorController::Channel& channel : (*controller)->channels)
        IndexOf(puppet.parameters(), channel.name, "parameter of the rig");
}

// Lays the character's own clips over those of the shared rig. A clip takes the slot of its
// namesake, so the order of clips stays; a name that the rig's animator lacks is refused, not
// appended. Of two source clips with one name, the later stays.
AnimatorDefinition AnimatorOf(const CharacterSource& source, const ModelTexts& texts)
{
    auto animator = ParseSource<AnimatorDefinition>(texts.animator);
    for (const AnimationClip& clip : source.clips)
        animator.clips[IndexOf(animator.clips, clip.name, "clip to replace")] = clip;
    return animator;
}

// A fault of a file that the character names is told as that file's, by the entry that names it.
template <class Read>
auto OrBlame(std::string_view entry, Read read)
{
    // Only PackError gets the prefix. Other exceptions pass through unchanged to Packer::Attempt,
    // which reports them against the character's file.
    try {
        return read();
    } catch (const PackError& fault) {
        throw PackError(fmt::format("{}: {}", entry, fault.what()));
    }
}

// Cuts one model and adds its files to the set that all models of the character share; the index
// in the file names keeps them apart. The puppet is built and checked before anything is added,
// and a throw leaves the whole character out of the cache.
PackedCharacter::Model PackModel(const CharacterSource& source, const ModelTexts& texts, size_t index,
                                 AssetFiles& files)
{
    const std::string& drawing = source.models[index].drawing;
    // The cutter outlives the cutting of the rig because the anchor and the stands are taken from
    // the same parsed drawing further down.
    const PuppetCutter cutter =
        OrBlame(fmt::format("models[{}].drawing, {}", index, drawing), [&] { return PuppetCutter(texts.drawing); });
    const Rig rig = OrBlame(fmt::format("models[{}].rig, rigs/{}.rig.json", index, source.models[index].rig),
                            [&] { return ParseSource<Rig>(texts.rig); });
    const CutPuppet cut = cutter.Cut(rig);
    // This puppet is not packed. It proves that the definition loads, gives the animator check its
    // parameters and sits for the portrait.
    const auto puppet = Puppet::Create(cut.definition, Texture::Create(cut.atlas));
    if (!puppet)
        throw PackError(puppet.error());
    const AnimatorDefinition animator = AnimatorOf(source, texts);
    CheckAnimator(animator, **puppet);

    files[PackedCharacter::AtlasFile(index)] = EncodeLosslessWebp(cut.atlas);
    files[PackedCharacter::PuppetFile(index)] = ToJson(cut.definition);
    files[PackedCharacter::AnimatorFile(index)] = ToJson(animator);
    // The profile picture belongs to the character as a whole, so only the first drawing is asked
    // for its "face" anchor, and a character without models gets no picture.
    if (index == 0) {
        const Pixels portrait = source.portrait.Paint(**puppet, cut.atlas, cutter.Anchor("face"));
        files[PackedCharacter::PROFILE_FILE] = EncodeLosslessWebp(portrait);
    }

    // Copies just the placement; the names of the drawing and the rig have done their work by now.
    PackedCharacter::Model packed{source.models[index], {}};
    for (const std::string& layer : source.models[index].stands) {
        const Cutout stand = cutter.CutTrimmedLayer(layer);
        // The number of corners so far is the number of this stand, so the file must be named
        // before its corner is added. For model 0 the first layer gets StandFile(0, 0) and the
        // second StandFile(0, 1), matching their places in standCorners.
        files[PackedCharacter::StandFile(index, packed.standCorners.size())] = EncodeLosslessWebp(stand.pixels);
        packed.standCorners.emplace_back(stand.corner);
    }
    return packed;
}

// The work behind the cache. The record is written last, since it holds the stand corners that
// PackModel returns; without models it is the only file.
AssetFiles MakeFiles(const CharacterSource& source, const std::vector<ModelTexts>& models)
{
    AssetFiles files;
    PackedCharacter packed{source, {}};
    for (size_t index = 0; index < models.size(); ++index)
        packed.models.push_back(PackModel(source, models[index], index, files));
    files[PackedCharacter::RECORD_FILE] = ToJson(packed);
    return files;
}

void PackCharacter(Packer& packer, const std::filesystem::path& file)
{
    const std::string text = ReadSource(file);
    const auto source = ParseSource<CharacterSource>(text);
    if (source.models.empty() && !source.isPlayer)
        throw PackError("only the player has no model");

    // Filled in the order of source.models, because PackModel uses one index for both lists.
    std::vector<ModelTexts> models;
    for (const CharacterSource::Model& model : source.models)
        models.push_back(ReadModelTexts(file.parent_path(), model));
    // These are views into text and models, so both must stay unchanged until Cached returns.
    // Growing models after this point could move the strings and leave the views dangling.
    std::vector<std::string_view> inputs{RECIPE, text};
    for (const ModelTexts& model : models)
        inputs.insert(inputs.end(), {model.drawing, model.rig, model.animator});
    // The whole text of the character is an input, so editing even a field that MakeFiles ignores
    // makes the files anew.
    const AssetFiles files = packer.Cached(file, inputs, [&] { return MakeFiles(source, models); });

    const std::string name = file.stem().string();
    // A mascot goes into two bundles. Each AddAsset overwrites the declared home, so the resources
    // come first and Find then answers with the bundle of the second call.
    if (source.isMascot)
        packer.AddAsset(BundleId::Resources(), CharacterData::TYPE, name, files);
    packer.AddAsset(BundleId::EmbeddedOr(source.isShipped, DOWNLOADED_BUNDLE), CharacterData::TYPE, name, files);
    if (source.isPlayer)
        packer.Declare(PLAYER_CHARACTER, name, BundleId::Embedded());
    // One model with a stand is enough for the character to count as seated.
    if (std::ranges::any_of(source.models, [](const CharacterSource::Model& model) { return !model.stands.empty(); }))
        packer.Declare(SEATED_CHARACTER, name, BundleId::Embedded());
}

// What a character names of the texts and the sounds, once those have been packed.
void CheckCharacter(Packer& packer, const std::filesystem::path& file)
{
    // Parsed again, since nothing of the packing pass is kept but what it declared.
    const auto source = ParseSource<CharacterSource>(ReadSource(file));
    // The tables of side_episodes/ come with the catalogue, and the game does not name characters from them.
    const bool isNamed = packer.Find(TEXT_KEY, source.firstName) && !packer.Find(CATALOGUE_TEXT_KEY, source.firstName);
    if (!source.firstName.empty() && !isNamed)
        packer.Error(file, fmt::format("its firstName \"{}\" is a key of no table of text/ or text/downloaded/, so the "
                                       "game would show the key itself: add a row such as {}|{}|…|…|…",
                                       source.firstName, source.firstName, file.stem().string()));
    // The player is never seen, so never reacts.
    if (source.isPlayer || source.voiceName.empty() || packer.Find(VOICE, source.voiceName))
        return;
    const std::vector<std::string> voices = packer.Names(VOICE);
    packer.Error(file, fmt::format("its voiceName \"{}\" is no voice of sound/banks/, whose voices are {}, so the "
                                   "character's reactions would be silent",
                                   source.voiceName, voices.empty() ? "none" : Strings::Join(voices, ", ")));
}

void PackCharacters(Packer& packer)
{
    // The task runs after this loop has moved on, so it holds its own copy of the path.
    // CheckCharacters can capture by reference, because Attempt runs at once.
    for (const auto& file : packer.Sources(FOLDER, ".json"))
        packer.Queue(file, [&packer, file] { PackCharacter(packer, file); });
}

void CheckCharacters(Packer& packer)
{
    for (const auto& file : packer.Sources(FOLDER, ".json"))
        packer.Attempt(file, [&packer, &file] { CheckCharacter(packer, file); });
}

// The two passes sit in different phases because Pack finishes every queued task of Basics before
// Places begins. An error in Basics ends the run before the check.
const Step STEP(PackPhase::Basics, &PackCharacters);
const Step CHECK(PackPhase::Places, &CheckCharacters);

} // namespace

} // namespace Velmora
