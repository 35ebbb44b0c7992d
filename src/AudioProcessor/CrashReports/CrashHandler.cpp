#include "CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

namespace CrashHandler
{
namespace
{
constexpr int kSignals[] { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };
constexpr int kSignalCount = int (sizeof (kSignals) / sizeof (kSignals[0]));
constexpr int kMaxFrames = 64;

/** Everything the handler reads, fixed before it is installed. */
struct Installed
{
    char folder[4096] {};
    char header[8192] {};
    std::uintptr_t moduleStart = 0;
    std::uintptr_t moduleEnd = 0;
    bool reports = false;
    struct sigaction previous[kSignalCount] {};
};

Installed installed;
std::mutex installLock;
int users = 0;

struct ModuleSearch
{
    std::uintptr_t address;
    std::uintptr_t start = 0, end = 0;
    std::string path;
};

int findModule (dl_phdr_info* info, size_t, void* data)
{
    auto& search = *static_cast<ModuleSearch*> (data);
    std::uintptr_t low = UINTPTR_MAX, high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_LOAD)
        {
            const std::uintptr_t begin = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
            low = std::min (low, begin);
            high = std::max (high, std::uintptr_t (begin + info->dlpi_phdr[i].p_memsz));
        }
    if (search.address < low || search.address >= high)
        return 0;
    search.start = low;
    search.end = high;
    search.path = info->dlpi_name != nullptr ? info->dlpi_name : "";
    return 1;
}

std::string executablePath()
{
    char buffer[4096];
    const ssize_t length = ::readlink ("/proc/self/exe", buffer, sizeof (buffer) - 1);
    return length > 0 ? std::string (buffer, size_t (length)) : std::string();
}

// Async-signal-safe helpers: no allocation, no stdio.
void append (char* buffer, size_t capacity, size_t& used, const char* text)
{
    while (*text != 0 && used + 1 < capacity)
        buffer[used++] = *text++;
    buffer[used] = 0;
}

void appendNumber (char* buffer, size_t capacity, size_t& used, std::uintptr_t value, int base)
{
    char digits[32];
    int count = 0;
    do
    {
        digits[count++] = "0123456789abcdef"[value % std::uintptr_t (base)];
        value /= std::uintptr_t (base);
    } while (value != 0);
    if (base == 16)
        append (buffer, capacity, used, "0x");
    char reversed[33];
    for (int i = 0; i < count; ++i)
        reversed[i] = digits[count - 1 - i];
    reversed[count] = 0;
    append (buffer, capacity, used, reversed);
}

void writeAll (int fd, const char* text, size_t length)
{
    while (length > 0)
    {
        const ssize_t written = ::write (fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= size_t (written);
    }
}

const char* signalName (int signal)
{
    switch (signal)
    {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
        default: return "UNKNOWN";
    }
}

std::uintptr_t instructionAddress (const void* context)
{
    const auto* user = static_cast<const ucontext_t*> (context);
#if defined(__x86_64__)
    return std::uintptr_t (user->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return std::uintptr_t (user->uc_mcontext.pc);
#else
    (void) user;
    return 0;
#endif
}

void writeReport (int signal, const siginfo_t* info, std::uintptr_t address)
{
    char path[4200];
    size_t used = 0;
    append (path, sizeof (path), used, installed.folder);
    append (path, sizeof (path), used, "/crash-");
    appendNumber (path, sizeof (path), used, std::uintptr_t (::time (nullptr)), 10);
    append (path, sizeof (path), used, "-");
    appendNumber (path, sizeof (path), used, std::uintptr_t (::getpid()), 10);
    append (path, sizeof (path), used, ".zcr");
    const int fd = ::open (path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char lines[512];
    used = 0;
    append (lines, sizeof (lines), used, "signal ");
    append (lines, sizeof (lines), used, signalName (signal));
    append (lines, sizeof (lines), used, "\naddress ");
    appendNumber (lines, sizeof (lines), used, address, 16);
    append (lines, sizeof (lines), used, "\noffset ");
    appendNumber (lines, sizeof (lines), used, address - installed.moduleStart, 16);
    append (lines, sizeof (lines), used, "\ndata_address ");
    appendNumber (lines, sizeof (lines), used, std::uintptr_t (info != nullptr ? info->si_addr : nullptr), 16);
    append (lines, sizeof (lines), used, "\n");
    writeAll (fd, installed.header, std::strlen (installed.header));
    writeAll (fd, lines, used);
    writeAll (fd, "backtrace\n", 10);
    void* frames[kMaxFrames];
    const int count = ::backtrace (frames, kMaxFrames);
    for (int i = 0; i < count; ++i)
    {
        used = 0;
        appendNumber (lines, sizeof (lines), used, std::uintptr_t (frames[i]), 16);
        append (lines, sizeof (lines), used, "\n");
        writeAll (fd, lines, used);
    }
    ::close (fd);
}

int indexOf (int signal)
{
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal)
            return i;
    return -1;
}

/** Hands the signal to the handler that was there before ours. */
void chain (int signal, siginfo_t* info, void* context)
{
    const int index = indexOf (signal);
    const struct sigaction& previous = installed.previous[index];
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr)
        return previous.sa_sigaction (signal, info, context);
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr)
        return previous.sa_handler (signal);
    // The default: put it back and let the fault happen again as it would have without us.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset (&fallback.sa_mask);
    ::sigaction (signal, &fallback, nullptr);
    if (signal == SIGABRT || info == nullptr || info->si_code <= 0)
        ::raise (signal);
}

void onSignal (int signal, siginfo_t* info, void* context)
{
    const std::uintptr_t address = instructionAddress (context);
    if (installed.reports && address >= installed.moduleStart && address < installed.moduleEnd)
        writeReport (signal, info, address);
    chain (signal, info, context);
}

bool prepare (const Setup& setup)
{
    ModuleSearch search;
    search.address = std::uintptr_t (setup.moduleAnchor != nullptr ? setup.moduleAnchor : reinterpret_cast<const void*> (&install));
    ::dl_iterate_phdr (findModule, &search);
    if (search.end == 0 || setup.reportFolder.empty() || setup.reportFolder.size() >= sizeof (installed.folder))
        return false;
    ::mkdir (setup.reportFolder.c_str(), 0700);
    std::strcpy (installed.folder, setup.reportFolder.c_str());
    installed.moduleStart = search.start;
    installed.moduleEnd = search.end;
    // A developer's build carries the version 1.0.0: its crashes are not ours to collect.
    installed.reports = setup.moduleVersion.rfind ("1.0.0", 0) != 0;
    const std::string modulePath = search.path.empty() ? executablePath() : search.path;
    const std::string process = executablePath();
    const std::string header = "module " + modulePath + "\nmodule_version " + setup.moduleVersion + "\nprocess "
                               + process.substr (process.rfind ('/') + 1) + "\n";
    if (header.size() >= sizeof (installed.header))
        return false;
    std::strcpy (installed.header, header.c_str());
    // The first backtrace loads the unwinder (which allocates): done here, never in the handler.
    void* frames[4];
    ::backtrace (frames, 4);
    return true;
}
} // namespace

