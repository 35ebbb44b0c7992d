#pragma once

#include "CPipe.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

/** Carries the page's native calls and load notices to the program over the request pipe, one
    at a time and in the order they came: a call is its name and argument, answered by exactly
    one reply text on the reply pipe before the next message goes out; a load notice is
    "FINISHLOADING" and the address, with no reply. */
class NativeBridge
{
public:
    /** The reply for the page ("undefined" when the program's reply was empty). */
    using Answer = std::function<void (const std::string& requestId, const std::string& body)>;
    /** The program cannot be reached any more. */
    using Refusal = std::function<void (const std::string& requestId)>;

    /** The descriptors stay the caller's. */
    NativeBridge (int requestFd, int replyFd, Answer answer, Refusal refusal);
    ~NativeBridge();

    void start();
    /** Any thread; never blocks. */
    void postCall (const std::string& requestId, const std::string& name, const std::string& argument);
    void postLoadNotice (const std::string& url);

    /** Ends the worker, also when it waits for a reply; calls not carried yet are refused. */
    void stop();

    NativeBridge (const NativeBridge&) = delete;
    NativeBridge& operator= (const NativeBridge&) = delete;

private:
    struct Message
    {
        std::string requestId; // empty for a load notice
        std::string first;     // name, or "FINISHLOADING"
        std::string second;    // argument, or the address
    };

    void run();
    void carry (const Message& message);

    int wakeFd;
    CPipe requests;
    CPipe replies;
    Answer answer;
    Refusal refusal;

    std::mutex lock;
    std::condition_variable queued;
    std::deque<Message> queue;
    bool stopping = false;
    bool programGone = false; // worker only
    std::thread worker;
};
