#include "zuntCab.h"

#include <algorithm>

namespace DSPLib
{
static_assert (int32_t (zuntCab::kNumParameters) == int32_t (CabinetVoicing::kNumParameters)
                   && int32_t (zuntCab::kBlend) == int32_t (CabinetVoicing::kBlend),
               "the cabinet block's parameters are the shared cabinet voicing's");

zuntCab::zuntCab()
{
    onSampleRateChanged();
    applyDefaults ({ 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f });
}

void zuntCab::onSampleRateChanged()
{
    voicing.prepare (getSampleRate());
    applyAllParameters();
}

void zuntCab::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kCabinet:
        {
            // Only a built-in response convolves; every other code switches the convolution off.
            const CabinetChoice choice = voicing.selectCabinet (value);
            cabSim.setCabinet (choice.kind == CabinetChoice::Kind::response ? choice.index : 0, getSampleRate());
            break;
        }
        default: voicing.applyKnob (index, value, getParameter (kPositionX), getParameter (kPositionY)); break;
    }
}

void zuntCab::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        voicing.beginBlock();
        for (int32_t start = 0; start < numSamples; start += CabinetVoicing::kChunkSize)
        {
            const auto n = uint32_t (std::min (CabinetVoicing::kChunkSize, numSamples - start));
            const float* source = in[0] + start;
            float* destination = out[0] + start;
            if (voicing.runsFilterChain())
                voicing.runFilterChain (source, destination, n);
            else
                cabSim.process (source, destination, n);
            voicing.process (destination, n);
        }
    });
}
} // namespace DSPLib
