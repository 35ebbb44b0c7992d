#include "zuntCab.h"

#include <algorithm>

namespace DSPLib
{
zuntCab::zuntCab() : CabinetBlock (kParameters)
{
    voicing.prepare (getSampleRate());
    applyDefaults();
}

void zuntCab::cabinetChosen (const CabinetChoice& choice)
{
    cabSim.setCabinet (choice.kind == CabinetChoice::Kind::response ? choice.index : 0);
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
