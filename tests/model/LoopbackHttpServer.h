/*
 * Answers HTTP requests from a worker thread that the constructor starts and the destructor stops
 * and joins. Tests register replies with route, hand the result of url to the client under test
 * and read the request count afterwards. The mutex guards the routes and the stop flag, which both
 * threads touch; the counter is atomic instead.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the download tests: one thread, one connection at a
// time, replies chosen by path. It counts the requests it gets and can stall a reply until it is
// stopped.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace modeltest
{
class LoopbackHttpServer
{
public:
    struct Reply
    {
        static Reply of (int status, std::string body, std::string headers = {})
        {
            Reply reply;
            reply.status = status;
            reply.body = std::move (body);
            reply.headers = std::move (headers);
            return reply;
        }
        // The Content-Length header still announces the full body, so the client receives the
        // first bytes and keeps waiting for the rest.
        static Reply stalling (std::string body, size_t sentBeforeTheStall)
        {
            Reply reply = of (200, std::move (body));
            reply.stall = true;
            reply.stallAfter = sentBeforeTheStall;
            return reply;
        }

        int status = 200;
        std::string body;
        /** Extra header lines, each ending in CR LF. */
        std::string headers;
        /** Send the headers and this much of the body, then wait until the server stops. */
        bool stall = false;
        size_t stallAfter = 0;
    };

    LoopbackHttpServer()
    {
        listener = ::socket (AF_INET, SOCK_STREAM, 0);
        if (listener < 0)
            throw std::runtime_error ("no socket");
        const int yes = 1;
        ::setsockopt (listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof (yes));
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname then reads back for url.
        address.sin_port = 0;
        socklen_t length = sizeof (address);
        if (::bind (listener, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0 || ::listen (listener, 8) != 0
            || ::getsockname (listener, reinterpret_cast<sockaddr*> (&address), &length) != 0)
            throw std::runtime_error ("cannot listen on the loopback interface");
        port = ntohs (address.sin_port);
        // Started last, when the listening socket and the port are ready for use.
        worker = std::thread ([this] { serve(); });
    }

    ~LoopbackHttpServer()
    {
        {
            // Setting the flag under the mutex means a stalled reply cannot miss the wake-up
            // between checking the flag and going to sleep.
            std::lock_guard<std::mutex> lock (mutex);
            stopping = true;
        }
        stopped.notify_all();
        // The join comes before the close, so the worker never polls a descriptor that is already
        // closed.
        worker.join();
        ::close (listener);
    }

    LoopbackHttpServer (const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator= (const LoopbackHttpServer&) = delete;

    // Can be called while the server runs; a second reply for the same path replaces the first.
    void route (const std::string& path, Reply reply)
    {
        std::lock_guard<std::mutex> lock (mutex);
        routes[path] = std::move (reply);
    }

    std::string url (const std::string& path) const { return "http://127.0.0.1:" + std::to_string (port) + path; }
    int requests() const { return requestCount.load(); }

private:
    void serve()
    {
        while (! isStopping())
        {
            pollfd waiting { listener, POLLIN, 0 };
            // The 20 ms limit brings the loop back to the stop flag even when no client connects.
            if (::poll (&waiting, 1, 20) <= 0)
                continue;
            const int connection = ::accept (listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            answer (connection);
            ::close (connection);
        }
    }

    void answer (int connection)
    {
        std::string request;
        char buffer[4096];
        // Reads up to the blank line that ends the headers, which may take several receives. A
        // request body is not waited for.
        while (request.find ("\r\n\r\n") == std::string::npos)
        {
            pollfd readable { connection, POLLIN, 0 };
            // A client that stays silent for two seconds is dropped without a reply and is not
            // counted, so it cannot block the worker for good.
            if (::poll (&readable, 1, 2000) <= 0)
                return;
            const ssize_t n = ::recv (connection, buffer, sizeof (buffer), 0);
            if (n <= 0)
                return;
            request.append (buffer, size_t (n));
        }
        ++requestCount;
        // For "GET /a HTTP/1.1" the path starts at index 4 and ends before the space at 6, giving
        // "/a". A query string would stay part of the path and of the lookup.
        const size_t pathStart = request.find (' ') + 1;
        const std::string path = request.substr (pathStart, request.find (' ', pathStart) - pathStart);

        Reply reply;
        {
            // The reply is copied so that the lock is not held while sending.
            std::lock_guard<std::mutex> lock (mutex);
            const auto found = routes.find (path);
            reply = found != routes.end() ? found->second : Reply::of (404, "no such route");
        }
        std::string text = "HTTP/1.1 " + std::to_string (reply.status) + " Reply\r\nContent-Length: " + std::to_string (reply.body.size())
                           + "\r\nConnection: close\r\n" + reply.headers + "\r\n";
        // MSG_NOSIGNAL keeps a client that has hung up from ending the test process with SIGPIPE.
        text += reply.stall ? reply.body.substr (0, reply.stallAfter) : reply.body;
        ::send (connection, text.data(), text.size(), MSG_NOSIGNAL);
        if (reply.stall)
        {
            // The wait releases the mutex, so route still works meanwhile, but further connections
            // stay unanswered because the only worker is here.
            std::unique_lock<std::mutex> lock (mutex);
            stopped.wait (lock, [this] { return stopping; });
        }
    }

    bool isStopping()
    {
        std::lock_guard<std::mutex> lock (mutex);
        return stopping;
    }

    int listener = -1;
    int port = 0;
    std::atomic<int> requestCount { 0 };
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, Reply> routes;
    std::thread worker;
};
} // namespace modeltest
