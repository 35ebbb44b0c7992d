/*
 * Runs one channel chunk by chunk through either the filter-chain cabinet or CabSim, then through
 * the shared voicing. The base reports a cabinet choice through cabinetChosen, which sets up
 * CabSim, while the voicing decides for each chunk which of the two cabinets is heard.
 */
#include "zuntCab.h"

#include "DesignerTaper.h"
#include "SignalGuards.h"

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
    cabSim.setCabinet (choice.kind == CabinetChoice::Kind::response ? choice.index : 0, getSampleRate());
}

void zuntCab::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        for (int32_t start = 0; start < numSamples; start += CabinetVoicing::kChunkSize)
        {
            const int32_t n = std::min (CabinetVoicing::kChunkSize, numSamples - start);
            // After the copy, everything works in place on the output, so the input is read only
            // once.
            float* chunk = out[0] + start;
            // CabSim's history cannot be cleared, so no NaN or infinity may enter it.
            SignalGuards::copyFinite (in[0] + start, chunk, n);
            if (voicing.runsFilterChain())
                voicing.runFilterChain (chunk, chunk, uint32_t (n));
            else
                cabSim.process (chunk, chunk, uint32_t (n));
            voiceChunk (chunk, n);
        }
    });
}
void zuntCab::reset()
{
    CabinetBlock::reset();
    cabSim.reset();
}
} // namespace DSPLib
