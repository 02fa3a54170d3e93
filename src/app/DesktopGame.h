#pragma once

#include <memory>
#include <string>

namespace Velmora {

class DataFolderLock;
class LocalServices;
class SoundOutput;
class Window;

// The game as a player runs it: in a window, with sound, and with its services inside unless others are named.
class DesktopGame {
public:
    // Each may be empty, for the usual one.
    struct Options {
        std::string dataFolder;
        std::string contentFolder;
        std::string serverUrl;
    };

    // Throws std::runtime_error with a message for the player.
    explicit DesktopGame(const Options& options);
    ~DesktopGame();

    void RunFrame();
    // Sixty frames a second, until the game is quit.
    void Run();

private:
    std::unique_ptr<DataFolderLock> m_Lock;
    std::unique_ptr<LocalServices> m_Services;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<SoundOutput> m_Speakers;
};

} // namespace Velmora
