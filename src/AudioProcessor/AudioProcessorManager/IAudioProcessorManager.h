#pragma once

#include "AudioBuffers.h"
#include "IBlock.h"
#include "ILevelControl.h"
#include "ISigPath.h"
#include "ProcessSpec.h"

namespace qm::zunt
{
/** The real-time chain of one processor instance as the processor, the page commands and the model
    layer see it: input level, hum reduction, noise gate, the amp's signal path, room, output level,
    then a fixed -12 dB and the mute fades.

    Threads: process on the audio thread; prepare on the preparing thread (host or page); the rest
    on any thread, lock-free. The getters return the manager's own objects, which outlive every
    binding the model layer makes to them as long as the manager lives. */
class IAudioProcessorManager
{
public:
    virtual ~IAudioProcessorManager() = default;

    /** Any thread, lock-free. While inactive, process leaves the buffers exactly as given. */
    virtual bool isActive() = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;

    virtual IBlock* getRoomControl() = 0;
    virtual IBlock* getNoiseGate() = 0;
    virtual IBlock* getHumReduction() = 0;
    virtual ISigPath* getSigPath() = 0;
    virtual ILevelControl* getInputLevel() = 0;
    virtual ILevelControl* getOutputLevel() = 0;

    /** Preparing thread: configures every node of the chain. Never overlaps a block: a block that
        arrives meanwhile is answered with silence, and prepare waits for one in progress. */
    virtual void prepare (const audioprocessor::ProcessSpec* spec) = 0;
    /** Audio thread, lock-free: the block's inputs through the chain into its outputs (the dry
        field is not read). */
    virtual bool process (audioprocessor::AudioBuffers* buffers) = 0;
    /** Any thread, lock-free: a change fades over the next block; the same value again before that
        block cancels the pending fade. */
    virtual void setMuted (bool muted) = 0;
};

/** A new manager with its chain linked, owned by the caller. */
IAudioProcessorManager* createAudioProcessorManager();
} // namespace qm::zunt
