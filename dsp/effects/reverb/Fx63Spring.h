#pragma once

#include "springrevb.h"

#include "framework/FxCommon.h"

namespace DSPLib
{
/** "LIVE.63Spring": a stand-alone valve spring unit with three knobs. One spring core in a fixed
    voicing; the knobs move its levels, room size, mix and tone. The core sums a stereo input to
    mono and adds the same wet signal to both channels. */
class Fx63Spring : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kReverb,
        kMix,
        kTone,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.288f), // kReverb: spring and room level, room size
        knob (0.712f), // kMix: the core's mix through a fourth-order taper
        knob (0.602f), // kTone: the core's tone frequency
    };

    /** The core mix for a mix knob value (0 at 0, 0.9988111 at 1). */
    static double mixTaper (double x);

    Fx63Spring();

    /** Audio thread: clears the core's loop, feedback, filters and room. */
    void reset() override;
    void process (ProcessBlock& block) override;
    /** Any thread: one stereo instance (2). */
    void getChannelMode (int32_t* mode) override
    {
        if (mode != nullptr)
            *mode = 2;
    }
    /** Not while processing: the core at the new rate, voiced again, knobs re-applied. */
    void onSampleRateChanged() override;

    /** For tests: the core as voiced. */
    springrevb& getCore() { return core; }

protected:
    void applyParameter (int32_t index, float value) override;

private:
    void writeVoicing();

    springrevb core;
};
} // namespace DSPLib
