#include "AudioUpDn.h"

#include <algorithm>

namespace DSPLib
{
void AudioUpDn::upsample (const float* in, float* out, uint32_t factor, uint32_t n)
{
    // From the end backwards, so that in place every input sample is read before it is covered.
    for (uint32_t i = n; i-- > 0;)
    {
        const float sample = in[i];
        std::fill_n (out + size_t (i) * factor, factor, sample);
    }
}

void AudioUpDn::downsample (const float* in, float* out, uint32_t factor, uint32_t n)
{
    if (factor == 0)
    {
        std::fill_n (out, n, 0.0f);
        return;
    }
    // Forwards: in place the sample read always lies at or after the one written.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = in[(size_t (i) + 1) * factor - 1];
}
} // namespace DSPLib
