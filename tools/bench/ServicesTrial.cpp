#include "tools/bench/ServicesTrial.h"

#include "online/records/CallResult.h"
#include "server/LocalServices.h"

#include <fmt/core.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Velmora::Bench {
namespace {

using Clock = std::chrono::steady_clock;

// Decisions cost nothing, so that every one is a change to write.
constexpr const char* FREE_DECISIONS = R"({"decisionCost": 0})";

constexpr int TIMED_DECISIONS = 200;
constexpr int QUICK_DECISIONS = 20;
constexpr size_t CROWD_BYTES = 20 * 1024 * 1024;
constexpr size_t FACT_BYTES = 1000;
constexpr int FACTS_IN_A_LARGE_SLOT = 60; // about 60 KiB, below the limit on a slot
constexpr int SLOTS = 3;
constexpr int ACCOUNTS = 100;
constexpr int CLIENTS = 2;
constexpr int ROUNDS_OF_ACCOUNTS = 20;
constexpr int QUICK_ROUNDS_OF_ACCOUNTS = 2;
constexpr int TURNS = 2;
constexpr int TIMED_READS = 2000;
constexpr int QUICK_READS = 200;

struct Session {
    std::string federatedId;
    std::string token;
    int commandId = 0;
};

class Client {
public:
    explicit Client(int port, bool keepsAlive = false) : m_Http("127.0.0.1", port)
    {
        m_Http.set_tcp_nodelay(true);
        m_Http.set_keep_alive(keepsAlive);
    }

    Session NewAccount(const std::string& device)
    {
        const auto answer = m_Http.Get("/getVlmrId?deviceUID=" + device);
        const auto signedIn = FromJson<CallResult>(answer ? answer->body : "");
        if (!signedIn || !signedIn->success)
            throw std::runtime_error("The services gave no session");
        Session session{.federatedId = signedIn->federatedID, .token = signedIn->token};
        Post("/save", session, R"("additionalLog":"first_save","save":{"currentSlotSave":1})");
        return session;
    }

    // One decision in a slot, a little further on than the last.
    void Decide(Session& session, int slot, const std::string& facts = "")
    {
        Post("/progression", session,
             fmt::format(R"("slotId":{2},"decrease":true,"commandType":"Dialogue","saveSlot":{{"seasonNumber":1,)"
                         R"("episodeNumber":1,"commandId":{0},"timestamp":{0},"facts":[{1}]}})",
                         ++session.commandId, facts, slot));
    }

    // The save, as a device reads it at its start.
    void Read(const Session& session)
    {
        const auto answer =
            m_Http.Get(fmt::format("/save?federatedID={}&signature={}", session.federatedId, session.token));
        if (!answer || answer->status != 200)
            throw std::runtime_error("The services gave no save");
    }

private:
    void Post(const std::string& path, const Session& session, const std::string& members)
    {
        const std::string body =
            fmt::format(R"({{"federatedID":"{}","signature":"{}",{}}})", session.federatedId, session.token, members);
        const auto answer = m_Http.Post(path, body, "application/json");
        if (!answer || answer->status != 200 || answer->body.find(R"("success":true)") == std::string::npos)
            throw std::runtime_error(fmt::format("The services refused {}: {}", path, answer ? answer->body : ""));
    }

