#include "server/HttpFront.h"

#include "engine/core/Log.h"
#include "server/RequestReader.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/status.hpp>
#include <fmt/core.h>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <zlib.h>

#include <array>
#include <future>
#include <thread>
#include <unordered_map>

namespace Velmora::Server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = boost::system::error_code;

namespace {

constexpr size_t READ_CHUNK = 8 * 1024;
constexpr int HTTP_NOT_FOUND = 404;
constexpr int HTTP_REQUEST_TIMEOUT = 408;
constexpr int HTTP_SERVER_ERROR = 500;
constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr const char* JSON_TYPE = "application/json";
// After the system has run out of descriptors, accepting waits a little rather than spin.
constexpr auto ACCEPT_PAUSE = std::chrono::milliseconds(50);

constexpr int GZIP_WINDOW_BITS = 15 + 16; // The largest window, with a gzip wrapper.
constexpr int GZIP_MEMORY_LEVEL = 8;

enum class Keeping { Closes, KeepsAlive, SaysKeepAlive };

std::string Head(int status, const HttpRoutes::Answer& answer, size_t length, Keeping keeping)
{
    const auto reason = boost::beast::http::obsolete_reason(boost::beast::http::int_to_status(status));
    std::string head = fmt::format("HTTP/1.1 {} {}\r\n", status, std::string_view(reason));
    if (!answer.type.empty())
        head += fmt::format("Content-Type: {}\r\n", answer.type);
    if (answer.isGzipped)
        head += "Content-Encoding: gzip\r\n";
    const char* connection = keeping == Keeping::Closes          ? "Connection: close\r\n"
                             : keeping == Keeping::SaysKeepAlive ? "Connection: keep-alive\r\n"
                                                                 : "";
    head += fmt::format("Content-Length: {}\r\n{}\r\n", length, connection);
    return head;
}

std::optional<std::string> Gzipped(std::string_view bytes)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, GZIP_MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY)
        != Z_OK)
        return std::nullopt;
    std::string zipped(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(zipped.data());
    stream.avail_out = static_cast<uInt>(zipped.size());
    const bool isWhole = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    zipped.resize(stream.total_out);
    deflateEnd(&stream);
    return isWhole ? std::optional(std::move(zipped)) : std::nullopt;
}

} // namespace

class HttpFront::Connections {
public:
    Connections(Limits limits, HttpRoutes routes)
        : m_Limits(limits), m_Routes(std::move(routes)), m_Workers(limits.workerCount)
    {
    }

    ~Connections();

    int Bind(const std::string& host, int port);
    void Serve();

    const Limits& limits() const { return m_Limits; }
    const HttpRoutes& routes() const { return m_Routes; }

    // On a worker: the answer to a request that has come whole, handed back to the connection on the I/O thread.
    void Answer(std::shared_ptr<Connection> connection, HttpRoutes::Asked asked, const HttpRoutes::Route* route);
    // A connection that has closed.
    void Forget(Connection* connection);

private:
    void Accept();
    void Admit(tcp::socket socket);
    // The connection of that client that has gone longest without sending or taking a byte, and is not being
    // answered; null when there is none.
    Connection* Idlest(const std::string& client) const;
    const std::string* ClientHoldingMost() const;

    const Limits m_Limits;
    const HttpRoutes m_Routes;
    // Only the I/O thread touches these.
    std::unordered_map<std::string, std::vector<Connection*>> m_ByClient;
    size_t m_Open = 0;

    asio::io_context m_Io;
    asio::executor_work_guard<asio::io_context::executor_type> m_Running = asio::make_work_guard(m_Io);
    tcp::acceptor m_Acceptor{m_Io};
    asio::steady_timer m_AcceptPause{m_Io};
    asio::thread_pool m_Workers;
    std::thread m_Thread;
};

// One client's connection: its requests read one after another, each answered before the next is read.
class HttpFront::Connection : public std::enable_shared_from_this<HttpFront::Connection> {
public:
    Connection(HttpFront::Connections& front, tcp::socket socket, std::string client)
        : m_Front(front),
          m_Limits(front.limits()),
          m_Socket(std::move(socket)),
          m_Timer(m_Socket.get_executor()),
          m_Client(std::move(client)),
          m_Reader(front.routes(), front.limits().maxHeaderBytes)
    {
    }

