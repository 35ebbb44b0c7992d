#include "fxKeeleyComp.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr int32_t kDefaultTaper = 3;
}

fxKeeleyComp::fxKeeleyComp() : LogLawCompressor (kParameters, { 0.25f, 0.0f })
{
    levelTaper.setType (kDefaultTaper);
    law.setRatio (5.0f);
    law.setOutputFactor (0.0f, true);
    applyDefaults();
}

void fxKeeleyComp::applyParameter (int32_t index, float x)
{
    switch (index)
    {
        case kSustain: law.setThresholdDb (sustainThresholdDb (x, 40.0f)); break;
        case kLevel:
            law.setOutputFactor (float (std::pow (10.0, (36.0 * x - 9.0) / 20.0)), true);
            levelTaper.setValue (x);
            break;
        case kAttack: law.setAttackSeconds (LogGainLaw::attackTaperSeconds (x)); break;
        case kInput: inputGain = float (std::pow (10.0, (24.0 * x - 12.0) / 20.0)); break;
        default: break;
    }
}

void fxKeeleyComp::runStages (const float* in, float* out, uint32_t n)
{
    // The input gain goes into the output, where the law then runs in place: the input stays
    // untouched and the detector still sees the scaled signal.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = in[i] * inputGain;
    law.process (out, out, n);
    levelTaper.process (out, out, n);
}
} // namespace DSPLib
