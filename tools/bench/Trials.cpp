#include "tools/bench/Trials.h"

#include "app/DesktopGame.h"
#include "engine/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Window.h"
#include "engine/gfx/BlurEffect.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/net/WebRequest.h"
#include "flow/FlowManager.h"
#include "flow/screens/pause/PauseView.h"
#include "player/Player.h"
#include "player/SaveUtils.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/dialogue/Writer.h"
#include "presentation/effects/StaticRendering.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/CameraController.h"
#include "story/Command.h"
#include "story/Story.h"
#include "tools/bench/Episodes.h"
#include "tools/bench/Meters.h"
#include "tools/bench/ServicesTrial.h"
#include "tools/playtest/Reader.h"

#include <GLES3/gl3.h>

#include <thread>

namespace Velmora::Bench {
namespace {

// In seconds of the game's time.
constexpr double PATIENCE = 60;
constexpr double LONGEST_EPISODE = 3600;
constexpr double WARM_UP = 2;
constexpr double SETTLING = 0.2;
constexpr float PAN_DURATION = 20;

// Of the frames that are not timed. It is enough for every picture to reach the driver.
constexpr int DRAWN_EVERY = 20;

NullRenderer s_NoRenderer;

void Print(const Figures& figures)
{
    fmt::print("{}\n", ToJson(figures));
    std::fflush(stdout);
}

// Does the work of the sound device's thread. Unheard, no sound would ever come to its end.
void MixOneFrame()
{
    static std::array<SoundFrame, SAMPLE_RATE / Window::FRAMES_PER_SECOND> samples;
    SoundEngine::mixer().Mix(samples);
}

void RunHeardFrame(bool isDrawn)
{
    Engine::Update();
    if (isDrawn) {
        Graphics::DrawFrame();
        glFinish();
    }
    Engine::EndFrame();
    MixOneFrame();
}

// All that the game does for a frame, with a NullRenderer in the place of GL.
void RunFrameWithoutGl()
{
    Engine::Update();
    Graphics::DrawFrame();
    Engine::EndFrame();
}

bool IsPlaying()
{
    return Story::activeStory() && FlowManager::Instance().state() == LoadingState::None;
}

int RunningCommandId()
{
    const Command* command = IsPlaying() ? Story::activeStory()->runningCommand() : nullptr;
    return command ? command->itemId : -1;
}

enum class Drawing { WithGl, WithoutGl };

// The game on a new account, at the start of its first episode: the packed one, or one that is given.
class Run : public Playtest::Session {
public:
    Run(const Setup& setup, Drawing drawing, std::optional<std::string> episode = {})
        : Session(OptionsFor(setup, std::move(episode)), {})
    {
        if (drawing == Drawing::WithoutGl) {
            Renderer::Install(&s_NoRenderer);
            SetFrame(&RunFrameWithoutGl);
        } else {
            SetFrame([frame = 0]() mutable { RunHeardFrame(++frame % DRAWN_EVERY == 0); });
        }
        for (; !IsPlaying() && time() < PATIENCE; RunFrame())
            reader.Act(Playtest::TakeLook(time()));
        AwaitEpisode();
    }

    // The playtest's transport takes notes, and waits for each answer within the frame.
    const WebTransport& UseGamesOwnTransport()
    {
        RunFor(SETTLING); // for the requests of the episode's start
        const std::shared_ptr<WebTransport> transport = CreateCurlTransport();
        Web::SetTransport(transport);
        return *transport;
    }

    void AwaitEpisode() { RunUntil(&IsPlaying, PATIENCE, "No episode has started"); }

    void ReloadEpisode()
    {
        FlowManager::Instance().LoadEpisode(*FlowManager::Instance().currentLevel());
        AwaitEpisode();
    }

    // The figures of a game that has gone wrong mean nothing.
    void Report(const Figures& figures)
    {
        if (const std::optional<std::string> error = TakeUnexpectedError())
            throw std::runtime_error("The game logged an error: " + *error);
        Print(figures);
    }

