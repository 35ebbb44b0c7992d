#include "LoopbackServer.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest
{
std::string Request::header (const std::string& name) const
{
    for (const auto& line : headerLines)
        if (line.size() > name.size() && line[name.size()] == ':' && ::strncasecmp (line.c_str(), name.c_str(), name.size()) == 0)
            return line.substr (line.find_first_not_of (' ', name.size() + 1));
    return {};
}

void Gate::open()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        isOpen = true;
    }
    opened.notify_all();
}

void Gate::waitOpen()
{
    std::unique_lock<std::mutex> guard (lock);
    opened.wait (guard, [this] { return isOpen; });
}

namespace
{
/** Reads and writes over a plain socket or a TLS session on it. */
struct Connection
{
    int socket;
    SSL* tls;

    long read (char* buffer, int size) { return tls != nullptr ? SSL_read (tls, buffer, size) : ::recv (socket, buffer, size_t (size), 0); }
    void write (const std::string& text)
    {
        if (tls != nullptr)
            SSL_write (tls, text.data(), int (text.size()));
        else
            (void) ::send (socket, text.data(), text.size(), MSG_NOSIGNAL);
    }
};

bool readRequest (Connection& connection, Request& request)
{
    std::string data;
    char buffer[16384];
    size_t headerEnd = std::string::npos;
    while ((headerEnd = data.find ("\r\n\r\n")) == std::string::npos)
    {
        const long n = connection.read (buffer, sizeof (buffer));
        if (n <= 0)
            return false;
        data.append (buffer, size_t (n));
    }
    size_t lineStart = data.find ("\r\n") + 2;
    const std::string first = data.substr (0, lineStart - 2);
    request.method = first.substr (0, first.find (' '));
    request.path = first.substr (first.find (' ') + 1, first.rfind (' ') - first.find (' ') - 1);
    while (lineStart < headerEnd)
    {
        const size_t lineEnd = data.find ("\r\n", lineStart);
        request.headerLines.push_back (data.substr (lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 2;
    }
    const std::string length = request.header ("Content-Length");
    const size_t wanted = length.empty() ? 0 : size_t (std::stoul (length));
    request.body = data.substr (headerEnd + 4);
    if (request.header ("Expect") == "100-continue")
        connection.write ("HTTP/1.1 100 Continue\r\n\r\n");
    while (request.body.size() < wanted)
    {
        const long n = connection.read (buffer, sizeof (buffer));
        if (n <= 0)
            return false;
        request.body.append (buffer, size_t (n));
    }
    return true;
}
} // namespace

LoopbackServer::LoopbackServer (Handler chosen, const std::string& certificatePath, const std::string& keyPath)
    : handler (std::move (chosen))
{
    if (! certificatePath.empty())
    {
        tls = SSL_CTX_new (TLS_server_method());
        if (tls == nullptr || SSL_CTX_use_certificate_file (tls, certificatePath.c_str(), SSL_FILETYPE_PEM) != 1
            || SSL_CTX_use_PrivateKey_file (tls, keyPath.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error ("cannot load the test certificate");
    }
    listener = ::socket (AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    socklen_t size = sizeof (address);
    if (::bind (listener, reinterpret_cast<sockaddr*> (&address), size) != 0 || ::listen (listener, 16) != 0
        || ::getsockname (listener, reinterpret_cast<sockaddr*> (&address), &size) != 0)
        throw std::runtime_error ("cannot listen on the loopback");
    port = ntohs (address.sin_port);
    acceptor = std::thread ([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        stopping = true;
        for (int socket : openSockets)
            ::shutdown (socket, SHUT_RDWR);
    }
    stopped.notify_all();
    acceptor.join();
    for (auto& connection : connections)
        connection.join();
    ::close (listener);
    if (tls != nullptr)
        SSL_CTX_free (tls);
}

std::string LoopbackServer::baseUrl() const
{
    return std::string (tls != nullptr ? "https" : "http") + "://127.0.0.1:" + std::to_string (port);
}

std::vector<Request> LoopbackServer::requests()
{
    const std::lock_guard<std::mutex> guard (lock);
    return received;
}

void LoopbackServer::acceptLoop()
{
    while (! stopping)
    {
        pollfd waiting { listener, POLLIN, 0 };
        if (::poll (&waiting, 1, 20) <= 0)
            continue;
        const int socket = ::accept (listener, nullptr, nullptr);
        if (socket < 0)
            continue;
        const std::lock_guard<std::mutex> guard (lock);
        openSockets.push_back (socket);
        connections.emplace_back ([this, socket] { serve (socket); });
    }
}

void LoopbackServer::serve (int socket)
{
    SSL* session = nullptr;
    if (tls != nullptr)
    {
        session = SSL_new (tls);
        SSL_set_fd (session, socket);
    }
    Connection connection { socket, session };
    Request request;
    // One request per connection: the answer closes it.
    if ((session == nullptr || SSL_accept (session) == 1) && readRequest (connection, request))
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            received.push_back (request);
        }
        const Reply reply = handler (request);
        if (reply.stall)
        {
            std::unique_lock<std::mutex> guard (lock);
            stopped.wait (guard, [this] { return stopping.load(); });
        }
        else
        {
            const size_t first = reply.hold ? std::min (reply.holdAfter, reply.body.size()) : reply.body.size();
            std::string extra;
            for (const auto& line : reply.headers)
                extra += line + "\r\n";
            connection.write ("HTTP/1.1 " + std::to_string (reply.status) + " Status\r\n" + extra + "Content-Type: " + reply.contentType
                              + "\r\nContent-Length: " + std::to_string (reply.body.size()) + "\r\nConnection: close\r\n\r\n"
                              + reply.body.substr (0, first));
            if (reply.hold)
            {
                reply.hold();
                connection.write (reply.body.substr (first));
            }
        }
    }
    if (session != nullptr)
    {
        SSL_shutdown (session);
        SSL_free (session);
    }
    const std::lock_guard<std::mutex> guard (lock);
    openSockets.erase (std::find (openSockets.begin(), openSockets.end(), socket));
    ::close (socket);
}
} // namespace nettest
