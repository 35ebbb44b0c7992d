/*
 * Routes each parameter write to the mix, the level or one band, whose gain, frequency and Q
 * arrive singly and are remembered so that any of them can redesign the peak from all three.
 */
#include "zuntEQ.h"

#include "DesignerTaper.h"

namespace DSPLib
{
zuntEQ::zuntEQ() : BiQuadBankStage (kParameters, kNumBands)
{
    applyDefaults();
}

void zuntEQ::applyParameter (int32_t index, float value)
{
    if (index == kMix)
    {
        setMix (value);
        return;
    }
    if (index == kLevel)
    {
        setLevel (DesignerTaper::dbToGain (levelDb (value)));
        return;
    }
    if (index < kFirstBandParameter || index >= kNumParameters)
        return;

    const int32_t band = bandOf (index);
    BandSettings& setting = settings[size_t (band)];
    if (index == switchIndex (band))
    {
        // Exact comparison: 0.99 or 2.0 leaves the band off.
        setSectionOn (band, value == 1.0f);
        return;
    }
    if (index == gainIndex (band))
        setting.gainDb = value;
    else if (index == frequencyIndex (band))
        setting.frequencyHz = value;
    else
        setting.q = value;
    // The table holds frequency and Q inside the base's guard.
    designSection (band, Shape::peak, setting.gainDb, setting.frequencyHz, setting.q);
}
} // namespace DSPLib
