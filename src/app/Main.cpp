#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/assets/AppResources.h"
#include "engine/audio/SoundEngine.h"
#include "engine/audio/SoundOutput.h"
#include "engine/device/Application.h"
#include "engine/device/CommandLine.h"
#include "engine/device/Folders.h"
#include "engine/device/Window.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "online/OnlineUtils.h"
#include "server/LocalServices.h"

namespace Velmora {
namespace {

struct Options {
    std::string dataFolder;
    std::string contentFolder;
    std::string serverUrl;
};

void ChooseFolders(const Options& options)
{
    if (options.dataFolder.empty())
        Folders::UseStandardFolders("velmora");
    else
        Folders::UseDataFolder(options.dataFolder);
    if (!options.contentFolder.empty())
        Folders::UseContentFolder(options.contentFolder);

    if (!Files::Exists(Folders::shipped() / AppResources::BUNDLE_NAME))
        throw std::runtime_error("There is no game content in " + Folders::content().string());
}

void RunFrames(Window& window)
{
    while (!Application::isQuitting()) {
        window.PumpEvents();
        Engine::SetPaused(window.isAway());
        Engine::Update();
        window.Present();
        Engine::EndFrame();
        window.WaitForNextFrame();
    }
}

void Play(const Options& options)
{
    ChooseFolders(options);
    std::optional<LocalServices> services;
    if (options.serverUrl.empty())
        services.emplace(LocalServices::Options{.dataFolder = Folders::data(), .contentFolder = Folders::content()});
    OnlineUtils::UseServer(services ? services->url() : options.serverUrl);

    const Result<std::unique_ptr<Window>> opened = Window::Open(Application::productName());
    if (!opened)
        throw std::runtime_error(opened.error());
    Window& window = **opened;
    if (const auto icon = AppResources::Sprite("app_icon"))
        window.SetIcon(icon->texture->Read());
    const auto speakers = SoundOutput::OpenDevice(SoundEngine::mixer());

    Game::Start();
    RunFrames(window);
    Engine::Shutdown();
}

} // namespace
} // namespace Velmora

int main(int argc, char** argv)
try {
    Velmora::Options options;
    Velmora::CommandLine app(
        "velmora", "Velmora, a story in episodes. Click to read on, hold an answer to choose it, Escape goes back.");
    app.set_version_flag("--version", Velmora::Application::version());
    app.add_option("--data-dir", options.dataFolder, "Where to keep your progress, in place of ~/.local/share/velmora");
    app.add_option("--content", options.contentFolder, "A folder that velmora-pack wrote")
        ->check(CLI::ExistingDirectory);
    app.add_option("--server", options.serverUrl, "The address of a velmora-server, in place of the built-in services");
    CLI11_PARSE(app, argc, argv);

    Velmora::Play(options);
    return EXIT_SUCCESS;
} catch (const std::exception& exception) {
    fmt::print(stderr, "velmora: {}\n", exception.what());
    return EXIT_FAILURE;
}
