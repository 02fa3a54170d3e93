#pragma once

#include "engine/core/Record.h"
#include "tools/pack/sound/Signal.h"

namespace Velmora {

// Values spread evenly over a note's length and joined smoothly. A single value holds throughout.
using SynthCurve = std::vector<float>;

// A Glottal wave is the air of a throat: a pulse for each time the vocal folds open and shut.
enum class SynthWave { Tone, Buzz, Noise, Glottal };
ENUM_NAMES(SynthWave, Tone, Buzz, Noise, Glottal)

enum class SynthFilterType { LowPass, HighPass, BandPass, Formant };
ENUM_NAMES(SynthFilterType, LowPass, HighPass, BandPass, Formant)

struct SynthFilter {
    SynthFilterType type = SynthFilterType::LowPass;
    SynthCurve frequency{1000};
    float q = 0.7f;

    RECORD(type, frequency, q)
};

// One instrument and the notes that it plays. Times are in seconds, pitches in hertz.
struct SynthLayer {
    SynthWave wave = SynthWave::Tone;
    std::vector<Vec3> notes{{0, 1, 1}}; // start, pitch factor, gain
    float length = 1;                   // of each note
    SynthCurve pitch{440};
    std::vector<Vec2> partials{{1, 1}}; // of a Tone: pitch factor, gain
    Vec2 vibrato{0, 0};                 // rate, share of the pitch
    Vec2 tremolo{0, 0};                 // rate, share of the volume
    // Of a Glottal wave: the share of each period that the folds stay open (wider is softer and breathier), the share
    // over which they close (longer takes the upper harmonics away, as in a relaxed voice; 0 shuts them at once, as in
    // a pressed one), and how much of its sound is breath, which rushes loudest while they are open.
    float open = 0.6f;
    float closing = 0;
    float breath = 0;
    // The small irregularities of a person, cycle by cycle: the largest share by which each period's length, and its
    // loudness, strays from the next. They are drawn from the layer's own numbers, so each run gives the same sound.
    float jitter = 0;
    float shimmer = 0;
    SynthCurve volume{1};
    float attack = 0.004f;
    float release = 0.02f;
    float decay = 0; // the time in which it dies away to about a third; 0 sustains
    std::vector<SynthFilter> filters;
    SynthCurve pan{0}; // from -1, left, to 1
    // In a loop, the notes may form a figure that comes back throughout it, at random gaps between these two times,
    // so that the loop has no cycle shorter than itself.
    Vec2 every{0, 0};
    Vec2 vary{0, 0}; // each time the figure comes back: the largest share by which its pitch, and its gain, change

    RECORD(wave, notes, length, pitch, partials, vibrato, tremolo, open, closing, breath, jitter, shimmer, volume,
           attack, release, decay, filters, pan, every, vary)
};

// A sound of the voice, such as "hm?" or "ha ha", voiced by the speech synthesiser in the speaker's voice.
struct SynthSpeech {
    std::string say;
    float start = 0;
    float gain = 1;
    int speed = 150;        // words per minute
    float pitch = 1;        // a factor on the speaker's pitch
    float shift = 0;        // cents by which the pitch and the shape of the voice move together, as in a smaller throat
    std::vector<Vec3> bend; // pitch bends, one after another: the wait before it, cents, its length in seconds

    RECORD(say, start, gain, speed, pitch, shift, bend)
};

// An authored effect, ambience or vocal sound.
struct SynthRecipe {
    float loop = 0;    // the loop's length in seconds; 0 for a sound that ends
    float level = -20; // LUFS: of the whole loop, or of the loudest moment of a sound that ends
    int reverb = 0;    // 0 to 100
    std::vector<SynthLayer> layers;
    std::vector<SynthSpeech> speech;

    RECORD(loop, level, reverb, layers, speech)
};

// Lets several speakers share one recipe: factors on all its pitches, and on all its filters' frequencies, and the
// voice of the speech synthesiser ("en+f3") that says its speech.
struct SynthTimbre {
    float pitch = 1;
    float formant = 1;
    std::string speaker = "en";

    RECORD(pitch, formant, speaker)
};

Signal Synthesize(const SynthRecipe& recipe, const SynthTimbre& timbre);

} // namespace Velmora
