/*
 * Brings the game up in a fixed order, runs it frame by frame and takes it down again. The
 * constructor settles the folders, locks the data folder, picks the services, opens the window and
 * the sound output, and only then loads the first scene. Run repeats RunFrame until the
 * application is quitting.
 */
#include "app/DesktopGame.h"

#include "app/DataFolderLock.h"
#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/assets/AppResources.h"
#include "engine/audio/SoundEngine.h"
#include "engine/audio/SoundOutput.h"
#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/device/Window.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "server/LocalServices.h"

namespace Velmora {
namespace {

void ChooseFolders(const DesktopGame::Options& options)
{
    if (options.dataFolder.empty())
        Folders::UseStandardFolders("velmora");
    else
        Folders::UseDataFolder(options.dataFolder);
    Game::UseContentFolder(options.contentFolder);
}

} // namespace

DesktopGame::DesktopGame(const Options& options)
{
    ChooseFolders(options);
    // Taken before the local services are made, so that a second copy fails here and does not
    // start its own on the same folder.
    m_Lock = std::make_unique<DataFolderLock>(Folders::data());
    if (options.serverUrl.empty())
        m_Services = std::make_unique<LocalServices>(
            LocalServices::Options{.dataFolder = Folders::data(), .contentFolder = Folders::content()});
    Game::UseServer(m_Services.get(), options.serverUrl);

    Result<std::unique_ptr<Window>> opened = Window::Open(Application::productName());
    if (!opened)
        throw std::runtime_error(opened.error());
    m_Window = *std::move(opened);
    if (const auto icon = AppResources::Sprite("app_icon"))
        m_Window->SetIcon(icon->texture->Read());
    m_Speakers = SoundOutput::OpenDevice(SoundEngine::mixer());

    Game::Start();
}

DesktopGame::~DesktopGame()
{
    // The members are destroyed only after this body, in reverse order, so the engine shuts down
    // while window, speakers and services still exist, and the lock goes last.
    Engine::Shutdown();
}

void DesktopGame::RunFrame()
{
    // Events come first, so that the pause follows the window's state within the same frame.
    m_Window->PumpEvents();
    Engine::SetPaused(m_Window->isAway());
    Engine::Update();
    m_Window->Present();
    Engine::EndFrame();
}

void DesktopGame::Run()
{
    while (!Application::isQuitting()) {
        RunFrame();
        m_Window->WaitForNextFrame();
    }
}

} // namespace Velmora
