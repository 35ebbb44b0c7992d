/*
 * Turns four knobs into three filter sections and runs them in series on channel 0. A knob change
 * reaches applyParameter, which redesigns just the section that knob shapes. The mid band depends
 * on two knobs, so its decoded gain and frequency are kept as members and designMid builds the
 * peak from both.
 */
#include "FxPreEQ.h"

#include "EqBand.h"
#include "effects/designer/BiQuadCascade.h"

namespace DSPLib
{
namespace
{
    constexpr float kSteepestSlope = 4.0f;
    constexpr float kMidQ = 1.0f;
} // namespace

FxPreEQ::FxPreEQ() : FxCommon (kParameters)
{
    applyDefaults();
}

void FxPreEQ::onSampleRateChanged()
{
    // Coefficients are tied to the sample rate, so applying the knobs again redesigns all three
    // sections.
    applyAllParameters();
}

void FxPreEQ::reset()
{
    for (FiltBiQuad& section : sections)
        section.reset();
}

void FxPreEQ::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kLowGain:
            designBand (sections[0], { BandKind::lowShelf, 100.0f, kSteepestSlope }, gainDb (value), getSampleRate());
            break;
        case kMidGain:
            // Knob 0.75 gives 30 × 0.75 − 15 = 7.5 dB; the stored frequency stays as it was.
            midGainDb = gainDb (value);
            designMid();
            break;
        case kMidFrequency:
            midFrequencyHz = midHz (value);
            designMid();
            break;
        case kHighGain:
            designBand (sections[2], { BandKind::highShelf, 4000.0f, kSteepestSlope }, gainDb (value), getSampleRate());
            break;
        default: break;
    }
}

void FxPreEQ::designMid()
{
    designBand (sections[1], { BandKind::peak, midFrequencyHz, kMidQ }, midGainDb, getSampleRate());
}

void FxPreEQ::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** in, float** out, int32_t n) {
        BiQuadCascade::process (sections.data(), sections.size(), nullptr, in[0], out[0], uint32_t (n));
    });
}
} // namespace DSPLib
