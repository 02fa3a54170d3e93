/*
 * Keeps the step functions of each phase in the order in which Step's constructor registered them.
 */
#include "tools/pack/Step.h"

#include <map>

namespace Velmora {

namespace {

auto& Steps()
{
    // Built on first use, so it is ready for a Step constructed during static initialisation in
    // any source file.
    static std::map<PackPhase, std::vector<Step::Function>> steps;
    return steps;
}

} // namespace

Step::Step(PackPhase phase, Function function)
{
    Steps()[phase].push_back(function);
}

std::vector<Step::Function> Step::InPhase(PackPhase phase)
{
    return Steps()[phase];
}

} // namespace Velmora
