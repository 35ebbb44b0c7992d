#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

/** Runs work on the JUCE message thread for a caller on another thread and waits for it, unless
    the hand-off is closed: close() (by the owner, on the message thread, before it goes) wakes
    every waiter at once and makes later calls return straight away, so a pipe thread never
    waits forever on a message thread that is busy destroying the owner.

    Work that was posted but had not started when close() ran is skipped, never run late. */
class MessageThreadHandOff
{
public:
    MessageThreadHandOff();
    /** Closes. */
    ~MessageThreadHandOff();

    /** Any thread: runs work on the message thread (directly when called there); true when it
        ran to its end (what it throws is rethrown here), false when the hand-off was closed
        first. */
    bool run (const std::function<void()>& work);

    /** Message thread: no work is started any more, and every waiting run returns false. */
    void close();

    MessageThreadHandOff (const MessageThreadHandOff&) = delete;
    MessageThreadHandOff& operator= (const MessageThreadHandOff&) = delete;

private:
    struct Shared
    {
        std::mutex lock;
        std::condition_variable changed;
        bool closed = false;
    };
    std::shared_ptr<Shared> shared;
};
