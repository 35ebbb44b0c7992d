#include "zuntTonestack.h"

#include "framework/SampleRate.h"

#include "BiQuadCascade.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** What one model number runs. */
    struct Model
    {
        bool eq;
        int32_t tonestackType;
        int32_t extraPeakKnob; // parameter index driving the extra peak, or none
        float extraPeakHz;
    };

    constexpr int32_t kNone = -1;
    constexpr Model stack (int32_t type) { return { false, type, kNone, 0.0f }; }
    constexpr Model kEq { true, 0, kNone, 0.0f };

    constexpr Model kModels[zuntTonestack::kNumModels] = {
        stack (6), // 0 Dlx65
        { false, 5, zuntTonestack::kBass, 150.0f }, // 1 Dlx57, bass peak
        stack (0), // 2 Bassman59
        { false, 4, zuntTonestack::kMiddle, 700.0f }, // 3 AC30TB, middle peak
        stack (1), // 4 JCM800
        stack (8), // 5 AD30
        stack (12), // 6 Fire625
        stack (3), // 7 Rect2
        stack (2), // 8 EVH3
        kEq, // 9
        kEq, // 10
        stack (6), // 11 Dlx65
        kEq, // 12
        kEq, // 13
        kEq, // 14
        kEq, // 15
    };

    /** A value that names no model. */
    constexpr Model kUnnamedModel = stack (0);

    constexpr float kPeakQ = 1.0f;

    // Band b's gain sits at index 4 + 2b and its frequency right after it.
    int32_t gainIndexOf (int32_t band) { return zuntTonestack::kBand1Gain + 2 * band; }
    int32_t frequencyIndexOf (int32_t band) { return gainIndexOf (band) + 1; }

    /** Knob 0..1 to −12 .. +12 dB, in double. */
    double knobToDb (float x) { return double (x) * 24.0 - 12.0; }

    float bandFrequencyOf (int32_t band, float x)
    {
        const zuntTonestack::BandLayout& layout = zuntTonestack::kBandLayout[band];
        return x * layout.spanHz + layout.lowestHz;
    }
} // namespace

zuntTonestack::zuntTonestack() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

std::wstring zuntTonestack::bandGainText (float x)
{
    return formatText (L"%1.1fdB", knobToDb (x));
}

void zuntTonestack::onSampleRateChanged()
{
    applyAllParameters();
}

int32_t zuntTonestack::modelOf (float value)
{
    const double rounded = double (value * 1000.0f) + 0.5;
    // int() truncates towards zero, so (−1, 16) is exactly the range that gives 0..15.
    if (rounded > -1.0 && rounded < double (kNumModels))
        return int32_t (rounded);
    return -1;
}

void zuntTonestack::reset()
{
    tonestack.reset();
    extraPeak.reset();
    bands.fill (FiltBiQuad());
    glideGrid.restart();
    // Type, knobs, peak and (in EQ mode) the bands' angles and targets again.
    applyModel (applied[kModel]);
}

void zuntTonestack::applyParameter (int32_t index, float value)
{
    applied[size_t (index)] = value;
    switch (index)
    {
        case kModel:
            applyModel (value);
            break;
        case kBass:
        case kMiddle:
        case kTreble:
            applyKnobs();
            designExtraPeak();
            break;
        default:
            if (index >= kBand1Gain && index < kNumParameters)
            {
                const int32_t band = (index - kBand1Gain) / 2;
                if (index == gainIndexOf (band))
                    applyBandGain (band);
                else
                    applyBandFrequency (band);
            }
            break;
    }
}

void zuntTonestack::applyModel (float value)
{
    const int32_t choice = modelOf (value);
    const Model& model = choice >= 0 ? kModels[choice] : kUnnamedModel;
    eqMode = model.eq;
    extraPeakKnob = model.extraPeakKnob;
    extraPeakHz = model.extraPeakHz;

    if (eqMode)
    {
        for (int32_t band = 0; band < kNumBands; ++band)
        {
            applyBandGain (band);
            applyBandFrequency (band);
        }
        return;
    }
    tonestack.setType (model.tonestackType, getSampleRate());
    applyKnobs();
    // The new model's peak (or none) at once, not the previous model's until a knob moves.
    designExtraPeak();
}

void zuntTonestack::applyKnobs()
{
    tonestack.setKnobs (applied[kBass], applied[kMiddle], applied[kTreble]);
}

void zuntTonestack::designExtraPeak()
{
    if (hasExtraPeak())
        extraPeak.setPeak (float (knobToDb (applied[size_t (extraPeakKnob)])), extraPeakHz, kPeakQ, getSampleRate());
}

void zuntTonestack::applyBandGain (int32_t band)
{
    bandTargetDb[size_t (band)] = float (knobToDb (applied[size_t (gainIndexOf (band))]));
}

void zuntTonestack::applyBandFrequency (int32_t band)
{
    const float hz = bandFrequencyOf (band, applied[size_t (frequencyIndexOf (band))]);
    bands[size_t (band)].preparePeak (belowNyquist (hz, getSampleRate()), kPeakQ, getSampleRate());
}

void zuntTonestack::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        if (eqMode)
        {
            glideGrid.run (
                numSamples,
                [&] {
                    for (size_t band = 0; band < bands.size(); ++band)
                        bands[band].smoothPeakGain (bandTargetDb[band]);
                },
                [&] (int32_t offset, int32_t n) {
                    BiQuadCascade::process (bands.data(), bands.size(), nullptr, in[0] + offset, out[0] + offset, uint32_t (n));
                });
            return;
        }
        const auto n = uint32_t (std::max (numSamples, int32_t (0)));
        tonestack.process (in[0], out[0], n);
        if (hasExtraPeak())
            extraPeak.process (out[0], out[0], n);
    });
}
} // namespace DSPLib
