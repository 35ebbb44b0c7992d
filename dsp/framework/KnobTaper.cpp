/*
 * Maps a knob position to a gain through polynomials without a constant term, so knob 0 gives
 * exactly 0, and glides the applied gain towards that target sample by sample.
 */
#include "KnobTaper.h"

namespace DSPLib
{
double KnobTaper::type1Law (double x)
{
    return 0.104723672082216 * x + 0.015714188195984 * x * x - 0.250596548961738 * x * x * x
         + 1.10445688471751 * x * x * x * x;
}

double KnobTaper::type4Law (double x)
{
    return 4.21980554357958 * x - 7.55416888963009 * x * x + 6.50488331731685 * x * x * x
         - 2.17069664375595 * x * x * x * x;
}

double KnobTaper::type5Law (double x)
{
    return 2.11527060954362 * x - 1.83435992861297 * x * x + 0.941062816522106 * x * x * x
         - 0.221074510317038 * x * x * x * x;
}

float KnobTaper::defaultLaw (float x)
{
    return 0.37623838f * x + 0.31467932f * x * x + 0.16335705f * x * x * x + 0.1445363f * x * x * x * x;
}

float KnobTaper::gainFor (int32_t type, float x)
{
    switch (type)
    {
        case 1: return float (type1Law (x));
        case 4: return float (type4Law (x));
        case 5: return float (type5Law (x));
        case 6: return x;
        default: return defaultLaw (x);
    }
}

void KnobTaper::process (const float* in, float* out, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
    {
        // Closes 0.2 % of the remaining gap per sample: from 0 towards 1 it gives 0.002, then
        // 0.003996, and about 0.63 after 500 samples. current carries over from block to block.
        current = target * 0.002f + current * 0.998f;
        out[i] = in[i] * current;
    }
}
} // namespace DSPLib
