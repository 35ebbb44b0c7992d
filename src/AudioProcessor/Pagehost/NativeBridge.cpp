/*
 * Passes messages from the posting threads to the program through a queue and one worker thread. A
 * request id marks a call, which ends in answer or refusal; an empty id marks a load notice, which
 * gets neither. Both callbacks run on the worker. stop may be repeated, as the destructor does.
 */
#include "NativeBridge.h"

#include "PosixPipe.h"

#include <glog/logging.h>

using namespace zunt::platform;

NativeBridge::NativeBridge (int requestFd, int replyFd, Answer answerHandler, Refusal refusalHandler)
    : wakeFd (createWakeDescriptor()),
      requests (requestFd, wakeFd),
      replies (replyFd, wakeFd),
      answer (std::move (answerHandler)),
      refusal (std::move (refusalHandler))
{
}

NativeBridge::~NativeBridge()
{
    stop();
    closeDescriptor (wakeFd);
}

void NativeBridge::start()
{
    worker = std::thread (&NativeBridge::run, this);
}

void NativeBridge::postCall (const std::string& requestId, const std::string& name, const std::string& argument)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        queue.push_back ({ requestId, name, argument });
    }
    queued.notify_one();
}

void NativeBridge::postLoadNotice (const std::string& url)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        queue.push_back ({ {}, "FINISHLOADING", url });
    }
    queued.notify_one();
}

void NativeBridge::stop()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Set under the lock, or the worker could test it just before and then sleep through the
        // notification.
        stopping = true;
    }
    queued.notify_one();
    // The notification reaches an idle worker; this reaches one blocked in a pipe.
    signalWakeDescriptor (wakeFd);
    if (worker.joinable())
        worker.join();
}

void NativeBridge::run()
{
    for (;;)
    {
        Message message;
        {
            std::unique_lock<std::mutex> guard (lock);
            queued.wait (guard, [this] { return stopping || ! queue.empty(); });
            if (stopping)
                break;
            // The lock covers only taking the message, so posting does not wait while the program
            // works on a reply.
            message = std::move (queue.front());
            queue.pop_front();
        }
        carry (message);
    }

    std::deque<Message> uncarried;
    {
        const std::lock_guard<std::mutex> guard (lock);
        uncarried.swap (queue);
    }
    // Without a refusal the page would go on waiting for these requests.
    for (const auto& message : uncarried)
        if (! message.requestId.empty())
            refusal (message.requestId);
}

void NativeBridge::carry (const Message& message)
{
    const bool isCall = ! message.requestId.empty();
    if (programGone)
    {
        if (isCall)
            refusal (message.requestId);
        return;
    }

    try
    {
        requests.writeString (message.first);
        requests.writeString (message.second);
        if (isCall)
        {
            const std::string reply = replies.readString();
            answer (message.requestId, reply.empty() ? "undefined" : reply);
        }
    }
    catch (const CPipeException&)
    {
        LOG (ERROR) << "the program's native-call pipes are closed";
        // Stays set: later messages skip the pipes, and their calls are refused at once.
        programGone = true;
        if (isCall)
            refusal (message.requestId);
    }
}
