/*
 * Carries a closure over to the JUCE message thread and blocks the calling thread until it has
 * run. One mutex and one condition variable in Shared guard the closed flag and the progress flags
 * of every waiting call. close() and the posted closure both lock that mutex, so a piece of work
 * is either skipped entirely or runs to its end.
 */
#include "MessageThreadHandOff.h"

#include <juce_events/juce_events.h>

#include <exception>

MessageThreadHandOff::MessageThreadHandOff() : shared (std::make_shared<Shared>()) {}

MessageThreadHandOff::~MessageThreadHandOff() { close(); }

bool MessageThreadHandOff::run (const std::function<void()>& work)
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (manager == nullptr)
        return false;
    if (manager->isThisTheMessageThread())
    {
        {
            // The lock is dropped before the work runs: std::mutex is not recursive, so work that
            // itself calls run() or close() would otherwise deadlock.
            const std::lock_guard<std::mutex> guard (shared->lock);
            if (shared->closed)
                return false;
        }
        work();
        return true;
    }

    // One call's state, kept alive by the posted message too: the caller may give up first.
    struct Call
    {
        std::function<void()> work;
        bool started = false;
        bool finished = false;
        std::exception_ptr error;
    };
    auto call = std::make_shared<Call>();
    call->work = work;
    {
        const std::lock_guard<std::mutex> guard (shared->lock);
        if (shared->closed)
            return false;
    }
    // The closure holds its own reference to the shared state, not this, because it may be
    // delivered after the hand-off object is gone.
    auto state = shared;
    const bool posted = juce::MessageManager::callAsync ([state, call] {
        {
            const std::lock_guard<std::mutex> guard (state->lock);
            // Closing happens on this thread too, so it cannot overlap the work below.
            if (state->closed)
                return;
            call->started = true;
        }
        try
        {
            call->work();
        }
        catch (...)
        {
            // Kept for the waiting caller, so it does not escape into the message loop; finished
            // is still set below, otherwise the caller would never wake.
            call->error = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> guard (state->lock);
            call->finished = true;
        }
        state->changed.notify_all();
    });
    if (! posted)
        return false;

    std::unique_lock<std::mutex> guard (shared->lock);
    // Once started is set, closing no longer ends the wait: the work may use the caller's locals,
    // which must stay alive until it finishes. The condition is shared by all calls, so each
    // waiter tests its own flags.
    shared->changed.wait (guard, [&] { return call->finished || (shared->closed && ! call->started); });
    if (! call->finished)
        return false;
    if (call->error)
        std::rethrow_exception (call->error);
    return true;
}

void MessageThreadHandOff::close()
{
    {
        const std::lock_guard<std::mutex> guard (shared->lock);
        shared->closed = true;
    }
    shared->changed.notify_all();
}
