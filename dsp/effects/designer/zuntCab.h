#pragma once

#include "CabinetBlock.h"

#include "framework/CabSim.h"

namespace DSPLib
{
/** "zunt.cab": the designer amp's cabinet-and-microphone block. The cabinet is either a built-in
    impulse response of CabSim (output scaled by 0.2) or one of six filter-chain cabinets; then the
    shared cabinet voicing (microphone, level, dark-copy blend, position peaks).

    Cabinet codes name CabSim entries at the current rate; where a rate has no response for an
    entry CabSim plays the same entry of the nearest rate that has one. A code that names nothing
    switches the convolution off and keeps the output scale and any running filter chain.

    Robustness: the input reaches the cabinet with every NaN or infinite sample as 0, so the
    convolution history stays finite; reset clears it and the voicing's states.

    One instance per channel. The base's parameter names and texts. */
class zuntCab : public CabinetBlock
{
public:
    /** The cabinet block has the shared cabinet parameters only. */
    static constexpr int32_t kNumParameters = kNumCabinetParameters;

    /** One row per parameter, in index order; every text is the base's value × 10. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f), // kCabinet: code n × 0.001
        knob (0.0f), // kMicrophone: exactly 0 "SM57", else "C 414B"
        knob (0.5f), // kLevel: −15 … +15 dB
        knob (0.0f), // kPositionX
        knob (0.0f), // kPositionY
        knob (0.0f), // kBlend
    };

    zuntCab();

    /** Audio thread: the convolution history and the voicing's states. */
    void reset() override;

protected:
    /** Audio thread: only a built-in response convolves; every other code switches CabSim off. */
    void cabinetChosen (const CabinetChoice& choice) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    CabSim cabSim;
};
} // namespace DSPLib
