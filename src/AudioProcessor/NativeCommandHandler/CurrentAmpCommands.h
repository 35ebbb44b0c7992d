#pragma once

#include "NativeCommandHandler.h"

/** The page's "AudioProcessorManager" commands on the current amp itself: its control panel and
    knobs, its name and category, one block's local presets, the bottom bar, the exchange of one
    block for another effect, and the impulse-response loader's wave file and the cabinet picture.

    Every block type and preset name from the page reaches the preset store, which refuses any
    that is no single path component. This build talks to no hardware unit here.

    Threads: the web view's pipe thread; model events run synchronously on it. Entered as whole
    names in the dispatcher's built-in chain. */
class CurrentAmpCommands : public NativeCommandHandler
{
public:
    CurrentAmpCommands();
};
