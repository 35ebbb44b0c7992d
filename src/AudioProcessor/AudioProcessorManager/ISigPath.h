#pragma once

#include "IBlock.h"

namespace qm::zunt
{
/** The signal path of the current amp as the signal-path model sees it: the ordered blocks, which
    the model mirrors position for position. No operation checks its index.

    Threads: control threads. insertBlock, removeBlock and swapBlocks never make the audio thread
    wait: the block in progress finishes on the old order, and they return once it has, so a removed
    block may be deleted at once. size and getBlock take no lock. */
class ISigPath
{
public:
    virtual ~ISigPath() = default;

    virtual int size() = 0;
    virtual IBlock* getBlock (int index) = 0;
    /** Before position index (index == size() appends); the path does not take ownership. */
    virtual void insertBlock (IBlock* block, int index) = 0;
    /** Takes the block out; the block itself is left alive for its model. */
    virtual void removeBlock (int index) = 0;
    virtual void swapBlocks (int index1, int index2) = 0;
};
} // namespace qm::zunt
