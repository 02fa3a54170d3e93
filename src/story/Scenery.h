#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace Velmora {

class CameraController;
class Character;
class WakeUpEye;

// The parts of the game scene that many commands work with.
namespace Scenery {

CameraController& MainCamera();
float cameraX();

// In the centre; a cropped character does not count.
bool HasCharacters();
// Logs an error when the stage has nobody of that name.
Ref<Character> FindCharacter(const std::string& name);

// Loads a background of the active story and shows it. A missing one is logged.
Routine ShowBackground(std::string name);
// Until the eyelids have opened and gone.
Routine WaitForEyelids(Ref<WakeUpEye> eyelids);

// The pause button and the buttons beside it.
void ShowButtons();
void HideButtons();

} // namespace Scenery

} // namespace Velmora
