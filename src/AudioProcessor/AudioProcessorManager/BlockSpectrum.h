#pragma once

#include "framework/FloatBuffer.h"

#include <vector>

namespace qm::zunt
{
/** The spectrum display of a block's output snapshot of L samples. Every sample is weighted by the
    Hann window 0.5 - 0.5 cos(2 pi i / (L-1)) over all L samples; the first N of them (N the largest
    power of two not above L) go through a real FFT; bin k, 0 <= k < N/2, divided by 2N, gives
    10 log10(re^2 + im^2) (minus infinity for a silent bin). The spectrum is resized to L/2 entries;
    entries from N/2 on keep what they held. A full-scale sine centred on a bin reads about -18 dB.

    Reader thread: allocates; takes the snapshot by value and weights only that copy. */
void computeSpectrumDb (std::vector<float> snapshot, DSPLib::FloatBuffer& spectrum);
} // namespace qm::zunt
