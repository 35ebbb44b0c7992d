#pragma once

#include "framework/FiltBiQuad.h"

#include <cstdint>
#include <string>

namespace DSPLib
{
/** The second-order designs the EQs of this family are built from. */
enum class BandKind
{
    lowShelf,
    peak,
    highShelf,
    lowpass,
    highpass
};

/** One fixed band: its design, frequency and shape (Q for peaks and passes, the shelf slope
    argument for shelves: 4 is the cookbook S = 1). */
struct EqBand
{
    BandKind kind = BandKind::peak;
    float frequencyHz = 1000.0f;
    float shape = 0.7f;
};

/** Designs section as band says at gainDb, with the frequency held below Nyquist by the library's
    ceiling (designCeiling), so that no band of these EQs is degenerate or unstable at any rate.
    Coefficients change, the state stays: a redesign while playing does not click. Audio thread
    (or not processing); allocates nothing. */
void designBand (FiltBiQuad& section, const EqBand& band, float gainDb, float sampleRate);

/** A knob's dB over a span centred on 0: span·x − span/2 in single precision (30·x − 15 for ±15 dB). */
inline float knobDb (float x, float spanDb)
{
    return spanDb * x - 0.5f * spanDb;
}

/** 10^(dB / 20) in single precision. */
float dbToGain (float db);

/** The graphic EQs' gain text: "+%1.1fdB" from +10 dB, "+%1.2fdB" from 0, "%1.2fdB" above −10 dB,
    "%1.1fdB" at −10 dB and below. */
std::wstring graphicGainText (float db);
} // namespace DSPLib
