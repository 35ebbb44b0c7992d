/*
 * Records allocations and mutex locks of a thread through one thread-local pointer, which an
 * AudioThreadWatch sets to the caller's record and clears again. The replaced C library functions,
 * or the sanitizer's allocation hook, report to the two note functions, which do nothing while
 * that pointer is null. Code addresses are only stored during the watch;
 * mutexesLockedFromFilesUnder turns them into file names afterwards.
 */
#include "AudioThreadWatch.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZUNT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang answers through __has_feature; the nested test keeps compilers without it from having to
// parse the call.
#define ZUNT_SANITIZED 1
#endif
#endif
#ifndef ZUNT_SANITIZED
#define ZUNT_SANITIZED 0
#endif

#include <dlfcn.h>
#include <pthread.h>

#include <cstring>

namespace
{
// A plain thread-local of the program itself: reading it never allocates.
thread_local hostsupport::ThreadActivity* watched = nullptr;

void noteAllocation()
{
    if (watched != nullptr)
        ++watched->allocations;
}

/** Unused in a sanitized build, whose runtime owns the lock functions. */
[[maybe_unused]] void noteLock (const void* mutex, const void* caller)
{
    // This runs inside the lock call itself, so it uses only the record's fixed arrays and neither
    // allocates nor locks. Locking A, B, A gives locks = 3 and distinctMutexes = 2.
    auto* record = watched;
    if (record == nullptr)
        return;
    ++record->locks;
    for (int i = 0; i < record->distinctMutexes; ++i)
        if (record->mutexes[i] == mutex)
            return;
    // Once the table is full, a new mutex still counts in locks but is not listed.
    if (record->distinctMutexes < hostsupport::ThreadActivity::kMaxMutexes)
    {
        record->mutexes[record->distinctMutexes] = mutex;
        record->lockedFrom[record->distinctMutexes++] = caller;
    }
}
} // namespace

namespace hostsupport
{
bool lockWatchAvailable()
{
    return ZUNT_SANITIZED == 0;
}

int ThreadActivity::mutexesLockedFromFilesUnder (const char* folder) const
{
    int count = 0;
    for (int i = 0; i < distinctMutexes; ++i)
    {
        // dladdr finds the loaded file that holds the address, so call this while the libraries
        // are still loaded. The prefix is compared as plain text: the folder must be spelled as in
        // the path the loader recorded.
        Dl_info info {};
        if (dladdr (lockedFrom[i], &info) != 0 && info.dli_fname != nullptr
            && std::strncmp (info.dli_fname, folder, std::strlen (folder)) == 0)
            ++count;
    }
    return count;
}

// The record must outlive the watch, and the watch must end on the thread that opened it, since
// the pointer belongs to that thread.
AudioThreadWatch::AudioThreadWatch (ThreadActivity& record)
{
    watched = &record;
}

AudioThreadWatch::~AudioThreadWatch()
{
    watched = nullptr;
}
} // namespace hostsupport

#if ZUNT_SANITIZED
// The sanitizer runtimes' allocation hook (declared here: not every compiler ships its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*onAllocation) (const volatile void*, size_t),
                                                          void (*onFree) (const volatile void*));

namespace
{
void onAllocation (const volatile void*, size_t)
{
    noteAllocation();
}

void onFree (const volatile void*) {}

// Initialising this constant installs the hooks at program start, before main runs the tests.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onAllocation, onFree);
} // namespace
#else
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);

// The __libc_ names lead straight to glibc's allocator; calling malloc here would recurse. The
// blocks come from the usual heap, so free needs no replacement.
void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* p, size_t size)
{
    noteAllocation();
    return __libc_realloc (p, size);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();
    void* p = __libc_memalign (alignment, size);
    // The error is the return value, and *result stays untouched on failure.
    if (p == nullptr)
        return 12; // ENOMEM
    *result = p;
    return 0;
}

using LockFunction = int (*) (pthread_mutex_t*);

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    // RTLD_NEXT skips this definition and finds the next one in load order; the lookup is made
    // once. The return address must be taken here, where it points into the code that asked for
    // the lock.
    static const auto real = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    noteLock (mutex, __builtin_return_address (0));
    return real (mutex);
}

int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    static const auto real = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_trylock"));
    // Noted before the attempt, so a trylock that fails counts too.
    noteLock (mutex, __builtin_return_address (0));
    return real (mutex);
}
}
#endif
