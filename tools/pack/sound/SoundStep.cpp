// Sound banks: each sound/banks/<Name>.json lists its sounds, and their events follow from their names.

#include "engine/audio/SoundBank.h"
#include "engine/core/Strings.h"
#include "tools/pack/Packer.h"
#include "tools/pack/Step.h"
#include "tools/pack/sound/RecipeCheck.h"
#include "tools/pack/sound/Score.h"
#include "tools/pack/sound/Synth.h"
#include "tools/pack/sound/VoiceSource.h"

#include <atomic>
#include <fmt/core.h>

namespace Velmora {

namespace fs = std::filesystem;

namespace {

// Keys of the two entries that make up a made clip: MakeClip stores under them and the task in
// AddClip reads them back with at(), which throws if either is absent.
constexpr const char* CLIP_FILE = "clip.ogg";
constexpr const char* LOUDNESS_FILE = "loudness.json";
constexpr float MUSIC_FADE = 1;
constexpr float AMBIENCE_FADE = 1.5f;
constexpr float EFFECT_FADE_OUT = 0.2f;
// The reactions whose voice the game posts, as Play_VO_<voice>_<Reaction>; the others are silent.
constexpr std::array VOICED_REACTIONS = {"Happy", "Unhappy", "Surprised", "Laugh", "Sad", "Exasperated"};

// One bank's JSON. The first four lists hold names from which clips and events are derived;
// `events` holds further events written out in full, which go through the same checks.
struct BankSource {
    bool shipped = true;
    std::vector<std::string> music;
    std::vector<std::string> ambiences;
    std::vector<std::string> effects;
    std::vector<VoiceSource> voices;
    std::vector<SoundEvent> events;
    std::vector<SoundState> states;

    RECORD(shipped, music, ambiences, effects, voices, events, states)
};

// Its clips are made side by side; whichever is finished last writes the bank.
class BankJob : public std::enable_shared_from_this<BankJob> {
public:
    // A job must be owned by a shared_ptr before Plan is called, since AddClip calls
    // shared_from_this().
    BankJob(Packer& packer, const fs::path& file)
        : m_Packer(packer), m_File(file), m_Folder(packer.source() / "sound"), m_Name(file.stem())
    {
    }

    // Clips are queued while the plan is still being made, so they may finish before it does. If a
    // PackError leaves this method, the last FinishOne is not reached, the count cannot fall to
    // zero and the bank is not written.
    void Plan(const BankSource& source)
    {
        m_IsShipped = source.shipped;
        m_Bank.states = source.states;
        for (const std::string& name : source.music)
            AddSwitched("M_" + name, m_Folder / "music" / (name + ".abc"), SoundBus::Music, MUSIC_FADE);
        for (const std::string& name : source.ambiences)
            AddSwitched("Amb_" + name, m_Folder / "ambiences" / (name + ".json"), SoundBus::Ambience, AMBIENCE_FADE);
        for (const std::string& name : source.effects)
            AddEffect(name);
        for (const VoiceSource& voice : source.voices)
            AddVoice(voice);
        // These come last because AddEvent looks their clips up among those the lists above have
        // added.
        for (const SoundEvent& event : source.events)
            AddEvent(event);
        // Gives up the plan's own share of the count. With two clips the count goes from 1 to 3;
        // if both finish early it stands at 1, and this call brings it to 0 and writes the bank.
        FinishOne();
    }

private:
    void AddSwitched(const std::string& clip, const fs::path& file, SoundBus bus, float fade)
    {
        // The clip goes first: AddEvent refuses a Play_ event whose clip the bank does not hold
        // yet.
        AddClip(clip, file, {});
        AddEvent({"Play_" + clip, SoundAction::Switch, bus, clip, fade});
        AddEvent({"Stop_" + clip, SoundAction::Stop, bus, clip, fade});
    }

    void AddEffect(const std::string& clip)
    {
        const fs::path file = m_Folder / "effects" / (clip + ".json");
        const auto recipe = FromJson<SynthRecipe>(ReadSoundSource(file)); // its faults are reported when it is made
        // A recipe with a loop of 4 gives a Loop event and a Stop_ event to end it; one with a
        // loop of 0 gives a single Play event. A recipe that cannot be parsed counts as not
        // looping here.
        const bool loops = recipe && recipe->loop > 0;
        AddClip(clip, file, {});
        AddEvent({"Play_" + clip, loops ? SoundAction::Loop : SoundAction::Play, SoundBus::Effects, clip});
        if (loops)
            AddEvent({"Stop_" + clip, SoundAction::Stop, SoundBus::Effects, clip, EFFECT_FADE_OUT});
    }

