/*
 * Checks which kind of update a store version calls for, given the installed one and whether
 * updates are forced.
 */
#include "flow/UpdateCheck.h"

#include <gtest/gtest.h>

namespace Velmora {
namespace {

TEST(UpdateCheck, ComparesVersionsByTheirNumbers)
{
    using enum UpdateKind;
    // A higher third number is optional unless forced; a higher second one is mandatory, and 10
    // beats 9. A fourth number is ignored.
    const std::tuple<const char*, const char*, bool, UpdateKind> cases[] = {
        {"1.3.0", "1.3.2", false, Optional},   {"1.3.0", "1.3.2", true, Mandatory}, {"1.3.9", "1.4", false, Mandatory},
        {"1.9.0", "1.10.0", false, Mandatory}, {"2.0", "1.9.9", true, None},        {"1.3", "1.3.0", false, Optional},
        {"1.3.0.1", "1.3.0.9", true, None},    {"1.0.0", "soon", true, None},
    };
    for (const auto& [own, store, forced, expected] : cases)
        EXPECT_EQ(FindUpdate(own, store, forced), expected) << own << " against " << store;
}

} // namespace
} // namespace Velmora
