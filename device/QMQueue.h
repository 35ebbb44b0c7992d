#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace qm::device
{
/** The received messages of one channel, oldest first, with a blocking read. Any thread; each
    call takes the queue's own lock. Held by shared pointer, so a reader blocked in pop keeps the
    queue alive after its channel was released. */
class QMQueue
{
public:
    /** pop's result when no message came in time, or the message was too long for the buffer. */
    static constexpr int kNoMessage = -1;

    QMQueue() = default;
    ~QMQueue();
    QMQueue (const QMQueue&) = delete;
    QMQueue& operator= (const QMQueue&) = delete;

    /** Any thread: appends a copy of the bytes (an empty message for length <= 0) and wakes the
        reader. Allocates. */
    void push (const uint8_t* bytes, int length);

    /** Any thread: waits for the oldest message (time-out 0 or less: without limit), copies it whole into
        buffer and removes it. Returns its length (0 for an empty message), 0 at once when buffer
        is absent, kNoMessage on time-out. A message longer than capacity is removed without being
        copied and also gives kNoMessage: it is nobody's reply, and a cut one would be a wrong one. */
    int pop (uint8_t* buffer, int capacity, int timeoutMs);

    /** Any thread: drops every queued message. */
    void clear();

    /** Any thread. */
    bool isEmpty() const;

private:
    mutable std::recursive_mutex mutex;
    std::condition_variable_any arrived;
    std::deque<std::vector<uint8_t>> messages;
};
} // namespace qm::device
