#pragma once

// The program-wide setting of a suite that runs the program's own pieces: JUCE's message manager
// (the thread that sets it up is the message thread), a temporary HOME and a shipped page set.

#include "TemporaryFolder.h"
#include "ZuntAmpHelper.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace testsupport
{
/** Set up once for the whole run, before the first test, and torn down after the last. */
class ProgramTestEnvironment : public ::testing::Environment
{
public:
    /** installFolder holds the page set the program ships (the build folder's copy). */
    explicit ProgramTestEnvironment (std::string installFolder) : installFolder (std::move (installFolder)) {}

    void SetUp() override
    {
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        home = std::make_unique<TemporaryFolder>();
        homeVariable = std::make_unique<ScopedEnvironmentVariable> ("HOME", home->path().string());
        ZuntAmpHelper::useInstallFolder (installFolder);
    }

    void TearDown() override
    {
        ZuntAmpHelper::useInstallFolder ("");
        homeVariable.reset();
        home.reset();
        juce.reset();
    }

private:
    const std::string installFolder;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    std::unique_ptr<TemporaryFolder> home;
    std::unique_ptr<ScopedEnvironmentVariable> homeVariable;
};
} // namespace testsupport
