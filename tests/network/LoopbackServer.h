#pragma once

// An HTTP(S) server on 127.0.0.1 for one test: it records every request and answers each with
// what the test's handler returns. A handler may also hold a request open until the server stops
// (a stalled server), so the client's time-out is what ends it.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace nettest
{
struct Request
{
    std::string method;
    std::string path;
    /** Header lines in arrival order, as sent ("Name: value"). */
    std::vector<std::string> headerLines;
    std::string body;

    /** The value of the first header of that name (case-insensitive); empty when none. */
    std::string header (const std::string& name) const;
};

struct Reply
{
    Reply (int code = 200, std::string text = {}, std::string type = "application/json")
        : status (code), body (std::move (text)), contentType (std::move (type))
    {
    }
    int status;
    std::string body;
    std::string contentType;
    /** More header lines ("Location: ..."). */
    std::vector<std::string> headers;
    /** Keep the connection open without answering until the server stops. */
    bool stall = false;
    /** When set: only the head and the first holdAfter bytes go out, then this is called, then
        the rest. */
    std::function<void()> hold;
    size_t holdAfter = 0;
};

/** Holds a reply's rest until opened; opens itself when it goes, so a failed test never hangs. */
class Gate
{
public:
    ~Gate() { open(); }
    void open();
    void waitOpen();

private:
    std::mutex lock;
    std::condition_variable opened;
    bool isOpen = false;
};

class LoopbackServer
{
public:
    using Handler = std::function<Reply (const Request&)>;

    /** Plain HTTP when certificatePath is empty, else TLS with that certificate and key. */
    explicit LoopbackServer (Handler handler, const std::string& certificatePath = {}, const std::string& keyPath = {});
    ~LoopbackServer();

    /** "http://127.0.0.1:port" or "https://127.0.0.1:port". */
    std::string baseUrl() const;
    std::vector<Request> requests();

private:
    void acceptLoop();
    void serve (int socket);

    Handler handler;
    SSL_CTX* tls = nullptr;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping { false };
    std::mutex lock;
    std::condition_variable stopped;
    std::vector<Request> received;
    std::vector<std::thread> connections;
    std::vector<int> openSockets;
    std::thread acceptor;
};
} // namespace nettest
