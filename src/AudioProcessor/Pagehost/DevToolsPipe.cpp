/*
 * Sends commands to the browser and pairs the replies with them by number. post files the handler
 * under a new id and writes the command; the reader thread cuts the incoming bytes into messages,
 * and dispatch hands a reply to its handler or an event to onEvent. call is post plus a wait on a
 * promise, so it needs start to have run. pendingLock guards the handler table and the closed
 * flag, writeLock the command descriptor.
 */
#include "DevToolsPipe.h"

#include "PosixPipe.h"

#include <glog/logging.h>

#include <future>
#include <memory>

using namespace zunt::platform;

namespace
{
// Has the shape of the browser's own error replies, so handlers need no separate case for a closed
// pipe.
Json::Value closedReply()
{
    Json::Value reply;
    reply["error"]["message"] = "the browser's pipe is closed";
    return reply;
}

std::string toCompactJson (const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString (builder, value);
}
} // namespace

DevToolsPipe::DevToolsPipe (int toBrowserFd, int fromBrowserFd)
    : toBrowser (toBrowserFd), fromBrowser (fromBrowserFd), wakeFd (createWakeDescriptor())
{
}

DevToolsPipe::~DevToolsPipe()
{
    // Comes first because the reader uses both descriptors closed below.
    close();
    closeDescriptor (fromBrowser);
    closeDescriptor (wakeFd);
}

void DevToolsPipe::start (EventHandler eventHandler, std::function<void()> closedHandler)
{
    // Both handlers are in place before the thread starts, as the reader uses them without a lock.
    onEvent = std::move (eventHandler);
    onClosed = std::move (closedHandler);
    reader = std::thread (&DevToolsPipe::readMessages, this);
}

Json::Value DevToolsPipe::call (const std::string& method, const Json::Value& params, const std::string& sessionId,
                                std::chrono::milliseconds timeout)
{
    // Shared with the handler, which stays in pending after a time-out: a late reply then still
    // has a promise to fill.
    auto reply = std::make_shared<std::promise<Json::Value>>();
    auto answered = reply->get_future();
    if (! post (method, params, sessionId, [reply] (const Json::Value& message) { reply->set_value (message); }))
        throw DevToolsError (method + ": the browser's pipe is closed");

    if (answered.wait_for (timeout) != std::future_status::ready)
        throw DevToolsError (method + ": no reply in time");

    const Json::Value message = answered.get();
    if (message.isMember ("error"))
        throw DevToolsError (method + ": " + message["error"]["message"].asString());
    return message["result"];
}

bool DevToolsPipe::post (const std::string& method, const Json::Value& params, const std::string& sessionId,
                         ReplyHandler onReply)
{
    Json::Value command;
    int id = 0;
    {
        // Testing closed and filing the handler under one lock means that failPendingCommands
        // either finds the handler or post returns false, so no caller is left without an outcome.
        const std::lock_guard<std::mutex> lock (pendingLock);
        if (closed)
            return false;
        id = nextId++;
        // Filed before the write, as the reply can arrive before writeFully returns.
        pending[id] = std::move (onReply);
    }
    command["id"] = id;
    command["method"] = method;
    command["params"] = params.isNull() ? Json::Value (Json::objectValue) : params;
    if (! sessionId.empty())
        command["sessionId"] = sessionId;

    std::string text = toCompactJson (command);
    text.push_back ('\0');

    bool sent = false;
    {
        // Keeps the messages of two threads from mixing. It is not pendingLock, because a write
        // blocked on a full pipe would then also stop the reader, which may be what the browser is
        // waiting for.
        const std::lock_guard<std::mutex> lock (writeLock);
        sent = toBrowser >= 0 && writeFully (toBrowser, text.data(), text.size());
    }
    if (! sent)
    {
        LOG (WARNING) << "DevTools command " << method << " could not be sent";
        const std::lock_guard<std::mutex> lock (pendingLock);
        pending.erase (id);
    }
    return sent;
}

void DevToolsPipe::close()
{
    {
        const std::lock_guard<std::mutex> lock (writeLock);
        closeDescriptor (toBrowser);
    }
    signalWakeDescriptor (wakeFd);
    // A handler may call close on the reader thread, which cannot join itself.
    if (reader.joinable() && reader.get_id() != std::this_thread::get_id())
        reader.join();
}

void DevToolsPipe::readMessages()
{
    std::string buffer;
    char chunk[65536];

    for (;;)
    {
        const std::size_t got = readAvailable (fromBrowser, chunk, sizeof (chunk), wakeFd);
        if (got == 0)
            break;
        buffer.append (chunk, got);

        // A read can end inside a message. After {"id":1}, a NUL and {"id", the first 8 bytes are
        // dispatched, start becomes 9 and the last 5 bytes wait for the next read.
        std::size_t start = 0;
        for (std::size_t end; (end = buffer.find ('\0', start)) != std::string::npos; start = end + 1)
            dispatch (buffer.substr (start, end - start));
        buffer.erase (0, start);
    }

    // Waiting callers are released before onClosed hears of the end.
    failPendingCommands();
    if (onClosed)
        onClosed();
}

void DevToolsPipe::dispatch (const std::string& text)
{
    Json::Value message;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> parser (builder.newCharReader());
    if (! parser->parse (text.data(), text.data() + text.size(), &message, &errors) || ! message.isObject())
    {
        LOG (WARNING) << "unreadable DevTools message: " << errors;
        return;
    }

    if (message.isMember ("id"))
    {
        ReplyHandler handler;
        {
            const std::lock_guard<std::mutex> lock (pendingLock);
            const auto found = pending.find (message["id"].asInt());
            if (found == pending.end())
                return;
            // Taken out under the lock but run after it, since a handler that posts needs
            // pendingLock again.
            handler = std::move (found->second);
            pending.erase (found);
        }
        if (handler)
            handler (message);
        return;
    }

    if (onEvent && message.isMember ("method"))
        onEvent (message["method"].asString(), message["params"], message["sessionId"].asString());
}

void DevToolsPipe::failPendingCommands()
{
    std::map<int, ReplyHandler> unanswered;
    {
        const std::lock_guard<std::mutex> lock (pendingLock);
        closed = true;
        unanswered.swap (pending);
    }
    const Json::Value reply = closedReply();
    for (auto& entry : unanswered)
        if (entry.second)
            entry.second (reply);
}
