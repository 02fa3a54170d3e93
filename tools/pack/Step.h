#pragma once

#include <string>
#include <vector>

namespace Velmora {

class Packer;

// Phases run one after another, so a step can check its sources against what earlier phases packed.
enum class PackPhase {
    // Sources that refer to nothing else: pictures, texts, characters, sounds.
    Basics,
    // Backgrounds and souvenirs; and what the characters name of the texts and sounds.
    Places,
    Episodes,
    // The catalogue, against the episodes, texts and pictures that it sells.
    Catalogue,
};

// One kind of source. Define one at the end of the step's file:
///
//     const Step STEP(PackPhase::Basics, &PackPictures);
struct Step {
    using Function = void (*)(Packer&);

    Step(PackPhase phase, Function function);

    static std::vector<Function> InPhase(PackPhase phase);
};

} // namespace Velmora
