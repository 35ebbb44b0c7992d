// The program-wide setting of the standalone tests: a private X server, JUCE's message manager on
// this thread, a temporary HOME and the build folder's shipped page set.

#include "StandaloneTestSupport.h"

#include "MessageLoopWait.h"
#include "TemporaryFolder.h"
#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace standalonetest
{
namespace
{
    std::string startedDisplay;

    /** JUCE installs no X error handler outside a standalone program (a plug-in's host has its
        own), and Xlib's default ends the process: windows that go while events about them are
        still queued are part of normal work. */
    int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

const std::string& displayName() { return startedDisplay; }

bool runMessageLoopUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return testsupport::runMessageLoopUntil (condition, limit);
}

DummyDevices::DummyDevices (DummyAudioDeviceType::Config config, int inputs, int outputs)
{
    type = new DummyAudioDeviceType (std::move (config));
    manager.addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (type));
    openError = manager.initialise (inputs, outputs, nullptr, true);
}

DummyDevices::~DummyDevices() { manager.closeAudioDevice(); }

namespace
{
    class StandaloneEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            display = std::make_unique<VirtualDisplay>();
            startedDisplay = display->getName();
            displayVariable = std::make_unique<testsupport::ScopedEnvironmentVariable> (
                "DISPLAY", startedDisplay.empty() ? std::optional<std::string>() : std::optional<std::string> (startedDisplay));
            // Held for the whole run, so the server outlives the tests' short connections.
            if (! startedDisplay.empty())
                heldConnection = XOpenDisplay (startedDisplay.c_str());
            home = std::make_unique<testsupport::TemporaryFolder>();
            homeVariable = std::make_unique<testsupport::ScopedEnvironmentVariable> ("HOME", home->path().string());
            juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
            XSetErrorHandler (ignoreXError);
            ZuntAmpHelper::useInstallFolder (ZUNT_BUILD_INSTALL_FOLDER);
        }

        void TearDown() override
        {
            ZuntAmpHelper::useInstallFolder ("");
            juce.reset();
            homeVariable.reset();
            home.reset();
            if (heldConnection != nullptr)
                XCloseDisplay (heldConnection);
            displayVariable.reset();
            display.reset();
        }

    private:
        std::unique_ptr<VirtualDisplay> display;
        Display* heldConnection = nullptr;
        std::unique_ptr<testsupport::ScopedEnvironmentVariable> displayVariable;
        std::unique_ptr<testsupport::TemporaryFolder> home;
        std::unique_ptr<testsupport::ScopedEnvironmentVariable> homeVariable;
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    };

    [[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment (new StandaloneEnvironment);
} // namespace
} // namespace standalonetest
