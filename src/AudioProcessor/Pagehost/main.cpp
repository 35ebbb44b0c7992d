// The page host: shows the program's HTML page in a browser and carries its native calls.
//
// Standard input: the start data (parent window, page address, the request and reply pipes'
// descriptor numbers), then one text per command: "quit" ends the program, anything else is
// a script for the page. Nothing is written to standard output.

#include "CrashHandler.h"
#include "LogFolder.h"
#include "PageHost.h"
#include "PagehostLog.h"
#include "StartData.h"

#include <glog/logging.h>

#include <csignal>
#include <cstring>

#include <unistd.h>

int main (int argc, char** argv)
{
    // A program or browser that has gone away is a failed write here, not the end of us.
    std::signal (SIGPIPE, SIG_IGN);
    initPagehostLog (argv[0]);
    // A crash of ours leaves its report beside the program's, which the program's or a plug-in's
    // next start sends.
    const bool crashHandlerInstalled = CrashHandler::install ({ LogFolder::prepareUserLogFolder(), nullptr, ZUNT_MODULE_VERSION });

    for (int i = 1; i < argc; ++i)
        if (std::strcmp (argv[i], "--dpiaware") == 0)
            LOG (INFO) << "--dpiaware: scaling follows the desktop's settings here";

    int exitCode = 0;
    try
    {
        const StartData start = readStartData (CPipe (STDIN_FILENO));
        LOG (INFO) << "start: parent window " << start.parentWindow << ", page " << start.pageAddress
                   << ", request pipe " << start.requestFd << ", reply pipe " << start.replyFd;

        PageHost host (start);
        if (host.open())
            host.runCommands (STDIN_FILENO);
        else
            exitCode = 1;
        host.close();
    }
    catch (const CPipeException&)
    {
        LOG (ERROR) << "no start data on standard input";
        exitCode = 1;
    }

    LOG (INFO) << "end";
    if (crashHandlerInstalled)
        CrashHandler::uninstall();
    shutdownPagehostLog();
    return exitCode;
}
