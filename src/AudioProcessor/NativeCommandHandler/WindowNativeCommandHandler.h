#pragma once

#include "NativeCommandHandler.h"

/** The page's "Window" namespace: "SetSize" is accepted and does nothing (the page host's window
    keeps its own size). The dispatcher runs these commands on the message thread. */
class WindowNativeCommandHandler : public NativeCommandHandler
{
public:
    WindowNativeCommandHandler();
};
