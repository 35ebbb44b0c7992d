/*
 * Runs four filter sections in series and then a level, all driven by a layout table that says
 * what each parameter index means. A parameter change stores its converted value and redesigns
 * just the section it belongs to, while the level touches no filter. Stored gains and frequencies
 * let either knob of a peak move alone.
 */
#include "FourBandEq.h"

#include "EqBand.h"
#include "effects/designer/BiQuadCascade.h"

namespace DSPLib
{
namespace
{
    constexpr float kSteepestSlope = 4.0f;
    constexpr float kPeakQ = 0.7f;
} // namespace

// Designs nothing yet: the sections get their coefficients once parameters are applied.
FourBandEq::FourBandEq (ParameterTable table, const FourBandLayout& layout) : FxCommon (table), layout (layout)
{
}

void FourBandEq::onSampleRateChanged()
{
    applyAllParameters();
}

void FourBandEq::reset()
{
    for (FiltBiQuad& section : sections)
        section.reset();
}

void FourBandEq::applyParameter (int32_t index, float value)
{
    // Guards the lookup in roles, which has seven entries.
    if (index < 0 || index >= kNumParameters)
        return;
    switch (layout.roles[size_t (index)])
    {
        case FourBandRole::bassGain: gainsDb[kBass] = layout.bandDb (value); design (kBass); break;
        case FourBandRole::mid1Gain: gainsDb[kMid1] = layout.bandDb (value); design (kMid1); break;
        case FourBandRole::mid2Gain: gainsDb[kMid2] = layout.bandDb (value); design (kMid2); break;
        case FourBandRole::trebleGain: gainsDb[kTreble] = layout.bandDb (value); design (kTreble); break;
        // Designs with the gain stored so far. A gain that arrives before its frequency is
        // designed at the starting 300 Hz, then again here.
        case FourBandRole::mid1Frequency: mid1Hz = layout.mid1Hz (value); design (kMid1); break;
        case FourBandRole::mid2Frequency: mid2Hz = layout.mid2Hz (value); design (kMid2); break;
        case FourBandRole::level: level = dbToGain (layout.levelDb (value)); break;
    }
}

void FourBandEq::design (Section section)
{
    // Both tables follow the order of Section, so a new or moved section must change in each.
    static constexpr BandKind kKinds[kNumSections] { BandKind::lowShelf, BandKind::peak, BandKind::peak, BandKind::highShelf };
    const float hz[kNumSections] { layout.bassHz, mid1Hz, mid2Hz, layout.trebleHz };
    const float shape = kKinds[section] == BandKind::peak ? kPeakQ : kSteepestSlope;
    designBand (sections[section], { kKinds[section], hz[section], shape }, gainsDb[section], getSampleRate());
}

void FourBandEq::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** in, float** out, int32_t n) {
        BiQuadCascade::process (sections.data(), sections.size(), nullptr, in[0], out[0], uint32_t (n));
        // 0 dB converts to exactly 1, so the multiplication can be left out without changing a
        // sample.
        if (level != 1.0f)
            for (int32_t i = 0; i < n; ++i)
                out[0][i] *= level;
    });
}
} // namespace DSPLib
