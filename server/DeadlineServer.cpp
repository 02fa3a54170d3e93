/*
 * Takes every accepted socket out of httplib's hands and carries it through reading, working,
 * writing and closing. The listening thread passes the socket to Connections::Adopt(), and a
 * single poll() thread gathers the request, with ReadFraming() working out where it ends. A pool
 * worker then runs the library over those bytes through BufferStream, and the finished Answer goes
 * back to the poll thread to be sent. What passes to the poll thread lies in lists under m_Mutex,
 * and whoever adds to one calls Wake() afterwards. A connection carries one request, and is closed
 * after its answer.
 */
#include "server/DeadlineServer.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <optional>
#include <ranges>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Velmora::Server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t READ_CHUNK = 16 * 1024;
constexpr const char* HEADER_END = "\r\n\r\n";
// Header lengths in this code stop before these four bytes, so they are added wherever a whole
// request is measured.
constexpr size_t HEADER_END_LENGTH = 4;
constexpr const char* CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

constexpr int HTTP_BAD_REQUEST = 400;
constexpr int HTTP_REQUEST_TIMEOUT = 408;
constexpr int HTTP_LENGTH_REQUIRED = 411;
constexpr int HTTP_TOO_LARGE = 413;
constexpr int HTTP_HEADER_TOO_LARGE = 431;

// The listening thread hands each connection over at once, so that accepting never waits on a client.
class InlineQueue final : public httplib::TaskQueue {
public:
    // The task ends in process_and_close_socket(), which only hands the socket on, so running it
    // in place takes next to no time.
    void enqueue(std::function<void()> task) override { task(); }
    // Nothing is ever queued, so there is nothing to wait for.
    void shutdown() override {}
};

// The shared bytes that a body's provider is handing to the library on this thread.
thread_local std::shared_ptr<const std::string> t_Sharing;

} // namespace

// The bytes of an answer, in pieces: some its own, some shared with other answers.
class DeadlineServer::Answer {
public:
    Answer() = default;
    explicit Answer(std::string text) { Append(text.data(), text.size()); }

    // Bytes that lie inside t_Sharing are kept as a view with a share of their owner; others are
    // copied. Letting go of m_Own after a shared piece makes the next copied bytes start a new
    // piece, which keeps the order. A header, a shared file and a trailer thus become three
    // pieces.
    void Append(const char* bytes, size_t size)
    {
        if (t_Sharing && bytes >= t_Sharing->data() && bytes + size <= t_Sharing->data() + t_Sharing->size()) {
            m_Pieces.push_back({t_Sharing, {bytes, size}});
            m_Own.reset();
        } else {
            if (!m_Own) {
                m_Own = std::make_shared<std::string>();
                m_Pieces.push_back({m_Own, {}});
            }
            m_Own->append(bytes, size);
            // The append may have moved the string's bytes, so the view is taken again.
            m_Pieces.back().view = *m_Own;
        }
        m_Size += size;
    }

    size_t size() const { return m_Size; }

    // What follows the first so many bytes, up to the end of the piece that they are in.
    std::string_view After(size_t offset) const
    {
        // With pieces of 200 and 5000 bytes, offset 300 passes the first, becomes 100, and gives
        // the last 4900 bytes of the second. The caller asks again with a larger offset until all
        // is sent.
        for (const Piece& piece : m_Pieces) {
            if (offset < piece.view.size())
                return piece.view.substr(offset);
            offset -= piece.view.size();
        }
        return {};
    }

private:
    // The view points into the string that the pointer keeps alive. That string stays where it is
    // when the Answer is moved between threads, so the view stays valid.
    struct Piece {
        std::shared_ptr<const std::string> bytes;
        std::string_view view;
    };
    std::vector<Piece> m_Pieces;
    std::shared_ptr<std::string> m_Own; // The last piece, while it is one of this answer's own.
    size_t m_Size = 0;
};

