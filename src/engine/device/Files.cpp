/*
 * Reads and writes whole files through POSIX descriptors, and turns failures into results that
 * carry the system's message. OpenFile owns a descriptor for the length of a scope. Write makes
 * the folder, fills a temporary file and renames it over the target, in that order; SetAside falls
 * back on Delete when its first rename fails.
 */
#include "engine/device/Files.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace Velmora::Files {
namespace {

class OpenFile {
public:
    // A failed open leaves a negative descriptor; ReadAll and WriteAll then give false without
    // touching errno, which still tells why the open failed. O_CLOEXEC keeps the descriptor out of
    // programs that are started meanwhile.
    OpenFile(const Path& path, int flags) : m_Descriptor(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (m_Descriptor >= 0)
            close(m_Descriptor);
    }

    bool ReadAll(std::string& bytes) const
    {
        std::array<char, 1 << 16> buffer;
        while (m_Descriptor >= 0) {
            const ssize_t count = read(m_Descriptor, buffer.data(), buffer.size());
            // A count of 0 is the end of the file and means success. A read that a signal
            // interrupted is tried again; any other error ends the loop with false.
            if (count > 0)
                bytes.append(buffer.data(), static_cast<size_t>(count));
            else if (count == 0 || errno != EINTR)
                return count == 0;
        }
        return false;
    }

    bool WriteAll(std::string_view bytes) const
    {
        while (m_Descriptor >= 0 && !bytes.empty()) {
            // The system may take fewer bytes than offered: if 4 of 10 are written, the next round
            // offers the remaining 6.
            const ssize_t count = write(m_Descriptor, bytes.data(), bytes.size());
            if (count >= 0)
                bytes.remove_prefix(static_cast<size_t>(count));
            else if (errno != EINTR)
                return false;
        }
        // With no bytes to write the loop never runs, so the result depends on whether the file
        // was opened.
        return m_Descriptor >= 0;
    }

    bool Sync() const { return fsync(m_Descriptor) == 0; }

private:
    int m_Descriptor;
};

// The default error is read from errno at the moment of the call, so nothing that may change errno
// can come between the failure and this.
Failure Cannot(std::string_view verb, const Path& path, std::error_code error = {errno, std::generic_category()})
{
    return {fmt::format("Cannot {} {}: {}", verb, path.string(), error.message())};
}

} // namespace

bool Exists(const Path& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

Result<std::string> Read(const Path& path)
{
    std::string bytes;
    const OpenFile file(path, O_RDONLY);
    if (!file.ReadAll(bytes))
        return Cannot("read", path);
    return bytes;
}

Result<> Write(const Path& path, std::string_view bytes)
{
    const Path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (Result<> created = CreateFolder(folder); !created)
        return created;

    // In the same folder as the target, because a rename replaces a file in one step only within
    // one file system.
    const Path temporary = Path(path) += ".tmp";
    const OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    // The bytes must reach the disk before the rename; otherwise a power cut could leave the final
    // name on an incomplete file.
    if (!file.WriteAll(bytes) || !file.Sync() || rename(temporary.c_str(), path.c_str()) != 0) {
        // Built before unlink, which may overwrite errno.
        const Failure failure = Cannot("write", path);
        unlink(temporary.c_str());
        return failure;
    }
    // The new name is an entry of the folder, which needs a sync of its own. The result is not
    // checked, since the new file is already in place.
    OpenFile(folder, O_RDONLY | O_DIRECTORY).Sync();
    return {};
}

Result<> CreateFolder(const Path& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return error ? Cannot("create", path, error) : Result<>();
}

Result<> Delete(const Path& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
    return error ? Cannot("delete", path, error) : Result<>();
}

void SetAside(const Path& path)
{
    const Path aside = Path(path) += ".damaged";
    // Only the latest damage is kept: an older aside of another kind (a folder beside a file) would stop the rename,
    // and the damaged thing would stay where the file must be written.
    const bool isSetAside =
        rename(path.c_str(), aside.c_str()) == 0 || (Delete(aside) && rename(path.c_str(), aside.c_str()) == 0);
    if (isSetAside)
        Log::Warning("{} is damaged and was set aside as {}", path.string(), aside.filename().string());
    else
        Log::Warning("{}", Cannot("set aside", path).reason);
}

bool IsPlainName(std::string_view name)
{
    constexpr size_t MAX_LENGTH = 200; // leaves room for a prefix and an ending
    // Bytes are compared as unsigned, so the letters of UTF-8 text beyond ASCII are not mistaken
    // for control characters.
    const auto isUnsafe = [](unsigned char byte) { return byte < ' ' || byte == '/' || byte == '\\'; };
    return !name.empty() && name.size() <= MAX_LENGTH && name != "." && name != ".."
           && std::ranges::none_of(name, isUnsafe);
}

} // namespace Velmora::Files
