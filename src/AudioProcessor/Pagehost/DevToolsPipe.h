#pragma once

#include <json/json.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

/** A DevTools command failed: an error reply, no reply in time, or the browser is gone. */
class DevToolsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** The browser's DevTools protocol over its remote-debugging pipe: JSON messages, each ended
    by a NUL byte; commands carry an "id" that their reply repeats, events carry a "method".

    Threads: commands may be sent from any thread; events and replies are handled on the
    reader thread, in the order the browser sent them, so handlers must not wait on the
    browser themselves (call() from a handler would never return). */
class DevToolsPipe
{
public:
    using EventHandler = std::function<void (const std::string& method, const Json::Value& params,
                                             const std::string& sessionId)>;
    using ReplyHandler = std::function<void (const Json::Value& reply)>;

    /** Takes over both descriptors: the one the browser reads commands from and the one it
        writes replies and events on. */
    DevToolsPipe (int toBrowserFd, int fromBrowserFd);
    ~DevToolsPipe();

    /** Starts reading. onClosed runs once, on the reader thread, when the browser's end closes. */
    void start (EventHandler onEvent, std::function<void()> onClosed);

    /** Sends a command and waits for its "result". Throws DevToolsError. */
    Json::Value call (const std::string& method, const Json::Value& params, const std::string& sessionId,
                      std::chrono::milliseconds timeout);

    /** Sends a command without waiting; onReply (if any) gets the whole reply, or an error
        reply when the pipe closes first. False when the pipe is closed already. */
    bool post (const std::string& method, const Json::Value& params, const std::string& sessionId,
               ReplyHandler onReply = {});

    /** Closes the command end (the browser ends when it sees that) and waits for the reader. */
    void close();

    DevToolsPipe (const DevToolsPipe&) = delete;
    DevToolsPipe& operator= (const DevToolsPipe&) = delete;

private:
    void readMessages();
    void dispatch (const std::string& text);
    void failPendingCommands();

    int toBrowser;
    int fromBrowser;
    int wakeFd;

    std::mutex writeLock;
    std::mutex pendingLock;
    std::map<int, ReplyHandler> pending;
    int nextId = 1;
    bool closed = false;

    EventHandler onEvent;
    std::function<void()> onClosed;
    std::thread reader;
};
