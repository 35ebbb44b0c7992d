#pragma once

#include "CPipe.h"

#include <cstdint>
#include <string>

/** What the program writes first on the page host's standard input. */
struct StartData
{
    std::uint32_t parentWindow = 0; // X11 window to embed the browser window in; 0: no window
    std::string pageAddress;        // a file path or a URL
    int requestFd = -1;             // we write native calls and load notices on it
    int replyFd = -1;               // we read one reply per native call from it
};

/** Reads the start data in the pipe's wire format; throws CPipeException when it is cut short. */
StartData readStartData (const CPipe& input);
