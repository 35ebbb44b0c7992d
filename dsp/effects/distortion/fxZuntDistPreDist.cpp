/*
 * Drives the clipper through a plain or a tone-shaped gain, with switchable corner filters before
 * and after. The gain knob keeps both gain paths set, and a flag picks the one that runs. The
 * clipper's offset depends on both the offset knob and the curve type, so a change to either goes
 * through applyOffset. Samples are copied to the output first and then worked on in place, in the
 * stretches the control grid hands out.
 */
#include "fxZuntDistPreDist.h"

#include "DistVoicings.h"

#include "framework/SplitterTable.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    constexpr ClipperVoicing kVoicing { { { 22.0f, -6.0f }, { -4.0f, -23.0f }, { 0.0f, 15.0f }, { -10.0f, -20.0f }, { -5.0f, 10.0f } } };

    // Exact matches only: 44100 and 176400 Hz, for example, do not belong to the set.
    bool isHighRateSet (float rate) { return rate == 48000.0f || rate == 88200.0f || rate == 96000.0f; }
    /** 22050 and 32000 Hz keep the crossovers as placed at 44.1 kHz: the voicing was tuned that way. */
    float vintageTableRate (float rate) { return rate == 22050.0f || rate == 32000.0f ? 44100.0f : rate; }

    /** The offset target of each curve type from the offset knob. */
    float offsetTarget (int32_t type, float v)
    {
        switch (type)
        {
            case 0: return 0.5f * (v - 0.5f) + 0.1f;
            case 1:
            case 2: return 0.003f * v - 0.0029f;
            case 3: return 0.0025f * v - 0.0024f;
            default: return 0.0053f * v - 0.0052f;
        }
    }
} // namespace

fxZuntDistPreDist::fxZuntDistPreDist() : FxCommon (kParameters), clipper (kVoicing)
{
    modernGain.setType (3);
    vintageGain.setTable (&vintageTable);
    onSampleRateChanged();
    applyDefaults();
}

void fxZuntDistPreDist::onSampleRateChanged()
{
    const float rate = getSampleRate();
    clipper.prepare (rate);
    grid.restart();
    // 48000 Hz takes the bright voicing at its own rate; 32000 Hz takes the standard one, computed
    // as if at 44100 Hz.
    vintageTable = buildSplitterTable (isHighRateSet (rate) ? kBrightGainVoicing : kGainVoicing, vintageTableRate (rate));
    // Must follow the table, because applying the gain knob updates the vintage stage, and the
    // corner filters need their knobs applied at the new rate.
    applyAllParameters();
}

void fxZuntDistPreDist::reset()
{
    inputCorners.reset();
    outputCorners.reset();
    vintageGain.reset();
    clipper.reset();
}

void fxZuntDistPreDist::applyOffset()
{
    // The clamp keeps a stored knob value outside 0 to 1 from pushing the target beyond its type's
    // span.
    clipper.setOffsetTarget (offsetTarget (clipper.getType(), std::clamp (getParameter (kOffset), 0.0f, 1.0f)));
}

void fxZuntDistPreDist::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        case kInputHighpassOn: inputCorners.setHighpassOn (value > 0.5f); break;
        case kInputHighpass: inputCorners.setHighpassKnob (value, rate); break;
        case kInputLowpassOn: inputCorners.setLowpassOn (value > 0.5f); break;
        case kInputLowpass: inputCorners.setLowpassKnob (value, rate); break;
        case kCharacter: vintage = value > 0.5f; break;
        case kGain:
            // The modern gain never closes fully: knob 0 still passes 0.1 to the taper, and 1
            // passes 1.0.
            modernGain.setValue (0.9f * value + 0.1f);
            vintageGain.setKnob (value);
            vintageGain.update();
            break;
        case kLevel: clipper.setLevelDb (24.0f * value - 12.0f); break;
        case kOffset: applyOffset(); break;
        case kCurveType:
            // Set the type first, as applyOffset reads it back from the clipper. At knob 0.5,
            // going from type 0 to type 3 moves the target from 0.1 to -0.00115.
            clipper.setType (DistClipper::typeOf (value));
            applyOffset();
            break;
        case kOutputHighpassOn: outputCorners.setHighpassOn (value > 0.5f); break;
        case kOutputHighpass: outputCorners.setHighpassKnob (value, rate); break;
        case kOutputLowpassOn: outputCorners.setLowpassOn (value > 0.5f); break;
        case kOutputLowpass: outputCorners.setLowpassKnob (value, rate); break;
        default: break;
    }
}

void fxZuntDistPreDist::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        grid.run (n, [&] { clipper.step(); }, [&] (int32_t start, int32_t stepCount) {
            const auto count = uint32_t (stepCount);
            float* y = out[0] + start;
            // When the host processes in place, the samples are already there and the copy is
            // skipped.
            if (y != in[0] + start)
                std::copy (in[0] + start, in[0] + start + count, y);
            inputCorners.process (y, count);
            if (vintage)
                vintageGain.process (y, y, count);
            else
                modernGain.process (y, y, count);
            clipper.clip (y, count);
            clipper.postFilter (y, count);
            outputCorners.process (y, count);
        });
    });
}
} // namespace DSPLib