    Playtest::Reader reader{*this, 1};

private:
    static Playtest::Options OptionsFor(const Setup& setup, std::optional<std::string> episode)
    {
        const Path content = episode ? setup.scratch / "content" : setup.content;
        if (episode)
            WriteContentWith(*std::move(episode), setup.content, content);
        return {.dataFolder = setup.scratch / "data", .contentFolder = content};
    }
};

void SetStage(Run& run)
{
    run.RunUntil([] { return RunningCommandId() >= FIRST_STAGE_LINE_ID; }, PATIENCE, "The characters have not come");
    Camera::main()->GetComponent<CameraController>()->PanToRight(PAN_DURATION, TweenfType::Linear);
}

double CpuPerFrame(Run& run, int frames)
{
    const double start = CpuMilliseconds();
    for (int i = 0; i < frames; ++i)
        run.RunFrame();
    return (CpuMilliseconds() - start) / frames;
}

double CpuPerDrawnFrame(Run& run, const Setup& setup)
{
    run.SetFrame([] { RunHeardFrame(true); });
    run.RunFor(WARM_UP);
    if (Camera::main()->GetComponent<StaticRendering>()->IsStatic())
        throw std::runtime_error("The background is frozen, and does not pan");
    return CpuPerFrame(run, setup.frameCount());
}

void MeasureStage(const Setup& setup)
{
    Run run(setup, Drawing::WithGl, StageEpisode());
    SetStage(run);
    const double cpu = CpuPerDrawnFrame(run, setup);
    run.Report({{"stage_cpu_ms", cpu}, {"peak_rss_mib", PeakResidentMebibytes()}});
}

void MeasureBlur(const Setup& setup)
{
    Run run(setup, Drawing::WithGl, StageEpisode());
    SetStage(run);
    // The game freezes a blur that has reached its full strength; here it is kept live.
    Background::instance()->Blur(0, true);
    Camera::main()->GetComponent<StaticRendering>()->Disable();
    Camera::main()->GetComponent<BlurEffect>()->setEnabled(true);
    run.Report({{"blur_cpu_ms", CpuPerDrawnFrame(run, setup)}});
}

// Under the pause menu nothing moves: the window goes on showing the frame that it has.
void MeasurePause(const Setup& setup)
{
    Run run(setup, Drawing::WithGl, StageEpisode());
    SetStage(run);
    PauseView::GetView()->Pause();
    run.SetFrame([] {
        Engine::Update();
        if (Graphics::DrawFrameIfChanged())
            glFinish();
        Engine::EndFrame();
        MixOneFrame();
    });
    run.RunFor(WARM_UP); // for the menu to come in
    run.Report({{"pause_cpu_ms", CpuPerFrame(run, setup.frameCount())}});
}

// A steady frame is one in which a line is being typed, past its opening. The frames between two lines count for the
// time, though.
void MeasureLogic(const Setup& setup)
{
    constexpr int FRAMES_TO_OPEN_A_LINE = 3;
    Run run(setup, Drawing::WithoutGl, StageEpisode());
    SetStage(run);
    run.UseGamesOwnTransport();
    run.RunFor(2 * WARM_UP);

    const Writer& writer = *SayDialog::GetSayDialog()->object().GetComponentInChildren<Writer>(Search::IncludeInactive);
    size_t allocations = 0;
    int drawCalls = 0;
    int framesIntoLine = 0;
    run.SetFrame([&] {
        const size_t before = AllocationCount();
        s_NoRenderer.drawCalls = 0;
        RunFrameWithoutGl();
        framesIntoLine = writer.isWriting() ? framesIntoLine + 1 : 0;
        if (framesIntoLine > FRAMES_TO_OPEN_A_LINE)
            allocations = std::max(allocations, AllocationCount() - before);
        drawCalls = std::max(drawCalls, s_NoRenderer.drawCalls);
    });
    const double cpu = CpuPerFrame(run, setup.frameCount());
    run.Report({{"logic_ms", cpu}, {"allocations", allocations}, {"draw_calls", drawCalls}});
}

void ShowFirstFrame(const Setup& setup)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1); // a sound device that every machine has
    Log::SetSink([](Log::Level level, std::string_view text) {
        if (level == Log::Level::Error)
            fmt::print(stderr, "{}\n", text);
    });
    DesktopGame game({.dataFolder = setup.scratch, .contentFolder = setup.content});
    game.RunFrame();
    glFinish();
    Print({});
}

void MeasureWorstFrame(const Setup& setup)
{
    Run run(setup, Drawing::WithoutGl);
    const WebTransport& web = run.UseGamesOwnTransport();

    double worst = 0;
    run.SetFrame([&] {
        const bool counts = IsPlaying();
        const double start = ThreadMilliseconds();
        RunFrameWithoutGl();
        if (counts)
            worst = std::max(worst, ThreadMilliseconds() - start);
        if (web.isBusy()) // or the request would time out on the game's clock
            std::this_thread::sleep_for(std::chrono::duration<double>(VirtualClock::FRAME));
    });
    run.reader.PlayUntil(setup.isQuick ? "choice" : "end", LONGEST_EPISODE);
    run.Report({{"worst_frame_ms", worst}});
}

void MeasureGrowth(const Setup& setup)
{
    constexpr double STAY = 10;
    Run run(setup, Drawing::WithGl);
    double afterSecond = 0;
    for (int load = 2; load <= (setup.isQuick ? 3 : 20); ++load) {
        run.ReloadEpisode();
        run.RunFor(STAY);
        if (load == 2)
            afterSecond = ResidentMebibytes();
    }
    run.Report({{"rss_growth_mib", ResidentMebibytes() - afterSecond}});
}

// From the request to load until the last line of the chain, where the slot stands, is being spoken.
template <int THOUSANDS>
void MeasureLoad(const Setup& setup)
{
    constexpr int COMMANDS = THOUSANDS * 1000;
    Run run(setup, Drawing::WithoutGl, ChainEpisode(COMMANDS));
    run.RunFor(WARM_UP);
    SaveSlotType slot = *Player::Instance().currentSaveSlot();
    slot.commandId = LastLineOfChain(COMMANDS);
    slot.startNextEpisode = false;
    SaveUtils::WriteSaveSlot(slot, Player::Instance().currentSlotNumber());

    const double start = CpuMilliseconds();
    run.ReloadEpisode();
    run.RunUntil([&] { return RunningCommandId() == slot.commandId; }, PATIENCE, "The episode has not resumed");
    run.Report({{fmt::format("load_ms_{}k", THOUSANDS), CpuMilliseconds() - start}});
}

} // namespace

std::span<const Trial> Trials()
{
    static const Trial TRIALS[] = {
        {"stage", &MeasureStage},
        {"blur", &MeasureBlur},
        {"pause", &MeasurePause},
        {"logic", &MeasureLogic},
        {"first-frame", &ShowFirstFrame, "first_frame_ms"},
        {"worst-frame", &MeasureWorstFrame},
        {"growth", &MeasureGrowth},
        {"load-1k", &MeasureLoad<1>},
        {"load-20k", &MeasureLoad<20>},
        {"slow-clients", &MeasureSlowClients},
        {"services", &MeasureServices},
    };
    return TRIALS;
}

} // namespace Velmora::Bench
