// The program-wide setting of the standalone tests: a private X server, JUCE's message manager on
// this thread, a temporary HOME and the build folder's shipped page set.

#include "StandaloneTestSupport.h"

#include "ChildProcess.h"
#include "PosixPipe.h"
#include "TemporaryFolder.h"
#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

using namespace zunt::platform;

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

VirtualDisplay::VirtualDisplay()
{
    const std::string server = findExecutable ("Xvfb");
    if (server.empty())
        return;
    // Never display 0, where a JUCE program without DISPLAY would attach; each test program takes
    // a free number of its own from 90 on.
    for (int number = 90 + int (::getpid() % 300), tries = 0; tries < 30 && name.empty(); ++number, ++tries)
        start (server, number);
}

VirtualDisplay::~VirtualDisplay()
{
    if (pid > 0)
        killAndReclaimChild (pid);
}

bool VirtualDisplay::start (const std::string& server, int number)
{
    PipeEnds displayNumber;
    if (! createPipe (displayNumber))
        return false;
    ChildLaunch launch;
    launch.executable = server;
    // -terminate: the server ends with its last client, so a test program that dies on the way
    // (and with it the connection the environment holds) leaves no server behind.
    launch.arguments = { ":" + std::to_string (number), "-displayfd", "3", "-nolisten", "tcp", "-terminate",
                         "-screen", "0", "1600x1200x24" };
    launch.descriptors = { { -1, 0 }, { -1, 1 }, { -1, 2 }, { displayNumber.writeEnd, 3 } };
    int error = 0;
    pid = startChildProcess (launch, error);
    closeDescriptor (displayNumber.writeEnd);
    std::string written;
    char c = 0;
    pollfd ready { displayNumber.readEnd, POLLIN, 0 };
    while (pid > 0 && ::poll (&ready, 1, 20000) == 1 && readFully (displayNumber.readEnd, &c, 1) && c != '\n')
        written += c;
    closeDescriptor (displayNumber.readEnd);
    if (! written.empty())
    {
        name = ":" + written;
        return true;
    }
    if (pid > 0)
        killAndReclaimChild (pid);
    pid = -1;
    return false;
}

const std::string& displayName() { return startedDisplay; }

bool runMessageLoopUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    return true;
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
