#pragma once

#include "DividerCore.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** "Octave": a flip-flop octave divider with one- and two-octaves-down voices plus dry, each on
    its own taper (new pedals fade in). Mono (channel mode 1). */
class FxOctave : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kTwoOctavesLevel,
        kDryLevel,
        kOctaveLevel,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f),
        knob (0.6f),
        knob (0.6f),
    };

    FxOctave();

    /** Not while processing: redesigns and restarts the divider. */
    void onSampleRateChanged() override;
    /** Audio thread: clears the divider and its filters. */
    void reset() override;

    const DividerCore& getCore() const { return core; }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    DividerCore core;
};
} // namespace DSPLib
