#pragma once

#include "PitchVoice.h"

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"
#include "framework/KnobTaper.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** "LIVE.Octaver": the dry signal, a voice an octave below and a voice an octave above (through a
    4 kHz low-pass and a +6 dB low shelf at 500 Hz), each at its own level (the default knob taper,
    smoothed per sample). The voices run on the shared pitch shifter (40 ms sequences, 15 ms seek
    windows, 8 ms overlaps) and carry their dry input where the shifter has not delivered yet. Mono. */
class FxOctaver : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kDryLevel,
        kLowerLevel,
        kUpperLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.5f), knob (0.5f), knob (0.5f) };

    FxOctaver();

    /** Not while processing: prepares both voices and the filters for the effect's rate. */
    void onSampleRateChanged() override;
    /** Audio thread: empties the voices and the filters; the levels rise again from 0. */
    void reset() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    void designForRate();
    void processBlock (const float* x, float* y, int32_t n);

    PitchVoice lower, upper;
    std::array<KnobTaper, kNumParameters> levels;
    FiltBiQuad upperLowpass, upperShelf;
    std::array<float, PitchVoice::kMaxBlock> dry {}, low {}, high {};
};
} // namespace DSPLib
