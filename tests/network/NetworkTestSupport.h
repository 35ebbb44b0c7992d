#pragma once

// What the network tests share: settings aimed at a loopback server with short time-outs, put in
// place for one scope.

#include "NetworkSettings.h"

#include <chrono>

namespace nettest
{
/** Time-outs for a loopback server, generous enough for a loaded machine, so only a test that
    stalls its server on purpose (and shortens the one time-out it meets) ever reaches one. */
inline HttpSettings loopbackHttp (const std::string& caFile = {})
{
    using namespace std::chrono_literals;
    return HttpSettings { 10000ms, 20000ms, caFile };
}

/** The program's settings with loopbackHttp's time-outs everywhere. */
inline NetworkSettings quickSettings (const std::string& caFile = {})
{
    using namespace std::chrono_literals;
    NetworkSettings settings;
    settings.http = loopbackHttp (caFile);
    settings.download = loopbackHttp (caFile);
    settings.usageTimeout = 20000ms;
    return settings;
}

/** The time-out a test with a stalled server waits for. */
inline constexpr std::chrono::milliseconds kStallTimeout { 300 };

/** Replaces the process's settings for one scope. */
class ScopedNetworkSettings
{
public:
    explicit ScopedNetworkSettings (const NetworkSettings& settings) : previous (NetworkSettings::current())
    {
        NetworkSettings::replace (settings);
    }
    ~ScopedNetworkSettings() { NetworkSettings::replace (previous); }

private:
    const NetworkSettings previous;
};
} // namespace nettest