    httplib::Client m_Http;
};

LocalServices Start(const Setup& setup, const Path& folder, bool keepsSafetyCopy)
{
    return LocalServices({.dataFolder = folder,
                          .contentFolder = setup.content,
                          .gameDbPatch = FREE_DECISIONS,
                          .keepsSafetyCopy = keepsSafetyCopy});
}

int PortOf(const LocalServices& services)
{
    const std::string url = services.url();
    return std::stoi(url.substr(url.rfind(':') + 1));
}

// The median, which the copy's steps in the background move less than the mean.
double MedianDecisionMs(Client& client, Session& session, int count)
{
    std::vector<double> times;
    for (int index = 0; index < count; ++index) {
        const auto start = Clock::now();
        client.Decide(session, 1);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::ranges::nth_element(times, times.begin() + static_cast<long>(times.size() / 2));
    return times[times.size() / 2];
}

// Other players whose slots hold about CROWD_BYTES.
void FillWithOthers(Client& client)
{
    std::string facts;
    for (int fact = 0; fact < FACTS_IN_A_LARGE_SLOT; ++fact)
        facts += fmt::format(R"({}"{}")", fact == 0 ? "" : ",", std::string(FACT_BYTES, 'a' + fact % 26));
    const size_t slotsWanted = CROWD_BYTES / facts.size();
    for (size_t made = 0; made < slotsWanted; made += SLOTS) {
        Session other = client.NewAccount(fmt::format("other-{}", made));
        for (int slot = 1; slot <= SLOTS; ++slot)
            client.Decide(other, slot, facts);
    }
}

// ACCOUNTS players, split between CLIENTS clients that each go round their own as fast as they are answered.
double AnswersPerSecond(const Setup& setup, const Path& folder, bool keepsSafetyCopy)
{
    const LocalServices services = Start(setup, folder, keepsSafetyCopy);
    const int rounds = setup.isQuick ? QUICK_ROUNDS_OF_ACCOUNTS : ROUNDS_OF_ACCOUNTS;
    std::vector<std::vector<Session>> sessions(CLIENTS);
    for (int client = 0; client < CLIENTS; ++client) {
        Client maker(PortOf(services));
        for (int account = client; account < ACCOUNTS; account += CLIENTS)
            sessions[client].push_back(maker.NewAccount(fmt::format("player-{}", account)));
    }

    const auto start = Clock::now();
    {
        std::vector<std::jthread> clients;
        for (std::vector<Session>& own : sessions) {
            clients.emplace_back([&own, &services, rounds] {
                Client client(PortOf(services));
                for (int round = 0; round < rounds; ++round) {
                    for (Session& session : own)
                        client.Decide(session, 1 + round % SLOTS);
                }
            });
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return ACCOUNTS * rounds / seconds;
}

// Reads of one player's save, one after another, on one connection kept open or on a connection each.
double ReadsPerSecond(const LocalServices& services, bool keepsAlive, int count)
{
    Client client(PortOf(services), keepsAlive);
    const Session player = client.NewAccount(keepsAlive ? "kept" : "connecting");
    const auto start = Clock::now();
    for (int index = 0; index < count; ++index)
        client.Read(player);
    return count / std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

void MeasureServices(const Setup& setup)
{
    const int decisions = setup.isQuick ? QUICK_DECISIONS : TIMED_DECISIONS;
    Figures figures;
    {
        const LocalServices services = Start(setup, setup.scratch / "crowd", true);
        Client client(PortOf(services));
        Session player = client.NewAccount("player");
        figures["decision_alone_ms"] = MedianDecisionMs(client, player, decisions);
        FillWithOthers(client);
        figures["decision_beside_20mib_ms"] = MedianDecisionMs(client, player, decisions);
    }
    {
        const LocalServices services = Start(setup, setup.scratch / "reads", true);
        const int reads = setup.isQuick ? QUICK_READS : TIMED_READS;
        figures["answers_a_second_kept_alive"] = ReadsPerSecond(services, true, reads);
        figures["answers_a_second_connection_each"] = ReadsPerSecond(services, false, reads);
    }
    // Side by side, each on a database of its own, taking turns so that the machine's other work falls on both. The
    // figure is the time of one answer, of which the lowest is the truest, as with the other figures.
    for (int turn = 0; turn < TURNS; ++turn) {
        for (const bool keepsCopy : {false, true}) {
            const Path folder = setup.scratch / fmt::format("{}-{}", keepsCopy ? "with-copy" : "without-copy", turn);
            const double answerMs = 1000 / AnswersPerSecond(setup, folder, keepsCopy);
            const std::string key = keepsCopy ? "answer_ms_with_copy" : "answer_ms_without_copy";
            figures[key] = figures.contains(key) ? std::min(figures[key], answerMs) : answerMs;
        }
    }
    fmt::print("{}\n", ToJson(figures));
    std::fflush(stdout);
}

} // namespace Velmora::Bench
