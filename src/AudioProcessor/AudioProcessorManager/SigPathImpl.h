#pragma once

#include "ISigPath.h"
#include "SerialAudioProcessorGroup.h"

namespace qm::zunt
{
/** The signal path: a serial group of the amp's blocks, active from construction so that it
    processes as soon as its parent runs it. It owns none of its blocks (their models do). */
class SigPathImpl : public ISigPath, public audioprocessor::SerialAudioProcessorGroup
{
public:
    SigPathImpl();
    ~SigPathImpl() override = default;

    int size() override { return SerialAudioProcessorGroup::size(); }
    IBlock* getBlock (int index) override;
    /** The block must be an engine block (BlockImpl); anything else is refused with a log line. A
        prepared path configures the block before the audio thread can reach it. */
    void insertBlock (IBlock* block, int index) override;
    void removeBlock (int index) override { remove (index); }
    void swapBlocks (int index1, int index2) override { swap (index1, index2); }
};
} // namespace qm::zunt
