/*
 * Converts between decibels and linear gain, where 20 dB is a factor of 10.
 */
#include "Decibels.h"

#include <cmath>

namespace qm::zunt
{
float dbToGain (float db)
{
    return std::pow (10.0f, db / 20.0f);
}

float gainToDb (float gain)
{
    // Also catches zero and negative gains, which have no logarithm.
    if (static_cast<double> (gain) < 0.00001)
        return -1000.0f;
    return 20.0f * std::log10 (gain);
}
} // namespace qm::zunt