    void Start()
    {
        ErrorCode ignored;
        m_Socket.set_option(tcp::no_delay(true), ignored);
        // What is read is read only once the system has it, and what must go at once goes without waiting.
        m_Socket.non_blocking(true, ignored);
        m_Progress = Clock::now();
        m_Deadline = m_Progress + m_Limits.requestDeadline;
        Watch();
        Read();
    }

    // At once, whatever it was doing.
    void Close()
    {
        if (m_Stage == Stage::Closed)
            return;
        m_Stage = Stage::Closed;
        ErrorCode ignored;
        m_Socket.close(ignored);
        m_Timer.cancel();
        m_Answer = {};
        m_Front.Forget(this);
    }

    // From the worker, on the I/O thread.
    void Send(HttpRoutes::Answer answer, bool closes)
    {
        if (m_Stage == Stage::Closed)
            return;
        const std::string_view body = answer.shared ? std::string_view(*answer.shared) : answer.body;
        const Keeping keeping = closes           ? Keeping::Closes
                                : m_IsOldVersion ? Keeping::SaysKeepAlive
                                                 : Keeping::KeepsAlive;
        m_Head = Head(answer.status, answer, body.size(), keeping);
        m_Answer = std::move(answer);
        m_Body = m_Answer.shared ? std::string_view(*m_Answer.shared) : std::string_view(m_Answer.body);
        m_Sent = 0;
        m_ClosesAfter = closes;
        m_Stage = Stage::Writing;
        Progress();
        Write();
    }

    bool isBeingAnswered() const { return m_Stage == Stage::Working; }
    bool keepsAlive() const { return m_KeepsAlive; }
    Clock::time_point lastProgress() const { return m_Progress; }
    const std::string& client() const { return m_Client; }

private:
    // Closing: the whole answer is with the system, and whatever the client still sends is read and dropped until it
    // closes its side, so that closing never resets the connection while some of the answer is on its way.
    enum class Stage { Reading, Working, Writing, Closing, Closed };

