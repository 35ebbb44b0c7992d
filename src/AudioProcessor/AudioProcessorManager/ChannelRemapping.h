#pragma once

#include "AudioBuffers.h"

namespace qm::zunt
{
/** What the standalone program does to every block around the root group: its channel
    remapping source picks the device channels, mutes the input and routes the amp-matching
    procedure's signals. The plug-in publishes none, and the chain then runs untouched.

    The manager calls both hooks with the block it was given; its inputs are the caller's own
    copies (the host bridge's chain buffers), so preProcess may rewrite them. */
class IChannelRemapping
{
public:
    virtual ~IChannelRemapping() = default;

    /** Audio thread, lock-free: right before the root group. */
    virtual void preProcess (audioprocessor::AudioBuffers& block) = 0;
    /** Audio thread, lock-free: right after the root group, before the manager's output trim. */
    virtual void postProcess (audioprocessor::AudioBuffers& block) = 0;
};

/** Any thread: the standalone program publishes its remapping once at start-up (and null before
    it goes away). */
void setChannelRemapping (IChannelRemapping* remapping);
IChannelRemapping* getChannelRemapping();
} // namespace qm::zunt
