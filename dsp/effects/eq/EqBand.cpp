/*
 * Turns band descriptions and decibel values into filter coefficients, linear gains and display
 * texts. The functions keep no state of their own; designBand writes only to the section it is
 * given.
 */
#include "EqBand.h"

#include "framework/DesignCeiling.h"
#include "framework/FormatText.h"

#include <cmath>

namespace DSPLib
{
void designBand (FiltBiQuad& section, const EqBand& band, float gainDb, float sampleRate)
{
    // The ceiling depends on the rate, so a band has to be designed again when the rate changes.
    const float hz = designCeiling (band.frequencyHz, sampleRate);
    switch (band.kind)
    {
        case BandKind::lowShelf: section.setLowShelf (gainDb, hz, band.shape, sampleRate); break;
        case BandKind::peak: section.setPeak (gainDb, hz, band.shape, sampleRate); break;
        case BandKind::highShelf: section.setHighShelf (gainDb, hz, band.shape, sampleRate); break;
        case BandKind::lowpass: section.setLowpass (gainDb, hz, band.shape, sampleRate); break;
        case BandKind::highpass: section.setHighpass (gainDb, hz, band.shape, sampleRate); break;
    }
}

float dbToGain (float db)
{
    // 0 dB gives exactly 1, −20 dB gives 0.1.
    return std::pow (10.0f, db / 20.0f);
}

std::wstring graphicGainText (float db)
{
    if (db >= 10.0f)
        return formatText (L"+%1.1fdB", double (db));
    if (db >= 0.0f)
        return formatText (L"+%1.2fdB", double (db));
    // Negative numbers bring their own minus sign, so only the branches above write a plus: −9.5
    // reads "-9.50dB", −10 reads "-10.0dB".
    if (db > -10.0f)
        return formatText (L"%1.2fdB", double (db));
    return formatText (L"%1.1fdB", double (db));
}
} // namespace DSPLib
