#pragma once

#include "AllpassSweep.h"
#include "ModulationBlock.h"

#include "framework/FxCommon.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** Base of the phasers and vibes on the allpass sweep: the block loop (channel 0, then channel 1
    in the stereo classes, each with its own counter, stages and fed-back output under the
    instance's one sweep), and the hooks each model fills with its differences: the cascade's
    input, a stage before the sweep (a drive), the stage count and what follows the cascade (a
    level, a voicing EQ). A model whose reset keeps its stages still clears them when its state has
    turned non-finite. */
class SweptAllpassFx : public FxCommon
{
public:
    /** Audio thread: clears the stages when the model says so, and every state after a non-finite
        block. */
    void reset() override;
    /** Not while processing: resets when the model says so; then the model's own redesign. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    /** Any thread: 2 for the stereo models, else 1. */
    void getChannelMode (int32_t* mode) override;

    /** The sweep's settings, for inspection. */
    const AllpassSweep& getSweep() const { return sweep; }
    /** A channel's LFO counter. */
    int32_t getPhase (int32_t channel) const { return channels[size_t (channel & 1)].counter.getPhase(); }

protected:
    struct Design
    {
        bool stereo = false;
        /** reset (and so a rate change) clears the stages. */
        bool resetClearsStages = true;
        /** A rate change calls reset. */
        bool rateChangeResets = true;
    };

    SweptAllpassFx (ParameterTable table, Design design);

    /** Audio thread: the cascade's input from the input sample, the fed-back term and the LFO
        counter (before it advances); by default their sum. */
    virtual float cascadeInput (float x, float fedBack, int32_t phase, float sampleRate) const { return x + fedBack; }
    /** Audio thread: how many stages run. */
    virtual int32_t stageCount() const { return 4; }
    /** Audio thread: a stage in front of the sweep; returns in, or scratch holding the n processed
        samples. */
    virtual const float* frontStage (int32_t channel, const float* in, float* scratch, int32_t n) { return in; }
    /** Audio thread: what follows the cascade on a channel's n output samples (in place). */
    virtual void backStage (int32_t channel, float* out, int32_t n) {}
    /** Audio thread: clears the models' own filter states (after a non-finite block). */
    virtual void clearOwnStates() {}
    /** Not while processing: the model's rate-dependent designs. */
    virtual void redesign() {}

    AllpassSweep sweep;
    std::array<AllpassSweep::Channel, 2> channels;

private:
    const Design design;
    bool turnedNonFinite = false;
    std::array<float, kModulationChunk> scratch {};
};
} // namespace DSPLib
