/*
 * Adds reverb to one channel, chunk by chunk. A copy of the dry input feeds the early-reflection
 * line and, separately, the core; each result gets its own shelf, and the weighed sum is scaled,
 * tone-filtered and added back to the dry copy. The voicing number picks gains and shelf designs
 * when the knob is applied, and the extra stages again on each chunk. The shimmer route closes a
 * feedback loop around the core in fixed frames whose buffers and position outlive the chunk. A
 * rate change prepares the parts first and then applies the stored parameters again.
 */
#include "fxAmbientReverb.h"

#include "framework/SampleRate.h"

namespace DSPLib
{
namespace
{
    constexpr float kDecayLow = 0.82f, kDecayHigh = 0.96f;
    constexpr double kTapFeedback = 0.3;
    constexpr float kFilterQ = 0.7f;
    constexpr float kShimmerHighpassHz = 150.0f, kShimmerLowpassHz = 3000.0f;
    constexpr double kShimmerOctaves = 1.0;
    constexpr PitchShifter::Settings kShifterSettings { true, true, 50, 25, 5 };

    struct VoicingDesign
    {
        LateVoicing late;
        bool chorus;
        bool shimmer;
        bool phaser;
    };

    // Rows follow the order of the Voicing enum, because the voicing number indexes this table
    // directly; the thresholds in voicingText name the same order in steps of 0.1.
    constexpr std::array<VoicingDesign, fxAmbientReverb::kNumVoicings> kVoicings { {
        // early and late gain, damping, wet gain, early shelf, late shelf; modulation, shimmer, phaser
        { { 0.499f, 0.999f, 0.07f, 2.1f, { -12.5f, 1424.0f, 2.0f }, { 3.0f, 2500.0f, 2.0f } }, false, false, false }, // Plate
        { { 0.499f, 0.999f, 0.07f, 2.1f, { -12.5f, 1424.0f, 2.0f }, { 3.0f, 2500.0f, 2.0f } }, true, false, false }, // PlateMod
        { { 0.699f, 0.999f, 0.06f, 1.5f, { -12.5f, 1424.0f, 1.0f }, { -6.0f, 2000.0f, 1.0f } }, false, true, false }, // Shimmer
        { { 0.699f, 0.999f, 0.06f, 1.5f, { -12.5f, 1424.0f, 1.0f }, { -6.0f, 2000.0f, 1.0f } }, true, true, false }, // Shine
        { { 0.699f, 0.999f, 0.08f, 0.96f, { -12.5f, 1424.0f, 1.0f }, { -12.0f, 1800.0f, 1.0f } }, false, false, true }, // Pherb
    } };

    constexpr VoicingDesign kNoExtras { {}, false, false, false };

    // Keeps the table lookup in range: knob 0.7 gives number 7, there are five rows, so the result
    // is kNoExtras.
    const VoicingDesign& extrasOf (int32_t voicingNumber)
    {
        return voicingNumber >= 0 && voicingNumber < fxAmbientReverb::kNumVoicings ? kVoicings[size_t (voicingNumber)] : kNoExtras;
    }
} // namespace

std::wstring fxAmbientReverb::voicingText (float value)
{
    if (value < 0.1f)
        return L"Plate";
    if (value < 0.2f)
        return L"PlateMod";
    if (value < 0.3f)
        return L"Shimmer";
    if (value < 0.4f)
        return L"Shine";
    return L"Pherb";
}

fxAmbientReverb::fxAmbientReverb() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void fxAmbientReverb::reset()
{
    tapLine.clear();
    early.fill (0.0f);
    dry.fill (0.0f);
    clearShimmer();
    core.reset();
    phaser.reset();
    chorus.clear();
    for (FiltBiQuad* filter : { &earlyShelf, &lateShelf, &tone, &shimmerHighpass, &shimmerLowpass })
        filter->reset();
}

void fxAmbientReverb::onSampleRateChanged()
{
    const float rate = getSampleRate();
    chorus.prepare (rate);
    phaser.prepare (rate);
    shifter.prepare (rate, 1, kShimmerOctaves, kShimmerFrame, kShifterSettings);
    // The frame buffers hold audio of the old rate, so the frame starts over in silence.
    clearShimmer();
    shimmerLowpass.setLowpass (0.0f, belowNyquist (kShimmerLowpassHz, rate), kFilterQ, rate);
    shimmerHighpass.setHighpass (0.0f, belowNyquist (kShimmerHighpassHz, rate), kFilterQ, rate);
    tapLine.clear();
    core.setBufferLengths (static_cast<int32_t> (rate));
    // Comes last because it designs the tone filter for the new rate and sets the room size on the
    // core just resized.
    applyAllParameters();
}

void fxAmbientReverb::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        case kMix: mix = value; break;
        case kTone: tone.setLowpass (0.0f, reverbkit::toneHz (value, rate), kFilterQ, rate); break;
        case kDecay:
            decay = value;
            core.setRoomSize (reverbkit::roomSizeWithin (kDecayLow, kDecayHigh, value));
            // Runs from 0.3 to 0.5 over the knob; the default 0.6 gives 0.42. It scales the
            // shifted frame on its way back into the core.
            shimmerFeedback = 0.3f + 0.2f * value;
            break;
        case kVoicing:
        {
            // Truncation cuts the knob into tenths: 0.2 gives 2 (shimmer), 0.45 gives 4 (pherb),
            // and 0.5 to 1 give 5 to 10, which have no row.
            voicingNumber = static_cast<int32_t> (10.0f * value);
            if (voicingNumber >= kNumVoicings)
                break; // keeps the settings loaded last and runs without extras
            const LateVoicing& late = kVoicings[size_t (voicingNumber)].late;
            earlyGain = late.earlyGain;
            lateGain = late.lateGain;
            reverbkit::loadCore (core, late.damping, late.wetGain);
            late.earlyShelf.designHighShelf (earlyShelf, rate);
            late.lateShelf.designHighShelf (lateShelf, rate);
            break;
        }
        default: break;
    }
}

