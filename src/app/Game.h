#pragma once

// Puts the game together. Whatever runs it, the window or a playtest, sets up folders and seams and then calls Start.
namespace Velmora::Game {

// Makes the templates, the scenes and the framework's hooks known, and opens nothing.
void Install();

// Installs, and opens the first scene.
void Start();

void RegisterTemplates();
void RegisterScenes();

} // namespace Velmora::Game