namespace {

// A request that has arrived whole, read by the library as if from its socket; the answer is kept to be sent.
class BufferStream final : public httplib::Stream {
public:
    // Request and answer are held by reference, so both must outlive the stream.
    BufferStream(const std::string& request, socket_t socket, DeadlineServer::Answer& answer)
        : m_Request(request), m_Socket(socket), m_Answer(answer)
    {
    }

    bool is_readable() const override { return m_Read < m_Request.size(); }
    // Writing only adds to the answer in memory, so it never has to wait for the client.
    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, size_t size) override
    {
        // Once everything is read the count is 0, which the library takes as the end of the
        // connection, not as a reason to wait.
        const size_t count = std::min(size, m_Request.size() - m_Read);
        std::copy_n(m_Request.data() + m_Read, count, bytes);
        m_Read += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, size_t size) override
    {
        m_Answer.Append(bytes, size);
        return static_cast<ssize_t>(size);
    }

    // The services ask nothing of the peer.
    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        ip.clear();
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override { get_remote_ip_and_port(ip, port); }
    socket_t socket() const override { return m_Socket; }

private:
    const std::string& m_Request;
    size_t m_Read = 0;
    socket_t m_Socket;
    DeadlineServer::Answer& m_Answer;
};

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

struct Refused {
    int status = 0;
    std::string reason;
};

// Knows just the statuses that this file refuses with; the default is the text for 431, so a new
// status needs a case of its own.
const char* StatusText(int status)
{
    switch (status) {
    case HTTP_BAD_REQUEST: return "Bad Request";
    case HTTP_REQUEST_TIMEOUT: return "Request Timeout";
    case HTTP_LENGTH_REQUIRED: return "Length Required";
    case HTTP_TOO_LARGE: return "Payload Too Large";
    default: return "Request Header Fields Too Large";
    }
}

// What the header of a request says of what follows it.
struct Framing {
    size_t length = 0; // Of the whole request, header included.
    bool expectsContinue = false;
    size_t expectBegin = 0; // The line of the expectation, which is answered here and not again by the library.
    size_t expectEnd = 0;
};

// Needs a request whose header end was already found at headerLength, since the searches for line
// ends below are not checked. Gives either the length of the whole request or the reason to turn
// it away.
std::variant<Framing, Refused> ReadFraming(std::string_view request, size_t headerLength, size_t maxBodyBytes)
{
    Framing framing;
    std::optional<size_t> bodyLength;
    // Skips the request line. When no header lines follow it, this is already past headerLength
    // and the loop does not run.
    size_t lineBegin = request.find("\r\n") + 2;
    while (lineBegin < headerLength) {
        const size_t lineEnd = request.find("\r\n", lineBegin);
        const std::string_view line = request.substr(lineBegin, lineEnd - lineBegin);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return Refused{HTTP_BAD_REQUEST, "The request cannot be read."};
        const std::string name = Lowered(Trimmed(line.substr(0, colon)));
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (name == "transfer-encoding")
            return Refused{HTTP_LENGTH_REQUIRED, "The request must give the length of its body."};
        if (name == "content-length") {
            size_t length = 0;
            // The number must fill the whole value, so "12a", "-5" and an empty value are refused.
            // A repeated header passes if it gives the same number; two different ones would leave
            // the end of the body unclear.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (value.empty() || error != std::errc() || end != value.data() + value.size()
                || (bodyLength && *bodyLength != length))
                return Refused{HTTP_BAD_REQUEST, "The request gives no single length."};
            bodyLength = length;
        }
        if (name == "expect" && Lowered(value) == "100-continue") {
            framing.expectsContinue = true;
            framing.expectBegin = lineBegin;
            framing.expectEnd = lineEnd + 2;
        }
        lineBegin = lineEnd + 2;
    }
    // Checked before the sum below, so that a huge length cannot overflow it.
    if (bodyLength.value_or(0) > maxBodyBytes)
        return Refused{HTTP_TOO_LARGE, "The request is too large."};
    // A header of 100 bytes with a body of 20 gives 124. Without a Content-Length the request ends
    // with its header.
    framing.length = headerLength + HEADER_END_LENGTH + bodyLength.value_or(0);
    return framing;
}

} // namespace

