#pragma once

#include "engine/device/Files.h"

#include <map>
#include <span>

namespace Velmora::Bench {

using Figures = std::map<std::string, double>;

struct Setup {
    Path content;
    Path scratch; // an empty folder
    bool isQuick = false;

    int frameCount() const { return isQuick ? 20 : 300; }
};

// One run of the game, which needs a process to itself. It prints its figures as a line of JSON.
struct Trial {
    std::string name;
    void (*run)(const Setup&);
    const char* figureOfLineTime = nullptr; // set if what counts is how soon after the process's start the line comes
};

std::span<const Trial> Trials();

// The services, apart from the game (SlowClients.cpp).
void MeasureSlowClients(const Setup& setup);

} // namespace Velmora::Bench
