#pragma once

namespace qm::zunt
{
/** 10^(dB/20), in single precision (-12 dB gives 0.25118864). */
float dbToGain (float db);

/** 20 log10(gain), in single precision; -1000 for a gain below 0.00001, the floor the level meters
    show for silence. */
float gainToDb (float gain);
} // namespace qm::zunt
