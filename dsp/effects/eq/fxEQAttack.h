#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "AttackEQ": a mix of three paths of one channel: the band below 150 Hz and the band above
    3.5 kHz, each through three identical cookbook sections (sixth-order slopes), and the direct
    signal. Each path has a level knob; the levels glide a tenth of the way to their targets once
    per processed block, so the glide is counted in blocks whatever their length. One instance
    per channel; reset clears the filter states, the glide carries on. */
class fxEQAttack : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kLowLevel,
        kHighLevel,
        kDirectLevel,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.5f), knob (0.5f), knob (0.5f) };

    static constexpr float kLowHz = 150.0f;
    static constexpr float kHighHz = 3500.0f;
    /** Share of the remaining distance each level covers per block. */
    static constexpr float kGlidePerBlock = 0.1f;
    /** Where every level starts. */
    static constexpr float kStartGain = 0.5f;

    /** The direct path's gain at knob x: a quartic in double (0 at 0, 0.0940 at 0.5, 0.9743 at 1). */
    static float directLaw (float x);

    /** The three levels and their glide, in parameter order. */
    struct Levels
    {
        std::array<float, kNumParameters> target {};
        std::array<float, kNumParameters> gain { kStartGain, kStartGain, kStartGain };

        /** Once per block: each gain a tenth of the way to its target. */
        void glide();
    };

    /** Control thread: designs every default at the process-wide rate. */
    fxEQAttack();

    /** Not while processing: the six sections designed again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    static constexpr uint32_t kChunk = 256;

    std::array<FiltBiQuad, 3> lowpasses;
    std::array<FiltBiQuad, 3> highpasses;
    Levels levels;
    /** The power stage may call the body twice in one block; the glide steps on the first call. */
    bool glideDue = false;
    std::array<float, kChunk> low {};
    std::array<float, kChunk> high {};
};
} // namespace DSPLib
