#include "QMQueue.h"

#include <chrono>
#include <cstring>

namespace qm::device
{
QMQueue::~QMQueue() { clear(); }

void QMQueue::push (const uint8_t* bytes, int length)
{
    std::vector<uint8_t> message;
    if (bytes != nullptr && length > 0)
        message.assign (bytes, bytes + length);
    {
        std::lock_guard<std::recursive_mutex> lock (mutex);
        messages.push_back (std::move (message));
    }
    arrived.notify_all();
}

int QMQueue::pop (uint8_t* buffer, int capacity, int timeoutMs)
{
    if (buffer == nullptr)
        return 0;

    std::unique_lock<std::recursive_mutex> lock (mutex);
    const auto hasMessage = [this] { return ! messages.empty(); };
    if (timeoutMs <= 0)
        arrived.wait (lock, hasMessage);
    else if (! arrived.wait_for (lock, std::chrono::milliseconds (timeoutMs), hasMessage))
        return kNoMessage;

    std::vector<uint8_t> message = std::move (messages.front());
    messages.pop_front();
    const int length = int (message.size());
    if (length > capacity)
        return kNoMessage;
    if (length > 0)
        std::memcpy (buffer, message.data(), std::size_t (length));
    return length;
}

void QMQueue::clear()
{
    std::lock_guard<std::recursive_mutex> lock (mutex);
    messages.clear();
}

bool QMQueue::isEmpty() const
{
    std::lock_guard<std::recursive_mutex> lock (mutex);
    return messages.empty();
}
} // namespace qm::device