void prepareThread()
{
    stack_t current {};
    if (::sigaltstack (nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0)
        return;
    // Kept for the thread's life: a stack in use by a handler must never be freed.
    static thread_local std::string stack (size_t (64 * 1024), '\0');
    stack_t chosen {};
    chosen.ss_sp = stack.data();
    chosen.ss_size = stack.size();
    ::sigaltstack (&chosen, nullptr);
}

bool install (const Setup& setup)
{
    const std::lock_guard<std::mutex> guard (installLock);
    if (users > 0)
    {
        ++users;
        return true;
    }
    if (! prepare (setup))
        return false;
    prepareThread();
    struct sigaction ours {};
    ours.sa_sigaction = onSignal;
    ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset (&ours.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction (kSignals[i], &ours, &installed.previous[i]);
    users = 1;
    return true;
}

void uninstall()
{
    const std::lock_guard<std::mutex> guard (installLock);
    if (users == 0 || --users > 0)
        return;
    for (int i = 0; i < kSignalCount; ++i)
    {
        struct sigaction current {};
        ::sigaction (kSignals[i], nullptr, &current);
        // A handler put in after ours (by the host) stays: it chains to ours or replaced it.
        if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == onSignal)
            ::sigaction (kSignals[i], &installed.previous[i], nullptr);
    }
}
} // namespace CrashHandler
