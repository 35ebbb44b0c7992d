#pragma once

// What the network tests share: settings aimed at a loopback server with short time-outs, put in
// place for one scope.

#include "NetworkSettings.h"

#include <chrono>

namespace nettest
{
/** Settings whose time-outs are short enough for a stalled server to end a test quickly. */
inline NetworkSettings quickSettings (const std::string& caFile = {})
{
    using namespace std::chrono_literals;
    NetworkSettings settings;
    settings.http = HttpSettings { 2000ms, 400ms, caFile };
    settings.download = HttpSettings { 2000ms, 400ms, caFile };
    settings.usageTimeout = 400ms;
    return settings;
}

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
