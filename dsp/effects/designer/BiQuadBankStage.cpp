/*
 * Filters a mono block through a bank of biquads in series and mixes the result with the dry
 * input. A derived stage feeds it through designSection, setSectionOn, setMix and setLevel, and
 * processChannels reads what they left when the next block runs. Coefficients depend on the sample
 * rate, so a rate change sends all parameters through the derived stage again.
 */
#include "BiQuadBankStage.h"

#include "BiQuadCascade.h"
#include "framework/DesignCeiling.h"
#include "framework/FormatText.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
// Only the upper end of count is limited: 12 gives 8 sections, 5 stays 5. All switches start on,
// so a stage that never calls setSectionOn runs all its sections.
BiQuadBankStage::BiQuadBankStage (ParameterTable table, int32_t count) : FxCommon (table), numSections (std::min (count, kMaxSections))
{
    sectionOn.fill (true);
}

// Keeps about three digits: 3.5 gives "+3.50dB", 12 gives "+12.0dB", -10 gives "-10.0dB". The
// range is chosen before rounding, so 9.999 still takes two decimals and reads "+10.00dB".
// Negative values bring their own sign.
std::wstring BiQuadBankStage::gainText (double gainDb)
{
    if (gainDb >= 10.0)
        return formatText (L"+%1.1fdB", gainDb);
    if (gainDb >= 0.0)
        return formatText (L"+%1.2fdB", gainDb);
    if (gainDb > -10.0)
        return formatText (L"%1.2fdB", gainDb);
    return formatText (L"%1.1fdB", gainDb);
}

void BiQuadBankStage::onSampleRateChanged()
{
    applyAllParameters();
}

void BiQuadBankStage::reset()
{
    for (FiltBiQuad& section : sections)
        section.reset();
}

void BiQuadBankStage::designSection (int32_t index, Shape shape, float gainDb, float frequencyHz, float q)
{
    const float rate = getSampleRate();
    // std::fmax returns its other operand for a NaN, so a NaN frequency is designed at 10 Hz. The
    // ceiling comes last and therefore wins over the floor.
    const float f = designCeiling (std::fmax (frequencyHz, kMinFrequencyHz), rate);
    const float guardedQ = std::fmin (std::fmax (q, kMinQ), kMaxQ);
    FiltBiQuad& section = sections[size_t (index)];
    switch (shape)
    {
        case Shape::peak: section.setPeak (gainDb, f, guardedQ, rate); break;
        case Shape::lowShelf: section.setLowShelf (gainDb, f, guardedQ, rate); break;
        case Shape::highShelf: section.setHighShelf (gainDb, f, guardedQ, rate); break;
        case Shape::highpass: section.setHighpass (gainDb, f, guardedQ, rate); break;
        case Shape::lowpass: section.setLowpass (gainDb, f, guardedQ, rate); break;
    }
}

void BiQuadBankStage::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        // With mix 0.25 and level 2, a dry sample of 1 and a wet one of 0.5 give (0.75 + 0.125) ·
        // 2 = 1.75.
        const double wetShare = mix;
        const double dryShare = 1.0 - wetShare;
        const double gain = level;
        for (int32_t start = 0; start < n; start += int32_t (kChunk))
        {
            // 600 samples run as 256, 256 and 88, so the wet buffer is never overrun.
            const auto count = uint32_t (std::min (int32_t (kChunk), n - start));
            const float* dry = in[0] + start;
            float* y = out[0] + start;
            // Runs even at mix 0, so the filter states follow the input and raising the mix later
            // meets no stale state.
            BiQuadCascade::process (sections.data(), size_t (numSections), sectionOn.data(), dry, wet.data(), count);
            // Each dry sample is read before its output sample is written: in == out is fine.
            for (uint32_t i = 0; i < count; ++i)
                y[i] = float ((dryShare * double (dry[i]) + wetShare * double (wet[i])) * gain);
        }
    });
}
} // namespace DSPLib
