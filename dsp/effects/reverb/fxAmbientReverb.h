#pragma once

#include "ChorusDelayLine.h"
#include "FourStagePhaser.h"
#include "ReverbKit.h"

#include "framework/EarlyReflectionLine.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"
#include "framework/PitchShifter.h"
#include "framework/revmodel.h"

#include <array>

namespace DSPLib
{
/** "LIVE.AmbientReverb": the tap-line reverb with five voicings: a plate, the plate through a
    modulated delay, a shimmer whose tail is fed back an octave up, the shimmer with modulation, and
    a plate through a four-stage phaser. One instance per channel.

    The shimmer runs the tail through the shared pitch shifter, which is set up (and allocates) on
    each rate change. It works on frames of kShimmerFrame samples counted across blocks, so where a
    block is split changes nothing: each frame of the tail is shifted once it is complete and fed
    back during the next frame. While the shifter fills, the samples it has not returned yet keep the
    unshifted tail. */
class fxAmbientReverb : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kMix,
        kTone,
        kDecay,
        kVoicing,
        kNumParameters
    };

    /** The shimmer's frame: the feedback delay of the shifted tail. */
    static constexpr int32_t kShimmerFrame = 128;

    enum Voicing : int32_t
    {
        plate,
        plateMod,
        shimmer,
        shine,
        pherb,
        kNumVoicings
    };

    /** The voicing knob's text. */
    static std::wstring voicingText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kMix
        knob (0.6f), // kTone: 5000 Hz
        knob (0.6f), // kDecay
        knob (0.2f, wordsText (&voicingText)), // kVoicing: shimmer
    };

    fxAmbientReverb();

    /** Audio thread (or not processing): the tap line, the tail, the phaser, the modulated delay,
        the shimmer and the shifter's pipeline and every filter state. */
    void reset() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    /** Not while processing (the shifter allocates): every design for the rate, then every stored
        value again. */
    void onSampleRateChanged() override;

    /** Audio thread (or not processing). */
    float getShimmerFeedback() const { return shimmerFeedback; }
    /** The knob position's voicing number; positions past the last run without extra processing. */
    int32_t getVoicingNumber() const { return voicingNumber; }

protected:
    void applyParameter (int32_t index, float value) override;

private:
    void processChunk (const float* in, float* out, int32_t n);
    /** The tail of in into out with the shifted copy of the last frame fed back. */
    void runShimmer (const float* in, float* out, int32_t n);
    /** Shifts and filters the frame just completed into the frame fed back next. */
    void shiftFrame();
    void clearShimmer();

    EarlyReflectionLine tapLine;
    revmodel core;
    FiltBiQuad earlyShelf;
    FiltBiQuad lateShelf;
    FiltBiQuad tone;
    FiltBiQuad shimmerHighpass;
    FiltBiQuad shimmerLowpass;
    PitchShifter shifter;
    ChorusDelayLine chorus;
    FourStagePhaser phaser;
    std::array<float, reverbkit::kChunkSize> early {};
    std::array<float, reverbkit::kChunkSize> dry {};
    std::array<float, kShimmerFrame> shimmerTail {};
    std::array<float, kShimmerFrame> shimmerFeed {};
    int32_t shimmerPosition = 0;
    float mix = 0.0f;
    float decay = 0.0f;
    float shimmerFeedback = 0.0f;
    float earlyGain = 0.0f;
    float lateGain = 0.0f;
    int32_t voicingNumber = shimmer;
};
} // namespace DSPLib
