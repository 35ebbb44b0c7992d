// The program-wide setting of the editor tests: JUCE's message manager (this thread is the message
// thread), a temporary HOME and the build folder's shipped page set for the processor.

#include "TemporaryFolder.h"
#include "ZuntAmpHelper.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class EditorEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        home = std::make_unique<testsupport::TemporaryFolder>();
        homeVariable = std::make_unique<testsupport::ScopedEnvironmentVariable> ("HOME", home->path().string());
        ZuntAmpHelper::useInstallFolder (ZUNT_BUILD_INSTALL_FOLDER);
    }

    void TearDown() override
    {
        ZuntAmpHelper::useInstallFolder ("");
        homeVariable.reset();
        home.reset();
        juce.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    std::unique_ptr<testsupport::TemporaryFolder> home;
    std::unique_ptr<testsupport::ScopedEnvironmentVariable> homeVariable;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment (new EditorEnvironment);
} // namespace