    // Waits for bytes, and only then finds room for them: a connection that waits holds no buffer.
    void Read()
    {
        m_IsReading = true;
        m_Socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](ErrorCode error) {
            self->m_IsReading = false;
            if (self->m_Stage == Stage::Closed)
                return;
            if (!error)
                self->Receive();
            else
                self->Close();
        });
    }

    void Receive()
    {
        ErrorCode error;
        const size_t count = m_Socket.read_some(m_Buffer.prepare(READ_CHUNK), error);
        if (error == asio::error::would_block)
            return Read();
        // A client that goes before it has asked whole is owed nothing; one that goes once it is answered is done.
        if (error)
            return Close();
        if (m_Stage == Stage::Closing) {
            Release();
            return Read();
        }
        m_Buffer.commit(count);
        m_Progress = Clock::now();
        Parse();
    }

    void Release()
    {
        m_Buffer.clear();
        m_Buffer.shrink_to_fit();
    }

    // Reads what has come of the request, which may be the next one already.
    void Parse()
    {
        const bool hadBegun = m_Reader.hasBegun();
        const auto bytes = m_Buffer.data();
        m_Buffer.consume(m_Reader.Read({static_cast<const char*>(bytes.data()), bytes.size()}));
        if (m_Buffer.size() == 0)
            Release();
        // A later request's time counts from its first byte; before, the connection was idle.
        if (!hadBegun && m_Reader.hasBegun() && m_HasAnswered)
            SetDeadline(Clock::now() + m_Limits.requestDeadline);

        switch (m_Reader.state()) {
        case RequestReader::State::Reading:
            if (m_Reader.TakeContinue())
                return SendContinue();
            return Read();
        case RequestReader::State::Refused: {
            const int status = m_Reader.refusedStatus();
            return Send({.status = status,
                         .type = JSON_TYPE,
                         .body = m_Front.routes().Failure(m_Reader.route(), status, m_Reader.refusedReason())},
                        true);
        }
        case RequestReader::State::Whole: {
            m_Stage = Stage::Working;
            m_KeepsAlive = m_Reader.keepsAlive();
            m_IsOldVersion = m_Reader.isOldVersion();
            m_Deadline = Clock::time_point::max();
            const HttpRoutes::Route* route = m_Reader.route();
            m_Front.Answer(shared_from_this(), m_Reader.Take(), route);
            return;
        }
        }
    }

    void SendContinue()
    {
        asio::async_write(m_Socket, asio::buffer(CONTINUE), [self = shared_from_this()](ErrorCode error, size_t) {
            if (self->m_Stage == Stage::Closed)
                return;
            if (error)
                return self->Close();
            self->Read();
        });
    }

    void Write()
    {
        const size_t headLeft = m_Head.size() - std::min(m_Sent, m_Head.size());
        const size_t bodySent = m_Sent - (m_Head.size() - headLeft);
        const std::array<asio::const_buffer, 2> buffers{
            asio::buffer(m_Head.data() + m_Head.size() - headLeft, headLeft),
            asio::buffer(m_Body.data() + bodySent, m_Body.size() - bodySent)};
        m_Socket.async_write_some(buffers, [self = shared_from_this()](ErrorCode error, size_t count) {
            if (self->m_Stage == Stage::Closed)
                return;
            if (error)
                return self->Close();
            self->m_Sent += count;
            self->m_Handed += count;
            self->Progress();
            self->Written();
        });
    }

    void Written()
    {
        if (m_Sent < m_Head.size() + m_Body.size())
            return Write();
        m_Answer = {};
        m_Body = {};
        if (m_ClosesAfter)
            return Linger();
        m_Stage = Stage::Reading;
        m_HasAnswered = true;
        SetDeadline(Clock::now() + m_Limits.idleTime);
        Parse();
    }

    // Closes the services' side and waits for the client's, reading what it sends meanwhile.
    void Linger()
    {
        m_Stage = Stage::Closing;
        ErrorCode ignored;
        m_Socket.shutdown(tcp::socket::shutdown_send, ignored);
        Release();
        SetDeadline(Clock::now() + m_Limits.answerStall);
        if (!m_IsReading)
            Read();
    }

    // Whether the client has taken more of what was handed to the system since this was last asked. The system may
    // hold megabytes, and makes room for more only once much of it has gone.
    bool HasTakenMore()
    {
        int held = 0;
        if (ioctl(m_Socket.native_handle(), SIOCOUTQ, &held) != 0 || held < 0)
            return false;
        const size_t taken = m_Handed - std::min(m_Handed, static_cast<size_t>(held));
        return std::exchange(m_Taken, taken) < taken;
    }

    // The client has sent or taken something: it is not stalled.
    void Progress()
    {
        m_Progress = Clock::now();
        if (m_Stage == Stage::Writing)
            SetDeadline(m_Progress + m_Limits.answerStall);
    }

    // The timer is put back only when the deadline comes sooner than it is set for; later ones are found when it
    // fires.
    void SetDeadline(Clock::time_point deadline)
    {
        m_Deadline = deadline;
        if (deadline < m_Armed)
            m_Timer.cancel();
    }

    void Watch()
    {
        m_Armed = m_Deadline;
        m_Timer.expires_at(m_Armed);
        m_Timer.async_wait([self = shared_from_this()](ErrorCode) { self->Expire(); });
    }

    void Expire()
    {
        if (m_Stage == Stage::Closed)
            return;
        const auto now = Clock::now();
        if (now < m_Deadline)
            return Watch();
        switch (m_Stage) {
        case Stage::Reading:
            if (m_Reader.hasBegun() || !m_HasAnswered)
                return TurnAwayLate();
            return Linger(), Watch();
        case Stage::Writing:
        case Stage::Closing:
            // A client that goes on reading is not stalled, though the system's buffer has not yet made room.
            if (HasTakenMore()) {
                m_Progress = now;
                m_Deadline = now + m_Limits.answerStall;
                return Watch();
            }
            return Close();
        default: return Close();
        }
    }

    // A request that has not come whole in time is answered with what the system takes at once, and closed.
    void TurnAwayLate()
    {
        const std::string body =
            m_Front.routes().Failure(m_Reader.route(), HTTP_REQUEST_TIMEOUT, "The request did not arrive in time.");
        const std::string answer = Head(HTTP_REQUEST_TIMEOUT, {.type = JSON_TYPE}, body.size(), Keeping::Closes) + body;
        ErrorCode ignored;
        m_Socket.write_some(asio::buffer(answer), ignored);
        m_Socket.shutdown(tcp::socket::shutdown_send, ignored);
        Close();
    }

    HttpFront::Connections& m_Front;
    const HttpFront::Limits& m_Limits;
    tcp::socket m_Socket;
    asio::steady_timer m_Timer;
    std::string m_Client;
    RequestReader m_Reader;
    boost::beast::flat_buffer m_Buffer;

    Stage m_Stage = Stage::Reading;
    bool m_HasAnswered = false; // Some request of this connection has been answered.
    bool m_KeepsAlive = false;
    bool m_IsOldVersion = false; // Of the request being answered.
    Clock::time_point m_Progress;
    Clock::time_point m_Deadline;
    Clock::time_point m_Armed = Clock::time_point::max();

    HttpRoutes::Answer m_Answer;
    std::string m_Head;
    std::string_view m_Body;
    size_t m_Sent = 0;
    bool m_ClosesAfter = false;
    bool m_IsReading = false;
    size_t m_Handed = 0; // Of all the answers, to the system.
    size_t m_Taken = 0;  // Of all the answers, by the client, as far as was last looked.
};