void fxAmbientReverb::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        if (part.numChannels < 1)
            return;
        // One instance per channel: only the first is this instance's.
        reverbkit::passThrough (part, 1);
        reverbkit::forEachChunk (part.numSamples, [&] (int32_t offset, int32_t n) {
            processChunk (part.in[0] + offset, part.out[0] + offset, n);
        });
    });
}

void fxAmbientReverb::processChunk (const float* in, float* out, int32_t n)
{
    const auto count = static_cast<uint32_t> (n);
    const VoicingDesign& extras = extrasOf (voicingNumber);
    // Taken before anything is written, since the output may be the input.
    std::copy (in, in + n, dry.begin());
    // Fed from the dry copy and not from the core, so the shimmer's feedback does not reach the
    // early reflections.
    tapLine.process (dry.data(), early.data(), n, kTapFeedback);
    earlyShelf.process (early.data(), early.data(), count);

    if (extras.shimmer)
        runShimmer (dry.data(), out, n);
    else
    {
        float* input[1] = { dry.data() };
        float* output[1] = { out };
        core.processReplace (input, output, 1, n);
    }
    lateShelf.processHighPrecision (out, out, count);
    // Both extras run before the weighing below, while out holds just the late part, so the early
    // reflections and the dry signal stay unmodulated.
    if (extras.chorus)
        chorus.process (out, n);
    if (extras.phaser)
        phaser.process (out, n);

    // Only the wet sum is scaled by mix, and the dry copy joins after the tone filter at full
    // level, so the tone knob does not darken it.
    for (int32_t i = 0; i < n; ++i)
        out[i] = (early[size_t (i)] * earlyGain + lateGain * out[i]) * mix;
    tone.process (out, out, count);
    for (int32_t i = 0; i < n; ++i)
        out[i] += dry[size_t (i)];
}

void fxAmbientReverb::clearShimmer()
{
    shimmerTail.fill (0.0f);
    shimmerFeed.fill (0.0f);
    shimmerPosition = 0;
    shifter.clear();
}

// Reads shimmerFeed and writes shimmerTail at the same position, so what the core puts out now
// returns one whole frame later.
void fxAmbientReverb::runShimmer (const float* in, float* out, int32_t n)
{
    for (int32_t done = 0; done < n;)
    {
        // A step ends at the frame's edge or the chunk's end, whichever comes first: at position
        // 100 with 64 samples to do, it takes 28, the frame is shifted, and the next step takes 36
        // from position 0.
        const int32_t m = std::min (n - done, kShimmerFrame - shimmerPosition);
        float* part = out + done;
        for (int32_t i = 0; i < m; ++i)
            part[i] = shimmerFeed[size_t (shimmerPosition + i)] * shimmerFeedback + in[done + i];
        float* tail[1] = { part };
        core.processReplace (tail, tail, 1, m);
        // Stored before the late shelf and the modulation in processChunk, so those do not pile up
        // with each round of the loop.
        std::copy (part, part + m, shimmerTail.begin() + shimmerPosition);
        shimmerPosition += m;
        done += m;
        if (shimmerPosition == kShimmerFrame)
            shiftFrame();
    }
}

void fxAmbientReverb::shiftFrame()
{
    const auto count = static_cast<uint32_t> (kShimmerFrame);
    shimmerFeed = shimmerTail;
    // What the shifter does not return yet keeps the unshifted tail.
    shifter.process (shimmerFeed.data(), kShimmerFrame);
    // These filters sit inside the loop, so the sound is band-limited again on each round.
    shimmerHighpass.process (shimmerFeed.data(), shimmerFeed.data(), count);
    shimmerLowpass.process (shimmerFeed.data(), shimmerFeed.data(), count);
    shimmerPosition = 0;
}
} // namespace DSPLib
