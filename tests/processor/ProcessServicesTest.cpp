// The services one process keeps for all its processors: a plug-in's processors open them (the
// user's network settings, the crash handler, the editors' usage poster) and share them; the last
// one to go closes them and puts the crash handler that was there before back. A processor made
// bare opens nothing.

#include "NetworkSettings.h"
#include "ProcessServices.h"
#include "ProgramHooks.h"
#include "QMAudioProcessor.h"
#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>

namespace
{
using SignalAction = void (*) (int, siginfo_t*, void*);

SignalAction currentSegvAction()
{
    struct sigaction action {};
    ::sigaction (SIGSEGV, nullptr, &action);
    return action.sa_sigaction;
}

std::unique_ptr<juce::AudioProcessor> makeProcessor (juce::AudioProcessor::WrapperType type)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

TEST (ProcessServices, PluginProcessorsShareThemAndTheLastOneClosesThem)
{
    const NetworkSettings builtIn = NetworkSettings::current();
    ASSERT_TRUE (ZuntAmpHelper::createFolder (ZuntAmpHelper::getUserFolder()));
    std::ofstream (ProcessServices::networkSettingsPath())
        << R"({ "usageServiceUrl": "http://127.0.0.1:9", "installerLauncher": "/bin/sh" })";
    const SignalAction before = currentSegvAction();

    {
        const auto bare = makeProcessor (juce::AudioProcessor::wrapperType_Undefined);
        EXPECT_FALSE (ProcessServices::isOpen());
        EXPECT_EQ (ProgramHooks::usagePoster(), nullptr);
        EXPECT_EQ (currentSegvAction(), before);
    }

    auto first = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    auto second = makeProcessor (juce::AudioProcessor::wrapperType_LV2);
    EXPECT_TRUE (ProcessServices::isOpen());
    EXPECT_NE (ProgramHooks::usagePoster(), nullptr);
    EXPECT_NE (currentSegvAction(), before) << "the crash handler is installed";
    EXPECT_EQ (NetworkSettings::current().usageServiceUrl, "http://127.0.0.1:9");
    EXPECT_EQ (NetworkSettings::current().installerLauncher, builtIn.installerLauncher);

    first.reset();
    EXPECT_TRUE (ProcessServices::isOpen()) << "the second processor still holds them";
    EXPECT_NE (ProgramHooks::usagePoster(), nullptr);

    second.reset();
    EXPECT_FALSE (ProcessServices::isOpen());
    EXPECT_EQ (ProgramHooks::usagePoster(), nullptr);
    EXPECT_EQ (currentSegvAction(), before) << "the handler that was there before is back";

    NetworkSettings::replace (builtIn);
    std::remove (ProcessServices::networkSettingsPath().c_str());
}
} // namespace
