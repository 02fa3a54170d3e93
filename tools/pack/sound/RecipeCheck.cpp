/*
 * Checks the sources of sounds before they are made. ReadSoundSource loads the text or throws an
 * error that explains what is there instead. The two checks work on values already read: a pan out
 * of range throws, while an unusual level or a short score is only reported to the packer as a
 * warning.
 */
#include "tools/pack/sound/RecipeCheck.h"

#include "engine/core/Strings.h"
#include "tools/pack/Packer.h"

#include <fmt/core.h>

namespace Velmora {

namespace fs = std::filesystem;

namespace {

constexpr double MIN_SCORE_SECONDS = 120;

// Where each kind of sound sits against the music, which is made at -16 LUFS; by the folder of its recipes, which for
// a voice is the folder of all voices' folders.
struct LevelRange {
    std::string_view folder;
    std::string_view noun;
    float quietest;
    float loudest;
};

constexpr std::array LEVEL_RANGES = {
    LevelRange{"effects", "an effect", -21, -16},
    LevelRange{"ambiences", "an ambience", -30, -27},
    LevelRange{"voices", "a voice", -19, -17},
};

// The sound files that stand where the recipe was looked for, under its name.
std::vector<std::string> RecordingsBeside(const fs::path& file)
{
    std::vector<std::string> found;
    // With an error code, a missing folder gives an empty listing instead of an exception, and the
    // caller goes on to its plain message.
    std::error_code noFolder;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), noFolder)) {
        // For rain.json this finds rain.wav and rain.ogg, but not rain2.wav.
        if (entry.path().stem() == file.stem() && entry.path().extension() != file.extension())
            found.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting keeps the message the same from run to run.
    std::ranges::sort(found);
    return found;
}

} // namespace

std::string ReadSoundSource(const fs::path& file)
{
    if (fs::exists(file))
        return ReadSource(file);
    // Names the file with its folder, as in effects/door.json, since the same name may stand in
    // several folders.
    const std::string wanted = (file.parent_path().filename() / file.filename()).string();
    if (const std::vector<std::string> others = RecordingsBeside(file); !others.empty())
        throw PackError(fmt::format("there is no {}, only {}: the packer makes every sound from a source that it can "
                                    "read, a score (.abc) for music and a recipe (.json) for the synthesiser, and "
                                    "takes no recordings",
                                    wanted, Strings::Join(others, ", ")));
    throw PackError(fmt::format("there is no {} in {}", wanted, file.parent_path().string()));
}

void CheckRecipe(Packer& packer, const fs::path& file, const SynthRecipe& recipe)
{
    for (size_t index = 0; index < recipe.layers.size(); ++index) {
        for (const float pan : recipe.layers[index].pan) {
            // Both ends are allowed, and the first value outside them stops the check, so the
            // level is not looked at then. Layers are counted from 0 in the message.
            if (pan < -1 || pan > 1)
                throw PackError(fmt::format("layers[{}].pan has {}, but a pan goes from -1, all left, to 1, all right",
                                            index, pan));
        }
    }
    const fs::path parent = file.parent_path();
    // Voices lie one folder deeper than the rest: voices/guide/hello.json gives "voices" through
    // the parent's parent, while effects/door.json gives "effects" directly.
    const std::string folder =
        (parent.parent_path().filename() == "voices" ? parent.parent_path() : parent).filename().string();
    for (const LevelRange& range : LEVEL_RANGES) {
        // The bounds themselves pass: an effect at -21 is accepted and one at -22 is warned of. A
        // folder without a range in the table matches nothing, so its recipes have no level check.
        if (folder == range.folder && (recipe.level < range.quietest || recipe.level > range.loudest))
            packer.Warning(file, fmt::format("its level is {} LUFS, but {} lies between {} and {} LUFS, against "
                                             "music at -16",
                                             recipe.level, range.noun, range.quietest, range.loudest));
    }
}

void CheckScoreLength(Packer& packer, const fs::path& file, double seconds)
{
    // A score of exactly 120 seconds passes.
    if (seconds < MIN_SCORE_SECONDS)
        packer.Warning(file, fmt::format("it plays {:.1f} s before it starts again, but a score lasts two minutes or "
                                         "more, with a part that comes back changed, so that it does not wear in an "
                                         "episode",
                                         seconds));
}

} // namespace Velmora
