#pragma once

#include "TremoloKernel.h"

#include "framework/FxCommon.h"

namespace DSPLib
{
/** "LIVE.TremoloStereo": one LFO, a cosine blended towards a triangle, drives every channel of the
    block; the output is level × input × depth × lfo², silent at each zero of the LFO. Rate 0.1 to
    5 Hz, level -15 to +15 dB. */
class FxTremoloStereo : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kDepth,
        kShape,
        kRate,
        kLevel,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kDepth
        knob (0.0f), // kShape: 0 cosine, 1 triangle
        knob (0.4f), // kRate: 2.06 Hz
        knob (0.6f), // kLevel: +3 dB
    };

    FxTremoloStereo();

    /** Audio thread. */
    void process (ProcessBlock& block) override;
    void getChannelMode (int32_t* mode) override { *mode = 2; }

    /** Any thread: the level gain of a 0..1 value. */
    static float levelGain (float value);

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    TremoloKernel kernel;
};
} // namespace DSPLib
