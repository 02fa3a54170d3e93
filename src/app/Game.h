#pragma once

#include <string>

namespace Velmora {
class LocalServices;
}

// Puts the game together. Whatever runs it, the window or a playtest, sets up folders and seams and then calls Start.
namespace Velmora::Game {

// An empty name keeps the folder beside the program. Throws std::runtime_error with a message for the player when
// the folder holds no game content.
void UseContentFolder(const std::string& folder);

// The services in this process, or else those at the address. When the services in this process had to begin their
// accounts afresh, the slots on the device move to the new account.
void UseServer(const LocalServices* localServices, const std::string& serverUrl);

// Makes the templates, the scenes and the framework's hooks known, and opens nothing.
void Install();

// Installs, and opens the first scene.
void Start();

void RegisterTemplates();
void RegisterScenes();

} // namespace Velmora::Game
