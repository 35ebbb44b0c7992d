#pragma once

// A private X server (Xvfb) for tests that open windows. Test programs that include this link
// zunt_platform.

#include "ChildProcess.h"
#include "PosixPipe.h"

#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

namespace testsupport
{
/** Xvfb on the first free display from 90 on, for as long as this object lives; empty name when
    none could start. Any thread (one owner). */
class VirtualDisplay
{
public:
    /** screen is Xvfb's "WIDTHxHEIGHTxDEPTH" of screen 0. */
    explicit VirtualDisplay (const std::string& screen = "1600x1200x24")
    {
        const std::string server = zunt::platform::findExecutable ("Xvfb");
        if (server.empty())
            return;
        // Never display 0, where a JUCE program without DISPLAY would attach; each test program takes
        // a free number of its own from 90 on.
        for (int number = 90 + int (::getpid() % 300), tries = 0; tries < 30 && name.empty(); ++number, ++tries)
            start (server, number, screen);
    }

    ~VirtualDisplay()
    {
        if (pid > 0)
            zunt::platform::killAndReclaimChild (pid);
    }

    VirtualDisplay (const VirtualDisplay&) = delete;
    VirtualDisplay& operator= (const VirtualDisplay&) = delete;

    const std::string& getName() const { return name; }

private:
    /** Xvfb on display number, which writes the number back once it accepts clients; it exits at
        once when another server holds that display. */
    bool start (const std::string& server, int number, const std::string& screen)
    {
        using namespace zunt::platform;
        PipeEnds displayNumber;
        if (! createPipe (displayNumber))
            return false;
        ChildLaunch launch;
        launch.executable = server;
        // -terminate: the server ends with its last client, so a test program that dies on the way
        // (and with it the connection it holds) leaves no server behind.
        launch.arguments = { ":" + std::to_string (number), "-displayfd", "3", "-nolisten", "tcp", "-terminate",
                             "-screen", "0", screen };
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

    pid_t pid = -1;
    std::string name;
};
} // namespace testsupport
