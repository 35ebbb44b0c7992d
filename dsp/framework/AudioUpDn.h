#pragma once

#include "LibCommon.h"

#include <cstdint>

namespace DSPLib
{
/** Raises a block to factor x its length and lowers it again, around a nonlinear stage that runs
    at the raised rate. No filtering here: FiltAliasing runs in the raised stream after raising
    and before lowering. Both directions work in place. */
class AudioUpDn : public LibCommon
{
public:
    /** n input samples, n x factor output samples: out[i*factor + j] = in[i] (sample and hold, no
        zeros inserted, no gain). */
    static void upsample (const float* in, float* out, uint32_t factor, uint32_t n);

    /** n output samples from n x factor input samples: out[i] = in[(i + 1)*factor - 1], the last
        sample of every group. Factor 0 has no input to pick from and writes n zeros. */
    static void downsample (const float* in, float* out, uint32_t factor, uint32_t n);
};
} // namespace DSPLib
