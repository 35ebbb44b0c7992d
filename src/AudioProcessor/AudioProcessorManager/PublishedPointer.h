#pragma once

#include <atomic>

namespace qm::zunt
{
/** An object one part of the program publishes for code that is never handed it (the standalone
    program's services, which the plug-in does without). Not owned; constant-initialised, so it
    may be read before main.

    Any thread, lock-free. */
template <typename T>
class PublishedPointer
{
public:
    constexpr PublishedPointer() noexcept = default;

    /** Any thread, lock-free: publishes object (null withdraws it before it goes away). */
    void publish (T* object) noexcept { pointer.store (object, std::memory_order_release); }
    /** Any thread, lock-free: the published object, or null. */
    T* get() const noexcept { return pointer.load (std::memory_order_acquire); }

    PublishedPointer (const PublishedPointer&) = delete;
    PublishedPointer& operator= (const PublishedPointer&) = delete;

private:
    std::atomic<T*> pointer { nullptr };
};
} // namespace qm::zunt
