#pragma once

#include "NativeCommandHandler.h"

/** The page's block commands ("Fx.Id", "Fx.SetParameter", the read-outs ...): each names its
    block by the argument's "id", the first block of the current amp's signal path with that type
    id, and does nothing (null reply; "Fx.SetParameter": false) when none matches.

    The read-outs use the block core's typed calls for the block's own data ids (the spectrum and
    the two stored captures), so an id chosen by the page never decides how a buffer is read;
    every other id goes to the effect as raw floats.

    Threads: the web view's pipe thread; parameter writes reach the engine as atomics. Entered as
    whole names in the dispatcher's built-in chain. */
class BlockCommands : public NativeCommandHandler
{
public:
    BlockCommands();

    /** Read-outs larger than this many floats are refused: a page cannot make the program
        allocate without bound. */
    static constexpr unsigned kMaxReadFloats = 1u << 20;
    /** "Fx.GetRealtimeData" gives up on live data after this many values of minus infinity and
        answers the stored capture of the same kind instead. */
    static constexpr int kMaxSilentValues = 1000;
};