    // `hums` picks the folder of recipes, while `name` goes into the clips and events, so several
    // voices can share one folder. A voice Bird that hums "low" turns sound/voices/low/Happy.json
    // into the clip VO_Bird_Happy and the event Play_VO_Bird_Happy. The voice is also the timbre
    // its clips are made with.
    void AddVoice(const VoiceSource& voice)
    {
        const std::string folder = "sound/voices/" + voice.hums;
        if (!fs::is_directory(m_Packer.source() / folder))
            throw PackError(fmt::format("the voice {} has its recipes in {}, but there is no such folder: the folders "
                                        "of sound/voices/ are {}",
                                        voice.name, folder, Strings::Join(VoiceFolders(), ", ")));
        const std::vector<fs::path> files = m_Packer.Sources(folder, ".json");
        if (files.empty())
            throw PackError(fmt::format("the voice {} has no recipes in {}", voice.name, folder));
        m_Packer.Declare(VOICE, voice.name, {m_Name, m_IsShipped});
        for (const fs::path& file : files) {
            // A misnamed recipe is reported against its own file and skipped, and the others are
            // still planned; the faults thrown above end the whole bank's plan.
            if (std::ranges::find(VOICED_REACTIONS, file.stem().string()) == VOICED_REACTIONS.end()) {
                m_Packer.Error(file,
                               fmt::format("the game plays a voice for the reactions {}, so no one would hear "
                                           "{}: name the recipe after one of them",
                                           Strings::Join({VOICED_REACTIONS.begin(), VOICED_REACTIONS.end()}, ", "),
                                           file.stem().string()));
                continue;
            }
            const std::string clip = fmt::format("VO_{}_{}", voice.name, file.stem().string());
            AddClip(clip, file, voice);
            AddEvent({"Play_" + clip, SoundAction::Play, SoundBus::Voices, clip});
        }
        // The reverse of the check above: reactions without a recipe, which bring a warning and
        // leave the bank whole.
        for (const std::string_view reaction : VOICED_REACTIONS) {
            if (!fs::exists(m_Packer.source() / folder / fmt::format("{}.json", reaction)))
                m_Packer.Warning(m_File, fmt::format("the voice {} has no {}/{}.json, so the {} reaction of its "
                                                     "characters is silent",
                                                     voice.name, folder, reaction, reaction));
        }
    }