class DeadlineServer::Connections {
public:
    Connections(DeadlineServer& server, Limits limits, RefusalBody refusalBody)
        : m_Server(server),
          m_Limits(limits),
          m_RefusalBody(std::move(refusalBody)),
          m_Wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
          m_Workers(limits.workerCount)
    {
        if (m_Wake < 0)
            throw std::runtime_error("The services cannot watch their connections.");
        // Started in the body and not among the initializers, because Run() uses members that are
        // declared after m_Thread and must exist first.
        m_Thread = std::thread([this] { Run(); });
    }

    // The order matters: the connections' thread ends first, so that no more work reaches the
    // pool, and the pool next. Workers still call Wake() as they finish, so m_Wake is closed last.
    ~Connections()
    {
        {
            const std::scoped_lock lock(m_Mutex);
            m_IsStopping = true;
        }
        Wake();
        m_Thread.join();
        m_Workers.shutdown();
        for (const auto& [socket, connection] : m_Open)
            close(socket);
        for (const socket_t socket : m_Adopted)
            close(socket);
        for (const auto& [socket, answer] : m_Answered)
            close(socket);
        close(m_Wake);
    }

    // From the listening thread.
    void Adopt(socket_t socket)
    {
        {
            const std::scoped_lock lock(m_Mutex);
            m_Adopted.push_back(socket);
        }
        Wake();
    }

private:
    // Closing: the whole answer is with the system, and whatever the client still sends is read and dropped until it
    // closes its side, so that closing never resets the connection while some of the answer is on its way.
    enum class Stage { Reading, Working, Writing, Closing };

    struct Connection {
        Stage stage = Stage::Reading;
        Clock::time_point deadline;
        std::string request;
        // Stays npos until the header has been read and accepted, which also tells Receive()
        // whether framing is filled in.
        size_t headerLength = std::string::npos;
        Framing framing;
        Answer answer;
        size_t sent = 0;  // Handed to the system, which may hold megabytes of it.
        size_t taken = 0; // Taken by the client, as far as was last looked.
    };

    // May be called from any thread. Several calls before the next read add up in the counter and
    // cause one wakeup, so callers put their work in a list first and the reader takes whole
    // lists.
    void Wake() const
    {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = write(m_Wake, &one, sizeof(one));
    }

    void Run()
    {
        std::vector<pollfd> watched;
        for (;;) {
            if (!TakeHandedOver())
                return;
            // The list is built anew each round, since serving changes stages and closes sockets.
            // The wakeup comes first, and the loop over the sockets skips it.
            watched.assign(1, {.fd = m_Wake, .events = POLLIN, .revents = 0});
            auto nearest = Clock::time_point::max();
            for (const auto& [socket, connection] : m_Open) {
                // A worker has the request now: the socket is neither watched nor timed until its
                // answer comes back.
                if (connection.stage == Stage::Working)
                    continue;
                const short events = connection.stage == Stage::Writing ? POLLOUT : POLLIN;
                watched.push_back({.fd = socket, .events = events, .revents = 0});
                nearest = std::min(nearest, connection.deadline);
            }
            poll(watched.data(), watched.size(), TimeoutUntil(nearest));

            for (const pollfd& entry : watched | std::views::drop(1)) {
                // Serving a connection can erase only that connection, so the later entries are
                // still found in m_Open.
                if (entry.revents != 0)
                    Serve(entry.fd, m_Open.at(entry.fd));
            }
            CloseOverdue();
        }
    }

    // Gives poll() its timeout: -1 waits without end when no connection has a deadline, and a
    // deadline already past gives 0, as a negative number would mean waiting for ever.
    static int TimeoutUntil(Clock::time_point deadline)
    {
        if (deadline == Clock::time_point::max())
            return -1;
        // Rounded up, so that 0.4 ms left becomes 1 and not 0, which would spin until the
        // deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        return static_cast<int>(std::max<int64_t>(left.count(), 0));
    }

