/*
 * Checks that a lock keeps a second one off its folder for as long as it lives, and that an
 * unusable folder is reported.
 */
#include "app/DataFolderLock.h"

#include "engine/device/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace Velmora {
namespace {

auto Says(const char* text)
{
    return testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(text));
}

TEST(DataFolderLock, AdmitsOneCopyAtATimeAndOnlyWhereItCanSave)
{
    const TemporaryFolder home;
    const Path folder = home.path() / "data";
    {
        const DataFolderLock first(folder);
        EXPECT_THAT([&] { DataFolderLock{folder}; }, Says("already running"));
    }
    EXPECT_NO_THROW(DataFolderLock{folder});
    // Lock is a file by now, so no folder can be made beneath it.
    EXPECT_THAT([&] { DataFolderLock{folder / "Lock" / "within a file"}; }, Says("cannot be saved"));
}

} // namespace
} // namespace Velmora
