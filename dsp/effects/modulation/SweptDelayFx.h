#pragma once

#include "SweptDelay.h"

#include "framework/FxCommon.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** Base of the flangers and single-line choruses on the swept delay: the block loop (channel 0
    with the glides, then, in the stereo models, channel 1 on channel 0's end-of-block values), the
    lines sized once, and the hooks each model fills: its laws, a filter after each channel's pass,
    and what a rate change recomputes. Reset silences the lines; a rate change also restarts them
    and applies every stored value again at the new rate; counters and glides go on. */
class SweptDelayFx : public FxCommon
{
public:
    /** Audio thread: the lines go silent (every state after a non-finite block). */
    void reset() override;
    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    /** Any thread: 2 for the stereo models, else 1. */
    void getChannelMode (int32_t* mode) override;

    /** For inspection: a channel's latest delay in samples and LFO counter, and the glides. */
    float getDelay (int32_t channel) const { return channels[size_t (channel & 1)].delay; }
    int32_t getPhase (int32_t channel) const { return channels[size_t (channel & 1)].counter.getPhase(); }
    const SweptDelay::Values& getCurrent() const { return sweep.current; }
    const SweptDelay::Values& getTarget() const { return sweep.target; }

protected:
    struct Design
    {
        bool stereo = true;
        int32_t lineLength = 44100;
        /** −1: channel 1 sweeps mirrored. */
        float followerSign = 1.0f;
        SweptDelay::Design sweep {};
        SweptDelay::Values start {};
    };

    SweptDelayFx (ParameterTable table, Design design);

    /** Audio thread: what follows a channel's pass on its n output samples (in place). */
    virtual void backStage (int32_t channel, float* out, int32_t n) {}
    /** Audio thread: clears the models' own filter states (after a non-finite block). */
    virtual void clearOwnStates() {}
    /** Not while processing: what the model recomputes for a new rate before its values are
        applied again. */
    virtual void redesign() {}

    SweptDelay sweep;

private:
    const Design design;
    std::array<SweptDelay::Channel, 2> channels;
    bool turnedNonFinite = false;
};
} // namespace DSPLib