    // Takes the new connections and the finished answers; false once stopping.
    bool TakeHandedOver()
    {
        uint64_t count = 0;
        // The counter is emptied before the lists are taken. Anything added after that sets it
        // again, so the next poll() returns at once and no handover is missed.
        [[maybe_unused]] const auto read = ::read(m_Wake, &count, sizeof(count));

        std::vector<socket_t> adopted;
        std::vector<std::pair<socket_t, Answer>> answered;
        {
            const std::scoped_lock lock(m_Mutex);
            if (m_IsStopping)
                return false;
            adopted.swap(m_Adopted);
            answered.swap(m_Answered);
        }
        for (auto& [socket, answer] : answered) {
            // The entry is sure to be there: a connection in the Working stage is neither served
            // nor closed as overdue.
            Connection& connection = m_Open.at(socket);
            connection.stage = Stage::Writing;
            connection.answer = std::move(answer);
            connection.deadline = Clock::now() + m_Limits.answerStall;
        }
        for (const socket_t socket : adopted) {
            // Connections of every stage count, also those that wait for a worker or for their
            // client to close.
            if (m_Open.size() >= m_Limits.maxConnections) {
                close(socket);
                continue;
            }
            const int enabled = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &enabled, sizeof(enabled));
            // One blocking call on this thread would hold up all the other connections, so a
            // socket that cannot be switched is closed.
            if (fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK) < 0) {
                close(socket);
                continue;
            }
            // The deadline is set once here and not moved as bytes arrive, so a client that
            // trickles its request gains no time.
            m_Open[socket] = {.deadline = Clock::now() + m_Limits.requestDeadline};
        }
        return true;
    }

    void Serve(socket_t socket, Connection& connection)
    {
        if (connection.stage == Stage::Reading)
            Receive(socket, connection);
        else if (connection.stage == Stage::Writing)
            Send(socket, connection);
        else if (connection.stage == Stage::Closing)
            Drain(socket);
    }

    // Reads until the socket is empty for now or the client has closed its side; the latter, or an
    // error, closes the connection.
    void Drain(socket_t socket)
    {
        char bytes[READ_CHUNK];
        for (;;) {
            const ssize_t count = recv(socket, bytes, sizeof(bytes), 0);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (count <= 0)
                return Close(socket);
        }
    }

    // Reads all that has arrived, then waits for more, closes, or hands the request to a worker.
    // FindHeader() may refuse and thereby erase the connection, so after it fails the reference
    // must not be used.
    void Receive(socket_t socket, Connection& connection)
    {
        char bytes[READ_CHUNK];
        bool hasEnded = false; // A client may close its side once it has sent its request.
        for (;;) {
            const ssize_t count = recv(socket, bytes, sizeof(bytes), 0);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            if (count < 0)
                return Close(socket);
            if (count == 0) {
                hasEnded = true;
                break;
            }
            connection.request.append(bytes, static_cast<size_t>(count));
            // This is the longest request that can be accepted. Beyond it, either the whole
            // request is here or it is about to be refused, so reading on would only fill memory.
            if (connection.request.size() > m_Limits.maxHeaderBytes + m_Limits.maxBodyBytes + HEADER_END_LENGTH)
                break;
        }
        if (connection.headerLength == std::string::npos && !FindHeader(socket, connection)) {
            // A refusal may have closed the connection already.
            const auto open = m_Open.find(socket);
            if (hasEnded && open != m_Open.end() && open->second.stage == Stage::Reading)
                Close(socket);
            return;
        }
        // A client that closed its side can send no more, so a request still short of its length
        // will never be whole.
        if (connection.request.size() < connection.framing.length)
            return hasEnded ? Close(socket) : void();

        // Bytes past the request are dropped, as the connection answers just one.
        connection.request.resize(connection.framing.length);
        // The line goes together with its line end, so the lines around it, or the blank line
        // after the header, still join up.
        if (connection.framing.expectsContinue)
            connection.request.erase(connection.framing.expectBegin,
                                     connection.framing.expectEnd - connection.framing.expectBegin);
        connection.stage = Stage::Working;
        // The request is moved into the task, and the worker touches the socket number but not the
        // Connection, which belongs to the poll thread.
        m_Workers.enqueue([this, socket, request = std::move(connection.request)] {
            Answer answer = m_Server.AnswerTo(request, socket);
            {
                const std::scoped_lock lock(m_Mutex);
                m_Answered.emplace_back(socket, std::move(answer));
            }
            Wake();
        });
    }

    // False while the header has not arrived whole, or when the request is turned away.
    bool FindHeader(socket_t socket, Connection& connection)
    {
        const size_t end = connection.request.find(HEADER_END);
        // An end beyond the limit means that the request is longer than the limit too, so an
        // overlong header is refused whether or not its end has come. Otherwise there is simply
        // more to wait for.
        if (end == std::string::npos || end > m_Limits.maxHeaderBytes) {
            if (connection.request.size() > m_Limits.maxHeaderBytes)
                Refuse(socket, connection, {HTTP_HEADER_TOO_LARGE, "The request's header is too large."});
            return false;
        }
        auto framing = ReadFraming(connection.request, end, m_Limits.maxBodyBytes);
        if (auto* refused = std::get_if<Refused>(&framing)) {
            Refuse(socket, connection, *refused);
            return false;
        }
        connection.headerLength = end;
        connection.framing = std::get<Framing>(framing);
        // Such a client holds its body back until it is told to go on. If the body is already
        // here, there is nothing to ask for.
        if (connection.framing.expectsContinue && connection.request.size() < connection.framing.length)
            send(socket, CONTINUE, std::char_traits<char>::length(CONTINUE), MSG_NOSIGNAL);
        return true;
    }

    // Replaces whatever stage the connection was in and tries to send at once. That may close it,
    // so callers must not use the connection afterwards.
    void Refuse(socket_t socket, Connection& connection, const Refused& refused)
    {
        const std::string body = m_RefusalBody(refused.status, refused.reason);
        connection.answer = Answer(fmt::format("HTTP/1.1 {} {}\r\nContent-Type: application/json\r\nContent-Length: "
                                               "{}\r\nConnection: close\r\n\r\n{}",
                                               refused.status, StatusText(refused.status), body.size(), body));
        connection.stage = Stage::Writing;
        connection.deadline = Clock::now() + m_Limits.answerStall;
        Send(socket, connection);
    }

    // Sends until the system's buffer is full, and goes on from connection.sent at the next
    // POLLOUT. The connection may be gone when this returns.
    void Send(socket_t socket, Connection& connection)
    {
        while (connection.sent < connection.answer.size()) {
            const std::string_view next = connection.answer.After(connection.sent);
            // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and by
            // default end the whole process.
            const ssize_t count = send(socket, next.data(), next.size(), MSG_NOSIGNAL);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (count < 0)
                return Close(socket);
            connection.sent += static_cast<size_t>(count);
            connection.deadline = Clock::now() + m_Limits.answerStall;
        }
        // Tells the client that the answer is complete while its own side can still be read.
        shutdown(socket, SHUT_WR);
        connection.stage = Stage::Closing;
        // Lets go of the bytes, shared ones included, while the connection waits for the client.
        // The count in sent stays, as Taken() still needs it.
        connection.answer = {};
        Drain(socket);
    }

    // How much of the answer the client has taken: what was handed to the system less what it still holds.
    static size_t Taken(socket_t socket, const Connection& connection)
    {
        int held = 0;
        if (ioctl(socket, SIOCOUTQ, &held) != 0 || held < 0)
            return connection.taken;
        // With 100000 bytes sent and 30000 still held, the client has taken 70000. The minimum
        // keeps the unsigned subtraction from going below zero.
        return connection.sent - std::min(connection.sent, static_cast<size_t>(held));
    }

    void CloseOverdue()
    {
        const auto now = Clock::now();
        // Gathered first, because refusing or closing can erase from m_Open, which must not happen
        // to the entry that the loop stands on.
        std::vector<socket_t> overdue;
        for (auto& [socket, connection] : m_Open) {
            if (connection.stage == Stage::Working || connection.deadline > now)
                continue;
            // A client that goes on reading is not stalled, though the system's buffer has not yet made room.
            if (connection.stage == Stage::Writing || connection.stage == Stage::Closing) {
                // Say 3 MB are sent: if 2 MB are held at the first look, 1 MB is taken and the
                // time is renewed. If 2 MB are still held at the next, nothing has moved and the
                // connection is closed.
                if (const size_t taken = Taken(socket, connection); taken > connection.taken) {
                    connection.taken = taken;
                    connection.deadline = now + m_Limits.answerStall;
                    continue;
                }
            }
            overdue.push_back(socket);
        }
        for (const socket_t socket : overdue) {
            Connection& connection = m_Open.at(socket);
            // Only a client that is still sending can be told why; one that has stalled on an
            // answer would not take another.
            if (connection.stage == Stage::Reading)
                Refuse(socket, connection, {HTTP_REQUEST_TIMEOUT, "The request did not arrive in time."});
            else
                Close(socket);
        }
    }

    // The system may give the same number to the next connection accepted, so the entry has to go
    // along with the socket.
    void Close(socket_t socket)
    {
        m_Open.erase(socket);
        close(socket);
    }

    DeadlineServer& m_Server;
    const Limits m_Limits;
    const RefusalBody m_RefusalBody;
    const int m_Wake;
    httplib::ThreadPool m_Workers;
    std::thread m_Thread;

    std::unordered_map<socket_t, Connection> m_Open; // Only the connections' thread touches these.

    std::mutex m_Mutex;
    bool m_IsStopping = false;
    std::vector<socket_t> m_Adopted;
    std::vector<std::pair<socket_t, Answer>> m_Answered;
};

