#include "tools/pack/sound/RecipeCheck.h"

#include "engine/core/Strings.h"
#include "tools/pack/Packer.h"

#include <fmt/core.h>
#include <limits>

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
    std::error_code noFolder;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), noFolder)) {
        if (entry.path().stem() == file.stem() && entry.path().extension() != file.extension())
            found.push_back(entry.path().filename().string());
    }
    std::ranges::sort(found);
    return found;
}

// Refuses a throat that the synthesiser cannot make, naming the field, and what only a throat reads set on another
// wave.
void CheckThroat(const SynthLayer& layer, size_t index)
{
    struct Bound {
        std::string_view field;
        float value, least, most;
        std::string_view meaning;
    };
    const float unbounded = std::numeric_limits<float>::max();
    const std::array bounds = {
        Bound{"open", layer.open, SynthLayer::MIN_OPEN, SynthLayer::MAX_OPEN,
              "the share of each period that the folds stay open"},
        Bound{"closing", layer.closing, 0, unbounded, "the share of a period over which the folds close"},
        Bound{"breath", layer.breath, 0, 1, "how much of the sound is breath"},
        Bound{"jitter", layer.jitter, 0, SynthLayer::MAX_IRREGULARITY,
              "the share by which each period's length strays (about 0.01 for a steady voice)"},
        Bound{"shimmer", layer.shimmer, 0, SynthLayer::MAX_IRREGULARITY,
              "the share by which each period's loudness strays (about 0.05 for a steady voice)"},
    };
    for (const Bound& bound : bounds) {
        if (bound.value >= bound.least && bound.value <= bound.most)
            continue;
        const std::string range = bound.most == unbounded ? fmt::format("is {} or more", bound.least)
                                                          : fmt::format("goes from {} to {}", bound.least, bound.most);
        throw PackError(
            fmt::format("layers[{}].{} is {}, but it {}: {}", index, bound.field, bound.value, range, bound.meaning));
    }
    const SynthLayer plain;
    if (layer.wave != SynthWave::Tone && layer.partials != plain.partials)
        throw PackError(fmt::format("layers[{}] sets partials, which only a Tone wave has, but its wave is {}", index,
                                    ToString(layer.wave)));
    if (layer.wave != SynthWave::Glottal
        && (layer.open != plain.open || layer.closing != plain.closing || layer.breath != plain.breath))
        throw PackError(fmt::format("layers[{}] sets open, closing or breath, which shape only the folds of a Glottal "
                                    "wave, but its wave is {}",
                                    index, ToString(layer.wave)));
}

} // namespace

std::string ReadSoundSource(const fs::path& file)
{
    if (fs::exists(file))
        return ReadSource(file);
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
        CheckThroat(recipe.layers[index], index);
        for (const float pan : recipe.layers[index].pan) {
            if (pan < -1 || pan > 1)
                throw PackError(fmt::format("layers[{}].pan has {}, but a pan goes from -1, all left, to 1, all right",
                                            index, pan));
        }
    }
    const fs::path parent = file.parent_path();
    const std::string folder =
        (parent.parent_path().filename() == "voices" ? parent.parent_path() : parent).filename().string();
    for (const LevelRange& range : LEVEL_RANGES) {
        if (folder == range.folder && (recipe.level < range.quietest || recipe.level > range.loudest))
            packer.Warning(file, fmt::format("its level is {} LUFS, but {} lies between {} and {} LUFS, against "
                                             "music at -16",
                                             recipe.level, range.noun, range.quietest, range.loudest));
    }
}

void CheckScoreLength(Packer& packer, const fs::path& file, double seconds)
{
    if (seconds < MIN_SCORE_SECONDS)
        packer.Warning(file, fmt::format("it plays {:.1f} s before it starts again, but a score lasts two minutes or "
                                         "more, with a part that comes back changed, so that it does not wear in an "
                                         "episode",
                                         seconds));
}

} // namespace Velmora