HttpFront::Connections::~Connections()
{
    if (m_Thread.joinable()) {
        std::promise<void> closed;
        asio::post(m_Io, [this, &closed] {
            ErrorCode ignored;
            m_Acceptor.close(ignored);
            m_AcceptPause.cancel();
            std::vector<Connection*> open;
            for (const auto& [client, connections] : m_ByClient)
                open.insert(open.end(), connections.begin(), connections.end());
            for (Connection* connection : open)
                connection->Close();
            closed.set_value();
        });
        closed.get_future().wait();
    }
    // The answers still being made go to closed connections, which drop them; then nothing is left to run.
    m_Workers.join();
    m_Running.reset();
    if (m_Thread.joinable())
        m_Thread.join();
}

int HttpFront::Connections::Bind(const std::string& host, int port)
{
    ErrorCode error;
    tcp::resolver resolver(m_Io);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, error);
    if (error)
        return 0;
    for (const auto& entry : found) {
        tcp::acceptor acceptor(m_Io);
        // The address only, never the port: a second server on the same port fails, rather than share it unnoticed.
        if (acceptor.open(entry.endpoint().protocol(), error)
            || acceptor.set_option(tcp::acceptor::reuse_address(true), error) || acceptor.bind(entry.endpoint(), error)
            || acceptor.listen(asio::socket_base::max_listen_connections, error))
            continue;
        m_Acceptor = std::move(acceptor);
        break;
    }
    if (!m_Acceptor.is_open())
        return 0;
    return m_Acceptor.local_endpoint(error).port();
}

void HttpFront::Connections::Serve()
{
    Accept();
    m_Thread = std::thread([this] { m_Io.run(); });
}

void HttpFront::Connections::Accept()
{
    m_Acceptor.async_accept([this](ErrorCode error, tcp::socket socket) {
        if (error == asio::error::operation_aborted)
            return;
        if (error == asio::error::no_descriptors || error == asio::error::no_buffer_space
            || error == asio::error::no_memory) {
            m_AcceptPause.expires_after(ACCEPT_PAUSE);
            m_AcceptPause.async_wait([this](ErrorCode paused) {
                if (!paused)
                    Accept();
            });
            return;
        }
        if (!error)
            Admit(std::move(socket));
        Accept();
    });
}