DeadlineServer::DeadlineServer(Limits limits, RefusalBody refusalBody)
    : m_Connections(std::make_unique<Connections>(*this, limits, std::move(refusalBody)))
{
    // The library calls this when it starts to listen, and owns the queue that it gets.
    new_task_queue = [] { return new InlineQueue; };
}

// Defined here, where Connections is a complete type. It is destroyed before the base class, so
// the workers have ended while the handlers that they run still exist.
DeadlineServer::~DeadlineServer() = default;

bool DeadlineServer::process_and_close_socket(socket_t socket)
{
    // The socket now belongs to m_Connections, which closes it; it must not be closed here,
    // whatever the inherited name says.
    m_Connections->Adopt(socket);
    return true;
}

DeadlineServer::Answer DeadlineServer::AnswerTo(const std::string& request, socket_t socket)
{
    Answer answer;
    BufferStream stream(request, socket, answer);
    bool isClosed = false;
    // The true marks this as the connection's last request, so the library announces the close in
    // its answer.
    process_request(stream, true, isClosed, [](httplib::Request&) {});
    return answer;
}

void DeadlineServer::SetSharedContent(httplib::Response& response, std::shared_ptr<const std::string> bytes,
                                      const std::string& type)
{
    const size_t size = bytes->size();
    // The answer then keeps a share of the bytes, where it would copy what it is given.
    auto provider = [bytes = std::move(bytes)](size_t offset, size_t length, httplib::DataSink& sink) {
        // Lets Answer::Append() recognise the bytes during this write, since the library passes on
        // only a pointer and a size.
        t_Sharing = bytes;
        const bool isWritten = sink.write(bytes->data() + offset, length);
        // Cleared at once, so that this worker does not keep the bytes alive or match later writes
        // against them.
        t_Sharing.reset();
        return isWritten;
    };
    response.set_content_provider(size, type, std::move(provider));
}

} // namespace Velmora::Server
