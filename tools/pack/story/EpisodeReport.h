#pragma once

#include "story/StoryBuilder.h"
#include "tools/pack/Packer.h"

namespace Velmora {

// Tells an episode's author what is wrong, by file, block and command.
struct EpisodeReport {
    Packer& packer;
    std::filesystem::path file;

    // The place is a block or a command.
    template <class Place>
    void Error(const Place& place, std::string_view message) const
    {
        packer.Error(file, fmt::format("{}: {}", StoryBuilder::Describe(place), message));
    }

    template <class Place>
    void Warning(const Place& place, std::string_view message) const
    {
        packer.Warning(file, fmt::format("{}: {}", StoryBuilder::Describe(place), message));
    }
};

} // namespace Velmora
