/*
 * Turns a seed into the text of a playtest script: up to two finished episodes, then rounds of a
 * mishap, a revive and some reading, and last a calm stretch that must reach the end of an
 * episode. All random choices are drawn from m_Dice and all text goes through Line. The order of
 * the draws is therefore part of the result, and a draw that is added or moved changes what
 * follows for the same seed.
 */
#include "tools/playtest/Soak.h"

#include "engine/core/Strings.h"
#include "tools/playtest/Session.h"

#include <random>

namespace Velmora::Playtest {
namespace {

constexpr uint32_t EPISODES = 3;
constexpr uint32_t MISHAPS = 24;

// The busy ones come up more often.
constexpr const char* ENDPOINTS[] = {"/serverTime",  "/getGameDb",   "/getDeviceId", "/getVlmrId",   "/save",
                                     "/save",        "/progression", "/progression", "/progression", "/cloud",
                                     "/claimEnergy", "/claimEnergy", "/profile",     "/content",     "/"};
constexpr const char* LANGUAGES[] = {"English", "Français", "Español", "简体中文"};
constexpr const char* NETWORKS[] = {"none", "mobile", "wifi"};
constexpr int ABSENCES[] = {1, 40, 700, 4'000, 90'000, 400'000};

// What the game rightly logs as an error when an answer is spoilt.
constexpr const char* EXPECTED_ERRORS[] = {"A message cannot be read"};

class ScriptWriter {
public:
    explicit ScriptWriter(uint32_t seed) : m_Seed(seed), m_Dice(seed) {}

    std::string Write()
    {
        Line("# Soak {}", m_Seed);
        for (const char* error : EXPECTED_ERRORS)
            Line("allow {}", error);
        // Seeds 3, 4 and 5 begin with 0, 1 and 2 finished episodes. Before the second, the script
        // plays to a choice, as the end screen still showing would meet the goal "end" at once.
        for (uint32_t episode = 0; episode < m_Seed % EPISODES; ++episode) {
            if (episode > 0)
                Line("play {} choice", m_Seed);
            Line("play {} end", m_Seed);
        }
        for (uint32_t mishap = 0; mishap < MISHAPS; ++mishap) {
            Mishap();
            Line("revive");
            Read(Below(2) == 0 ? 3 : 15);
        }

        // What went wrong last may still take the game to a pop-up that ends it.
        Line("calm\nread {0} 15\nrevive\nplay {0} end\nwait 3\nbooks", m_Seed);
        return m_Script;
    }

private:
    void Mishap()
    {
        // Of twelve equal chances, 8 to 11 spoil answers, a third of all mishaps. Case 8 restarts
        // right after, so that the start itself can meet the fault.
        switch (Below(12)) {
        case 0: return Touch();
        case 1:
        case 2: return Wander();
        case 3: return Line("back");
        case 4: return SwitchLanguage();
        case 5: return Line("away {}", OneOf(ABSENCES));
        case 6: return ChangeNetwork();
        case 7: return Line("restart");
        case 8: Spoil(); return Line("restart");
        default: return Spoil();
        }
    }

    void Touch()
    {
        for (uint32_t touches = 1 + Below(6); touches > 0; --touches) {
            const std::string from = Point();
            const std::string to = Below(3) == 0 ? Point() : from;
            Line("drag {} {} {:.2f}", from, to, Seconds(1));
        }
    }

    void Wander()
    {
        for (uint32_t presses = 1 + Below(10); presses > 0; --presses) {
            Line("poke {}", m_Dice());
            Line("wait {:.2f}", Seconds(2));
        }
    }

    void SwitchLanguage()
    {
        for (const char* target : {"@Pause", "@Settings", "@Language", OneOf(LANGUAGES)})
            Line("try tap {}\nwait 0.8", target);
    }

    void ChangeNetwork()
    {
        Line("network {}", OneOf(NETWORKS));
        Read(10);
        // Picks index 1 or 2, so the network is always back when this mishap is over.
        Line("network {}", NETWORKS[1 + Below(2)]);
    }

    void Spoil()
    {
        // A fault applies to paths that contain its text, so the entry "/" can hit whichever
        // request comes next.
        const char* endpoint = OneOf(ENDPOINTS);
        const std::string mode = Strings::ToLowerAscii(ToString(OneOf(EnumValues<FaultMode>())));
        Line("fault {} {} {}", endpoint, mode, 1 + Below(3));
    }

    // The script only grows, so adding its length gives each read a different seed.
    void Read(uint32_t longest) { Line("read {} {:.2f}", m_Seed + m_Script.size(), Seconds(longest)); }

    std::string Point()
    {
        const Options window;
        // Drawn in a statement of its own, because C++ leaves the order in which arguments are
        // evaluated open, and two draws in one call could swap x and y.
        const uint32_t x = Below(static_cast<uint32_t>(window.width));
        return fmt::format("{},{}", x, Below(static_cast<uint32_t>(window.height)));
    }

    // A plain remainder, since the standard distributions may give different numbers with each
    // library. The limit must not be zero.
    uint32_t Below(size_t limit) { return static_cast<uint32_t>(m_Dice() % limit); }
    // In steps of a hundredth and always below the limit: Seconds(2) gives 0.00 to 1.99.
    double Seconds(uint32_t longest) { return Below(longest * 100) / 100.0; }

    template <class List>
    std::ranges::range_value_t<List> OneOf(const List& list)
    {
        return list[Below(std::size(list))];
    }

    template <class... Args>
    void Line(fmt::format_string<Args...> format, Args&&... args)
    {
        m_Script += fmt::format(format, std::forward<Args>(args)...) + '\n';
    }

    uint32_t m_Seed;
    std::mt19937 m_Dice;
    std::string m_Script;
};

} // namespace

std::string WriteSoakScript(uint32_t seed)
{
    return ScriptWriter(seed).Write();
}

} // namespace Velmora::Playtest
