#pragma once

#include "LinePairChorus.h"

namespace DSPLib
{
/** "LIVE.ChorusStereo": a compact stereo chorus. Line A (input 0, taps at 22 and 24 ms) and line B
    (input 1, taps at 12 and 14 ms, a tenth of A's rate); each wet sum through a treble shelf and a
    bass peak (each line's first and second filter), widened by a fixed width of 0.4, placed by
    the spread knob and mixed half and half with the dry signal. Stereo (channel mode 2). */
class FxChorusStereo : public LinePairChorus
{
public:
    enum Parameter : int32_t
    {
        kTreble,
        kBass,
        kDepth,
        kSpread,
        kRate,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), // kTreble: ±12 dB shelf at 3 kHz
        knob (0.5f), // kBass: ±12 dB peak at 100 Hz
        knob (0.5f), // kDepth: up to 2 ms
        knob (0.7f), // kSpread: line A towards output 1, line B towards output 0
        knob (0.2f), // kRate: type-1 taper, 0.5..9.27 Hz on line A
    };

    FxChorusStereo();

    /** Not while processing. */
    void onSampleRateChanged() override;
protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
