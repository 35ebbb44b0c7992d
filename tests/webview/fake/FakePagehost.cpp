// A stand-in for the page host, for the web view's tests: it speaks the page host's side of the
// pipes and behaves as the page address in its start data asks.
//   "protocol"    reports what it was started with, sends a load notice and two special calls,
//                 then echoes every script back as the native call "Test.script"; ends on "quit".
//   "echo"        only echoes scripts; ends on "quit".
//   "ignore-quit" reads commands but ignores "quit"; ends when its standard input closes.
//   "hang"        reads nothing more and never ends by itself.

#include "CPipe.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

namespace
{
/** The open descriptors in ascending order, "0,1,2,...". */
std::string openDescriptors()
{
    std::set<int> open;
    if (DIR* folder = ::opendir ("/proc/self/fd"))
    {
        const int own = ::dirfd (folder);
        while (const dirent* entry = ::readdir (folder))
            if (entry->d_name[0] != '.' && std::stoi (entry->d_name) != own)
                open.insert (std::stoi (entry->d_name));
        ::closedir (folder);
    }

    std::string list;
    for (const int fd : open)
        list += (list.empty() ? "" : ",") + std::to_string (fd);
    return list;
}

std::string hexBytes (const unsigned char* bytes, int count)
{
    std::string text;
    char digits[4];
    for (int i = 0; i < count; ++i)
    {
        std::snprintf (digits, sizeof (digits), "%02x", bytes[i]);
        text += digits;
    }
    return text;
}

std::string call (const CPipe& requests, const CPipe& replies, const std::string& name, const std::string& argument)
{
    requests.writeString (name);
    requests.writeString (argument);
    return replies.readString();
}

void echoScripts (const CPipe& commands, const CPipe& requests, const CPipe& replies)
{
    for (;;)
    {
        const std::string text = commands.readString();
        if (text == "quit")
            return;
        call (requests, replies, "Test.script", text);
    }
}
} // namespace

int main()
{
    const CPipe commands (STDIN_FILENO);
    try
    {
        const auto parent = std::uint32_t (commands.readInt());
        const std::string mode = commands.readString();
        const int requestFd = commands.readInt();
        const int replyFd = commands.readInt();
        const CPipe requests (requestFd), replies (replyFd);

        if (mode == "protocol")
        {
            char folder[4096] = {};
            const std::string started = "parent=" + std::to_string (parent) + ";request=" + std::to_string (requestFd)
                                        + ";reply=" + std::to_string (replyFd) + ";fds=" + openDescriptors()
                                        + ";cwd=" + (::getcwd (folder, sizeof (folder)) ? folder : "?");

            requests.writeString ("FINISHLOADING");
            requests.writeString ("file:///fake/index.html");
            const std::string lookalike = call (requests, replies, "FINISHLOADINGX", "{}");

            requests.writeString ("Test.empty");
            requests.writeString ("");
            unsigned char emptyReply[4] = {};
            replies.read (emptyReply, sizeof (emptyReply));

            call (requests, replies, "Test.report",
                  started + ";lookalike=" + lookalike + ";emptyReply=" + hexBytes (emptyReply, 4));
            echoScripts (commands, requests, replies);
        }
        else if (mode == "echo")
        {
            echoScripts (commands, requests, replies);
        }
        else if (mode == "ignore-quit")
        {
            for (;;)
                commands.readString();
        }
        else if (mode == "hang")
        {
            for (;;)
                ::pause();
        }
    }
    catch (const CPipeException&)
    {
    }
    return 0;
}
