#pragma once

#include <filesystem>

namespace Velmora {

// Keeps other copies of the game out of a data folder. The system releases it however the process ends.
class DataFolderLock {
public:
    // Makes the folder. Throws std::runtime_error with a message for the player when another copy has it, or when
    // nothing can be saved in it.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int m_Descriptor = -1;
};

} // namespace Velmora
