/*
 * Wraps pthread_mutex_lock and pthread_mutex_trylock so that each call adds one to a per-thread
 * count before going on to the real function. Under the address or thread sanitizer the wrappers
 * are compiled out and the count stays 0.
 */
#include "LockCounter.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZUNT_COUNT_LOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZUNT_COUNT_LOCKS 0
#endif
#endif
#ifndef ZUNT_COUNT_LOCKS
#define ZUNT_COUNT_LOCKS 1
#endif

namespace
{
thread_local long locksTaken = 0;
}

bool testsupport::lockCountingAvailable()
{
    return ZUNT_COUNT_LOCKS != 0;
}

long testsupport::threadLockCount()
{
    return locksTaken;
}

#if ZUNT_COUNT_LOCKS
#include <dlfcn.h>
#include <pthread.h>

namespace
{
using LockFunction = int (*) (pthread_mutex_t*);

LockFunction realFunction (const char* name)
{
    // RTLD_NEXT looks past this object's own definition, which would otherwise call itself without
    // end.
    return reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, name));
}
} // namespace

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    static const LockFunction real = realFunction ("pthread_mutex_lock");
    ++locksTaken;
    return real (mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    static const LockFunction real = realFunction ("pthread_mutex_trylock");
    // Counted before the result is known, so an attempt on a busy mutex counts too.
    ++locksTaken;
    return real (mutex);
}
#endif
