#pragma once

#include "AudioBuffers.h"

namespace qm::zunt
{
/** An input or output level stage as the level models and the page's level commands see it.

    Threads: the level is written by control threads and read by the audio thread; the peak is
    written by the audio thread and read by control threads. Both are lock-free. */
class ILevelControl
{
public:
    virtual ~ILevelControl() = default;

    /** In dB. */
    virtual float getLevel() = 0;
    /** In dB; applies from the next block, without a ramp. */
    virtual void setLevel (float db) = 0;
    /** Linear: the largest absolute output sample of the last block. */
    virtual float getPeak() = 0;
    /** Audio thread. */
    virtual bool process (audioprocessor::AudioBuffers* buffers) = 0;
};
} // namespace qm::zunt