    std::vector<std::string> VoiceFolders() const
    {
        std::vector<std::string> folders;
        std::error_code noFolder;
        // With the error code, a missing voices folder gives an empty list instead of an
        // exception, so the caller's own message still gets out.
        for (const fs::directory_entry& entry : fs::directory_iterator(m_Folder / "voices", noFolder)) {
            if (entry.is_directory())
                folders.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified; sorting keeps the message the same from run to run.
        std::ranges::sort(folders);
        return folders;
    }

    // Event names are unique across all banks, not just within this one, because the lookup goes
    // through the packer. Either fault ends the plan of this bank.
    void AddEvent(SoundEvent event)
    {
        if (const auto other = m_Packer.Find(SOUND_EVENT, event.name))
            throw PackError(fmt::format("the event {} is already in the bank {}", event.name, other->name));
        // A Stop event may name a clip that this bank lacks.
        if (event.action != SoundAction::Stop && !m_Bank.clips.contains(event.clip))
            throw PackError(fmt::format("the event {} plays a clip that is not in this bank", event.name));
        // Declared before the push, which moves the event and its name away.
        m_Packer.Declare(SOUND_EVENT, event.name, {m_Name, m_IsShipped});
        m_Bank.events.push_back(std::move(event));
    }

    void AddClip(const std::string& name, const fs::path& file, SynthTimbre timbre)
    {
        // Counted before it is queued, so that the task cannot finish uncounted.
        ++m_Unfinished;
        // The map slots are made here, while planning, and each task writes through pointers to
        // its own, so no task inserts into a map that others use. This needs addresses that
        // survive later insertions, as std::map gives. `self` keeps the job alive after PackSounds
        // has let go of it.
        m_Packer.Queue(file, [self = shared_from_this(), clip = &m_Bank.clips[name], loudness = &m_Loudness[name],
                              isNew = &m_IsNew[name], file, timbre] {
            // If this throws, FinishOne is not called and the bank stays unwritten, rather than
            // written with an empty clip.
            AssetFiles made = self->MakeClip(file, timbre, *isNew);
            *clip = std::move(made.at(CLIP_FILE));
            *loudness = ParseSource<Loudness>(made.at(LOUDNESS_FILE));
            self->FinishOne();
        });
    }

    // The checks stand outside the cached part, so they run on every pack, even for a clip that is
    // not made again.
    AssetFiles MakeClip(const fs::path& file, const SynthTimbre& timbre, bool& isNew) const
    {
        const std::string text = ReadSoundSource(file);
        if (file.extension() == ".abc")
            CheckScoreLength(m_Packer, file, ScoreSeconds(text));
        else
            CheckRecipe(m_Packer, file, ParseSource<SynthRecipe>(text));
        // The timbre belongs here beside the text: two voices that share a folder have the same
        // recipe text but need different clips. A change to the synthesis code alone alters none
        // of these strings.
        return m_Packer.Cached(file, {"sound 2", text, ToJson(timbre)}, [&] {
            // Reached only when the clip is really made; otherwise the flag keeps the false it got
            // when AddClip created it.
            isNew = true;
            Signal signal =
                file.extension() == ".abc" ? PerformScore(text) : Synthesize(ParseSource<SynthRecipe>(text), timbre);
            EncodedClip clip = signal.Encode();
            return AssetFiles{{CLIP_FILE, std::move(clip.ogg)}, {LOUDNESS_FILE, ToJson(clip.loudness)}};
        });
    }

    // What the game will hear, so that the author can place each sound against the music. Only for the sounds made
    // anew, so that the report of a pack holds what that pack changed.
    void ReportLoudness() const
    {
        // The map is sorted by clip name, so the notes come in the same order whichever clip was
        // finished first.
        for (const auto& [clip, loudness] : m_Loudness) {
            if (!m_IsNew.at(clip))
                continue;
            const std::string whole =
                loudness.isLoop ? fmt::format("{:.1f} LUFS over its loop, ", loudness.integrated) : "";
            m_Packer.Note(m_File, fmt::format("{} {}{:.1f} LUFS at its loudest, true peak {:.1f} dBTP, {:.1f} s", clip,
                                              whole, loudness.loudest, loudness.truePeak, loudness.seconds));
        }
    }

    // Called once by the plan and once by each finished clip, possibly from several threads.
    void FinishOne()
    {
        // The decrement and its result are one atomic step, so exactly one caller sees 0. By then
        // every clip has filled its slots, and the maps and the bank can be read without a lock.
        if (--m_Unfinished > 0)
            return;
        ReportLoudness();
        const std::string fileName = m_Name + SoundBank::EXTENSION;
        if (m_IsShipped)
            m_Packer.AddFile("shipped/" + SoundBank::RelativeFolder() + fileName, m_Bank.ToBytes());
        else
            m_Packer.AddText(BundleId::Downloaded("dlc_sounds"), fileName + ".bytes", m_Bank.ToBytes());
    }

    Packer& m_Packer;
    fs::path m_File;
    fs::path m_Folder;
    std::string m_Name;
    bool m_IsShipped = true;
    SoundBank m_Bank;
    std::map<std::string, Loudness> m_Loudness; // by clip
    std::map<std::string, bool> m_IsNew;        // by clip: made by this run, not taken from the cache
    std::atomic<int> m_Unfinished = 1;          // the plan, and each clip
};

// Banks are planned one after another, so that a repeated event is always found, and blamed on the same bank.
void PackSounds(Packer& packer)
{
    for (const fs::path& file : packer.Sources("sound/banks", ".json")) {
        // A fault is caught per bank: it is reported against that bank's file and the next ones
        // are still planned.
        try {
            const auto source = ParseSource<BankSource>(ReadSource(file));
            if (!source.shipped && !file.filename().string().starts_with("SB_"))
                throw PackError("the game extracts a downloaded bank only if its name begins with SB_");
            // The pointer made here is dropped at the end of the statement; from then on the
            // queued clips own the job. A bank without clips is written before Plan returns.
            std::make_shared<BankJob>(packer, file)->Plan(source);
        } catch (const PackError& fault) {
            packer.Error(file, fault.what());
        }
    }
}

const Step STEP(PackPhase::Basics, &PackSounds);

} // namespace

} // namespace Velmora
