// The user's network settings file over the built-in values: what it may change, and what a
// member of the wrong kind leaves alone.

#include "NetworkSettings.h"

#include <gtest/gtest.h>

namespace
{
TEST (NetworkSettings, TheUsersFileChangesTheAddressesKeysAndTrustButNotTheLauncher)
{
    const NetworkSettings defaults;
    std::string problems;
    const NetworkSettings chosen = NetworkSettings::withOverrides (defaults, R"({
        "usageServiceUrl": "http://127.0.0.1:8080",
        "usageApplicationId": "app", "usageRestKey": "key",
        "updateBaseUrl": "https://updates.example.org",
        "loginProviderUrl": "https://login.example.org",
        "crashCollectorUrl": "https://crash.example.org",
        "caFile": "/etc/ssl/mine.pem",
        "installerLauncher": "/bin/sh"
    })", problems);
    EXPECT_EQ (problems, "");
    EXPECT_EQ (chosen.usageServiceUrl, "http://127.0.0.1:8080");
    EXPECT_EQ (chosen.usageApplicationId, "app");
    EXPECT_EQ (chosen.usageRestKey, "key");
    EXPECT_EQ (chosen.updateBaseUrl, "https://updates.example.org");
    EXPECT_EQ (chosen.loginProviderUrl, "https://login.example.org");
    EXPECT_EQ (chosen.crashCollectorUrl, "https://crash.example.org");
    EXPECT_EQ (chosen.http.caFile, "/etc/ssl/mine.pem");
    EXPECT_EQ (chosen.download.caFile, "/etc/ssl/mine.pem");
    EXPECT_EQ (chosen.installerLauncher, defaults.installerLauncher);
    EXPECT_EQ (chosen.http.totalTimeout, defaults.http.totalTimeout);
}

TEST (NetworkSettings, WhatCannotBeTakenKeepsTheBuiltInValue)
{
    const NetworkSettings defaults;
    struct Case
    {
        const char* text;
        const char* problems;
    };
    const Case cases[] = {
        { "", "not a JSON object" },
        { "[1, 2]", "not a JSON object" },
        { "{ \"usageServiceUrl\": ", "not a JSON object" },
        { R"({ "usageServiceUrl": "ftp://host", "updateBaseUrl": 7 })", "usageServiceUrl, updateBaseUrl" },
        { R"({ "crashCollectorUrl": "file:///etc/passwd", "caFile": null })", "crashCollectorUrl, caFile" },
        { R"({ "somethingElse": "x" })", "" },
    };
    for (const Case& c : cases)
    {
        std::string problems;
        const NetworkSettings chosen = NetworkSettings::withOverrides (defaults, c.text, problems);
        EXPECT_EQ (problems, c.problems) << c.text;
        EXPECT_EQ (chosen.usageServiceUrl, defaults.usageServiceUrl) << c.text;
        EXPECT_EQ (chosen.updateBaseUrl, defaults.updateBaseUrl) << c.text;
        EXPECT_EQ (chosen.crashCollectorUrl, defaults.crashCollectorUrl) << c.text;
        EXPECT_EQ (chosen.http.caFile, defaults.http.caFile) << c.text;
    }
}
} // namespace
