#pragma once

#include "SweptDelayFx.h"

namespace DSPLib
{
/** What sets one three-knob flanger apart from the other. */
struct SimpleFlangerVoicing
{
    float centreSeconds;
    /** The sweep's depth at full knob. */
    float depthSeconds;
    /** Rate knob to Hz. */
    float (*rateLaw) (float knob);
    /** −1: channel 1 sweeps mirrored. */
    float followerSign;
    /** Where the mix glide starts. */
    float startMix;
};

/** Base of the three-knob flangers: rate, mix and depth on the swept delay with feedback 0.6,
    stereo, centred at the voicing's delay. */
class SimpleFlanger : public SweptDelayFx
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kMix,
        kDepth,
        kNumParameters
    };

protected:
    /** Not while processing; voicing must outlive the object (static data). The member then
        applies its defaults. */
    SimpleFlanger (ParameterTable table, const SimpleFlangerVoicing& voicing);

    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    void redesign() override;

private:
    const SimpleFlangerVoicing& voicing;
};
} // namespace DSPLib
