#pragma once

#include "Convolution.h"
#include "LibCommon.h"
#include "tables/AliasingTaps.h"

#include <cstdint>

namespace DSPLib
{
/** The fixed anti-alias low-pass that runs in an oversampled stream: once after AudioUpDn raises
    a block and once before it lowers it. Its taps are built-in tables chosen by the owner's sample
    rate and the oversampling factor; they are applied at the raised rate.

    The input history carries across blocks of any length and across table changes, so the output
    is always the taps applied to the stream as it arrived. */
class FiltAliasing : public LibCommon
{
public:
    /** Factor 2 and its table for kFallbackTableRate. May allocate. */
    FiltAliasing();

    /** Selects the table for the owner's sampleRate (the rate before raising); owners call it
        again from their onSampleRateChanged. At 44100 Hz and above the factor is f, and f = 2 or 3
        selects its table (any other f keeps the current one); at 32000 and 22050 Hz the factor is
        2 whatever f is. A rate without tables uses the nearest table rate. Keeps the history; no
        allocation. */
    void setFactor (int32_t factor, float sampleRate);

    /** n raised-rate samples; in place allowed; no allocation. */
    void process (const float* in, float* out, uint32_t n);
    /** Audio thread: clears the filter's history; the table stays. */
    void reset() { convolver.reset(); }

    int32_t getFactor() const { return factor; }
    int32_t getTapCount() const { return table != nullptr ? table->numTaps : 0; }
    /** The selected table's taps (tap 0 first), or null. */
    const float* getTaps() const { return table != nullptr ? table->taps : nullptr; }

private:
    const AliasingTaps::Table* table = nullptr;
    int32_t factor = 2;
    StreamingConvolver convolver;
};
} // namespace DSPLib
