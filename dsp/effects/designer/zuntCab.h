#pragma once

#include "CabinetVoicing.h"

#include "framework/CabSim.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** "zunt.cab": the designer amp's cabinet-and-microphone block. The cabinet is either a built-in
    impulse response of CabSim (output scaled by 0.2) or one of six filter-chain cabinets; then the
    shared cabinet voicing (microphone, level, dark-copy blend, position peaks).

    Cabinet codes name CabSim entries at the current rate; where a rate has no response for an
    entry CabSim plays the same entry of the nearest rate that has one. A code that names nothing
    switches the convolution off and keeps the output scale and any running filter chain.

    One instance per channel; reset keeps every state (the base's). The base's parameter names and
    texts. */
class zuntCab : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kCabinet,
        kMicrophone,
        kLevel,
        kPositionX,
        kPositionY,
        kBlend,
        kNumParameters
    };

    zuntCab();

    int32_t getNumParameters() override { return kNumParameters; }
    /** Re-designs the voicing and re-applies every parameter, which re-selects the response at
        the new rate. */
    void onSampleRateChanged() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    CabSim cabSim;
    CabinetVoicing voicing;
};
} // namespace DSPLib
