#pragma once

// The frame, and the application's comings and goings. The program's main loop calls these and nothing else.
namespace Velmora::Engine {

// A frame is Update, then the drawing if anybody is looking, then EndFrame.
void Update();
void EndFrame();

// The player has left the application, or has come back to it.
void SetPaused(bool paused);

// Tells the components, then destroys every object.
void Shutdown();

} // namespace Velmora::Engine
