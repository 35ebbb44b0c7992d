/*
 * Clips a trimmed copy of the input, shapes its tone and blends it with the dry signal. Parameter
 * changes become filter settings, clipper targets or plain gains, which processing then reads.
 * Processing hands the control grid two callbacks: one steps the clipper, the other runs a stretch
 * of samples through the chain. The work happens in the scratch buffer wet, which keeps the input
 * intact until the blend.
 */
#include "fxZuntDistPostDist.h"

#include "effects/drive/DriveVoicings.h"
#include "framework/SplitterTable.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr ClipperVoicing kVoicing { { { 14.0f, -6.0f }, { -4.0f, -23.0f }, { 0.0f, 15.0f }, { -10.0f, -20.0f }, { -5.0f, 10.0f } } };
    /** Type 0 works around the tube curve's operating point; the narrow curves at their centre. */
    constexpr float kOffsets[DistClipper::kNumTypes] { 0.236f, 0.0f, 0.0f, 0.0f, 0.0f };
    /** −12 dB in front of the stage. */
    constexpr float kTrim = 0.25118864f;

    // Centre is neutral: 0 gives -12 dB, 0.5 gives 0 dB and 1 gives +12 dB.
    double knobDb (float v) { return 24.0 * double (v) - 12.0; }
    float dbToGain (double dB) { return float (std::pow (10.0, dB / 20.0)); }
} // namespace

fxZuntDistPostDist::fxZuntDistPostDist() : FxCommon (kParameters), clipper (kVoicing)
{
    // Handed over by address before it is filled; onSampleRateChanged rewrites this same member in
    // place.
    resonance.setTable (&resonanceTable);
    onSampleRateChanged();
    applyDefaults();
}

void fxZuntDistPostDist::onSampleRateChanged()
{
    const float rate = getSampleRate();
    clipper.prepare (rate);
    grid.restart();
    // Computed at the running rate, so every rate gets the voicing as tuned.
    resonanceTable = buildSplitterTable (kStandardToneVoicing, rate);
    // Comes after the table is rebuilt, because the tone knob updates the resonance, and because
    // the corners, EQ and tilt shelves are designed for the rate.
    applyAllParameters();
}

void fxZuntDistPostDist::reset()
{
    inputCorners.reset();
    clipper.reset();
    tiltLow.reset();
    tiltHigh.reset();
    resonance.reset();
    for (FiltBiQuad& band : eq)
        band.reset();
}

void fxZuntDistPostDist::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        case kInputHighpassOn: inputCorners.setHighpassOn (value > 0.5f); break;
        case kInputHighpass: inputCorners.setHighpassKnob (value, rate); break;
        case kInputLowpassOn: inputCorners.setLowpassOn (value > 0.5f); break;
        case kInputLowpass: inputCorners.setLowpassKnob (value, rate); break;
        case kLevel: clipper.setLevelDb (48.0f * value - 24.0f); break;
        case kCurveType:
        {
            // Each type has its own operating point, so the type and its offset target must change
            // together.
            const int32_t type = DistClipper::typeOf (value);
            clipper.setType (type);
            clipper.setOffsetTarget (kOffsets[type]);
            break;
        }
        case kBass: eq[0].setLowShelf (float (knobDb (value)), 150.0f, 0.7f, rate); break;
        case kMid: eq[1].setPeak (float (knobDb (value)), 500.0f, 0.7f, rate); break;
        case kTreble: eq[2].setHighShelf (float (knobDb (value)), 2000.0f, 0.7f, rate); break;
        // Only the flag changes here: kTone sets up both tone stages whichever is active, so the
        // other one already matches the knob.
        case kToneCharacter: resonate = value > 0.5f; break;
        case kTone:
            // The shelves mirror each other: 0.5 leaves both at 0 dB, while 0.75 gives -4.5 dB
            // below and +4.5 dB above 1 kHz.
            tiltLow.setLowShelf (18.0f * (1.0f - value) - 9.0f, 1000.0f, 3.0f, rate);
            tiltHigh.setHighShelf (18.0f * value - 9.0f, 1000.0f, 3.0f, rate);
            resonance.setKnob (value);
            resonance.update();
            break;
        case kOutputLevel: outputLevel = dbToGain (knobDb (value)); break;
        case kMix: mix = value; break;
        default: break;
    }
}

void fxZuntDistPostDist::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        const float wetShare = mix;
        const float dryShare = 1.0f - mix;
        grid.run (n, [&] { clipper.step(); }, [&] (int32_t start, int32_t stepCount) {
            const auto count = uint32_t (stepCount);
            const float* dry = in[0] + start;
            // wet holds DistClipper::kChunk samples, so a run from the grid must not be longer
            // than that.
            float* y = wet.data();
            for (uint32_t i = 0; i < count; ++i)
                y[i] = dry[i] * kTrim;
            inputCorners.process (y, count);
            clipper.clip (y, count);
            clipper.postFilter (y, count);
            if (resonate)
                resonance.process (y, y, count);
            else
            {
                tiltLow.process (y, y, count);
                tiltHigh.process (y, y, count);
            }
            for (FiltBiQuad& band : eq)
                band.process (y, y, count);
            // The dry signal is the untrimmed input; read before written, so in == out is fine.
            float* o = out[0] + start;
            // The output level multiplies the finished sum, so it scales the dry share as well as
            // the wet one.
            for (uint32_t i = 0; i < count; ++i)
                o[i] = (dryShare * dry[i] + wetShare * y[i]) * outputLevel;
        });
    });
}
} // namespace DSPLib
