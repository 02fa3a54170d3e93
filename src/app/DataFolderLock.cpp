#include "app/DataFolderLock.h"

#include "engine/device/Files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Velmora {

DataFolderLock::DataFolderLock(const Path& folder)
{
    const auto cannotSave = [&](std::string_view reason) {
        return fmt::format("Your progress cannot be saved in {}: {}", folder.string(), reason);
    };
    const auto fail = [this](const std::string& message) {
        if (m_Descriptor >= 0)
            close(m_Descriptor);
        throw std::runtime_error(message);
    };

    if (const Result<> created = Files::CreateFolder(folder); !created)
        fail(cannotSave(created.error()));
    m_Descriptor = open((folder / "Lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (m_Descriptor < 0)
        fail(cannotSave(std::strerror(errno)));

    // A file system that has no locks is no reason not to play.
    if (flock(m_Descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        fail(fmt::format("The game is already running with the data in {}", folder.string()));

    // Written afresh, because only a new block shows that the disk is full.
    const std::string owner = fmt::format("{}\n", getpid());
    if (ftruncate(m_Descriptor, 0) != 0 || write(m_Descriptor, owner.data(), owner.size()) < 0)
        fail(cannotSave(std::strerror(errno)));
}

DataFolderLock::~DataFolderLock()
{
    close(m_Descriptor);
}

} // namespace Velmora
