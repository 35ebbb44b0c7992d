#pragma once

#include "DetachedLauncher.h"
#include "Http.h"

#include <chrono>
#include <string>

/** Every address, key and tool the network features use, in one place: the program runs with the
    defaults below, tests point them at their own loopback servers and fakes.

    Threads: current() and replace() from any thread (a copy under a lock). */
struct NetworkSettings
{
    /** Usage reports and update checks: short, the page or a worker waits for them. */
    HttpSettings http;
    /** The installer download: long, it runs on a thread of its own. */
    HttpSettings download { std::chrono::milliseconds (5000), std::chrono::milliseconds (30 * 60 * 1000), {} };

    /** The usage-report service: its base address and the two keys it asks for. */
    std::string usageServiceUrl = "https://usage.zuntamp.com";
    std::string usageApplicationId = "Hb7wLm2XqT9zRc4VnP8kJd3FsY6gNa1EuW5oZi0t";
    std::string usageRestKey = "mF4sKq8YtB2vXe6NzL1cRw9HdP3jUg7AoT5yVb0i";
    /** The start-up and import records' own time-out. */
    std::chrono::milliseconds usageTimeout { 3000 };

    /** The update server's base; the manifest path follows it. */
    std::string updateBaseUrl = "https://update.zuntamp.com";
    /** The version this build compares the manifest's with. */
    std::string programVersion = "1.0.2";
    /** The program that opens a downloaded installer; it gets the installer's path as its one argument. */
    std::string installerLauncher = DetachedLauncher::kDesktopOpener;

    /** The sign-in provider's web host (scheme and host, no trailing '/'). */
    std::string loginProviderUrl = "https://www.facebook.com";

    /** The crash collector's base address. */
    std::string crashCollectorUrl = "https://crash.zuntamp.com";

    static NetworkSettings current();
    static void replace (const NetworkSettings& settings);

    /** The user's own choices over these, from a JSON object such as the user folder's
        "network.json": the service addresses ("usageServiceUrl", "updateBaseUrl",
        "loginProviderUrl", "crashCollectorUrl", each an http or https address), the usage
        service's "usageApplicationId" and "usageRestKey", and "caFile" (certificates to trust
        instead of the system's). The launcher is not among them: a file should not choose a
        program to run. A member of the wrong kind keeps its value and is named in problems.
        Any thread: no shared state. */
    static NetworkSettings withOverrides (NetworkSettings base, const std::string& jsonText, std::string& problems);
};