// A client at its cap, or any client once the services are at theirs, makes room by closing the idlest connection of
// the client that holds the most: on one address a hostile client and a player may share (every client of a machine
// reaches the services from 127.0.0.1), so the newcomer is never the one turned away while the other sits idle.
void HttpFront::Connections::Admit(tcp::socket socket)
{
    ErrorCode error;
    const auto peer = socket.remote_endpoint(error);
    if (error)
        return;
    const std::string client = peer.address().to_string();

    const auto mine = m_ByClient.find(client);
    if (mine != m_ByClient.end() && mine->second.size() >= m_Limits.maxConnectionsPerClient) {
        // When every one of them is being answered, they are done soon: the newcomer, who may be someone else on the
        // same address, is let in within the services' cap.
        if (Connection* idlest = Idlest(client))
            idlest->Close();
    }
    if (m_Open >= m_Limits.maxConnections) {
        const std::string* most = ClientHoldingMost();
        Connection* idlest = most ? Idlest(*most) : nullptr;
        if (!idlest)
            return;
        idlest->Close();
    }

    auto connection = std::make_shared<Connection>(*this, std::move(socket), client);
    m_ByClient[client].push_back(connection.get());
    ++m_Open;
    connection->Start();
}

HttpFront::Connection* HttpFront::Connections::Idlest(const std::string& client) const
{
    const auto found = m_ByClient.find(client);
    if (found == m_ByClient.end())
        return nullptr;
    Connection* idlest = nullptr;
    for (Connection* connection : found->second) {
        if (!connection->isBeingAnswered() && (!idlest || connection->lastProgress() < idlest->lastProgress()))
            idlest = connection;
    }
    return idlest;
}

const std::string* HttpFront::Connections::ClientHoldingMost() const
{
    const std::string* most = nullptr;
    size_t held = 0;
    for (const auto& [client, connections] : m_ByClient) {
        if (connections.size() > held) {
            held = connections.size();
            most = &client;
        }
    }
    return most;
}

void HttpFront::Connections::Answer(std::shared_ptr<Connection> connection, HttpRoutes::Asked asked,
                                    const HttpRoutes::Route* route)
{
    asio::post(m_Workers, [this, connection = std::move(connection), asked = std::move(asked), route]() mutable {
        HttpRoutes::Answer answer;
        if (!route) {
            answer = {.status = HTTP_NOT_FOUND,
                      .type = JSON_TYPE,
                      .body = m_Routes.Failure(nullptr, HTTP_NOT_FOUND, "The request cannot be served.")};
        } else {
            try {
                answer = route->handler(asked);
            } catch (const std::exception& failure) {
                Log::Error("The services failed to answer {} {}: {}", asked.method, asked.path, failure.what());
                answer = {.status = HTTP_SERVER_ERROR,
                          .type = JSON_TYPE,
                          .body = m_Routes.Failure(route, HTTP_SERVER_ERROR, "The server has failed.")};
            }
        }
        // The services' JSON shrinks several times; a download is already packed.
        if (asked.acceptsGzip && answer.type == JSON_TYPE && !answer.shared) {
            if (auto zipped = Gzipped(answer.body)) {
                answer.body = *std::move(zipped);
                answer.isGzipped = true;
            }
        }
        asio::post(m_Io, [connection = std::move(connection), answer = std::move(answer)]() mutable {
            connection->Send(std::move(answer), !connection->keepsAlive());
        });
    });
}

void HttpFront::Connections::Forget(Connection* connection)
{
    const auto found = m_ByClient.find(connection->client());
    if (found == m_ByClient.end())
        return;
    std::erase(found->second, connection);
    if (found->second.empty())
        m_ByClient.erase(found);
    --m_Open;
}

HttpFront::HttpFront(Limits limits, HttpRoutes routes)
    : m_Connections(std::make_unique<Connections>(limits, std::move(routes)))
{
}

HttpFront::~HttpFront() = default;

int HttpFront::Bind(const std::string& host, int port)
{
    return m_Connections->Bind(host, port);
}

void HttpFront::Serve()
{
    m_Connections->Serve();
}

} // namespace Velmora::Server
