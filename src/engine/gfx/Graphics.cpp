/*
 * Puts a frame together from the sorted cameras and screen layers, and moves pictures between the
 * window and render textures. Everything is drawn through one shared painter, whose Begin sends
 * off what was collected for the previous target before it turns to the next. DrawFrame is the
 * core: the variant that looks for changes brackets it with the recorder's BeginFrame and
 * EndFrame, and both readers run it before they fetch pixels.
 */
#include "engine/gfx/Graphics.h"

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/FrameRecorder.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Painter.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/ScreenLayer.h"

namespace Velmora::Graphics {
namespace {

constexpr Color SIDE_BAR_COLOR = Color::FromHex(0x0E1428);

PixelRect WholeWindow()
{
    return {0, 0, Screen::windowWidth(), Screen::height()};
}

bool ClearsScreen(const Camera* camera)
{
    return camera->clearFlags == CameraClear::SolidColor && !camera->targetTexture;
}

Pixels DrawAndRead(PixelRect area)
{
    DrawFrame();
    Pixels pixels(area.width, area.height);
    Renderer::Active().Read(WINDOW_TARGET, area, pixels.colors);
    // OpenGL hands over the bottom row first, while Pixels keeps the top row first.
    pixels.FlipVertically();
    for (Color32& color : pixels.colors)
        color.a = 255;
    return pixels;
}

} // namespace

void DrawFrame()
{
    Renderer::Active().SetTarget(WINDOW_TARGET, WholeWindow());
    // A screen of 600 pixels in a window of 1000 leaves bars that no camera paints. Without a
    // camera that clears the screen, the previous picture would show through as well.
    if (screenArea() != WholeWindow() || std::ranges::none_of(Camera::Sorted(), &ClearsScreen))
        Renderer::Active().Clear(SIDE_BAR_COLOR);

    for (Camera* camera : Camera::Sorted())
        Log::Guard([camera] { camera->Render(); });
    for (ScreenLayer* layer : ScreenLayer::Sorted()) {
        // Besides flushing, this drops clips and a projection left by the camera or layer before.
        painter().Begin(nullptr);
        Log::Guard([layer] { layer->Draw(painter()); });
    }
    // The last layer's meshes are still only collected here, and would miss this frame.
    painter().Flush();
    RenderTexture::AgeTemporaries();
}

bool DrawFrameIfChanged(bool isForced)
{
    auto* recorder = dynamic_cast<FrameRecorder*>(&Renderer::Active());
    if (!recorder) {
        DrawFrame();
        return true;
    }
    recorder->BeginFrame();
    DrawFrame();
    return recorder->EndFrame(isForced);
}

Pixels ReadScreen()
{
    return DrawAndRead(screenArea());
}

Pixels ReadWindow()
{
    return DrawAndRead(WholeWindow());
}

void Blit(Texture& source, RenderTexture* destination, const Material* material, int pass)
{
    static constexpr ClipVertex CORNERS[] = {
        {{-1, -1, 1}, {0, 0}, Color::WHITE},
        {{-1, 1, 1}, {0, 1}, Color::WHITE},
        {{1, 1, 1}, {1, 1}, Color::WHITE},
        {{1, -1, 1}, {1, 0}, Color::WHITE},
    };
    static constexpr uint32_t TRIANGLES[] = {0, 1, 2, 2, 3, 0};

    // Comes before the draw, so that meshes collected earlier land beneath the blit and not on top
    // of it.
    painter().Begin(destination);
    DrawCall call{.vertices = CORNERS,
                  .indices = TRIANGLES,
                  .texture = source.Upload(),
                  .blend = BlendMode::Opaque,
                  .material = material};
    // Pass 1 of a material with three draws once, with call.pass at 1. Without a material there is
    // only pass 0, and a pass out of range draws nothing.
    for (; call.pass < (material ? material->passCount() : 1); ++call.pass) {
        if (pass == ALL_PASSES || pass == call.pass)
            Renderer::Active().Draw(call);
    }
}

void Copy(RenderTexture* source, RenderTexture& destination)
{
    if (source) {
        Blit(*source, &destination);
        return;
    }
    // Flushing inside Begin also brings the window up to date before it is copied.
    painter().Begin(&destination);
    Renderer::Active().CopyFromWindow(screenArea());
}

glm::ivec2 SizeOf(const RenderTexture* target)
{
    return target ? target->size() : Screen::size();
}

PixelRect screenArea()
{
    return {Screen::left(), 0, Screen::width(), Screen::height()};
}

Painter& painter()
{
    static Painter shared;
    return shared;
}

} // namespace Velmora::Graphics
