#pragma once

#include "effects/drive/DriveCurve.h"
#include "framework/FiltAliasing.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"
#include "framework/KnobTaper.h"
#include "framework/ThreeBandSplitter.h"
#include "framework/Tonestack.h"

#include <array>

namespace DSPLib
{
/** "Sansamp": an amp-in-a-box preamp pedal. A low-cut and mid-focused voicing, a character splitter
    and the drive taper feed a rational clipper at twice the rate (in its anti-derivative kind,
    held below its pole at the drive kit's limit); the clipped signal is added to the input,
    voiced by a bass lift, two low-passes and a mid notch, then its tone stack. The blend mixes it
    with the input; a 60 Hz high-pass and the level (2 × knob) end it. Mono. */
class fxSansamp : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kBlend,
        kTreble,
        kBass,
        kDrive,
        kCharacter,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), knob (0.6f), knob (0.6f), knob (0.6f), knob (0.6f), knob (0.4f),
    };

    fxSansamp();

    /** Not while processing: every filter, the character table and every parameter for the rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing): clears every filter state. */
    void reset() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    static constexpr uint32_t kChunk = 256;

    /** n ≤ kChunk samples. */
    void processChunk (const float* in, float* out, uint32_t n);

    float level = 1.2f;
    float blend = 0.6f;
    KnobTaper driveTaper;
    ThreeBandSplitter character;
    ThreeBandSplitter::Table characterTable {};
    DriveCurve curve;
    FiltOnePole inputHighpass;
    FiltOnePole outputHighpass;
    FiltOnePole dcBlocker;
    FiltAliasing antiImage;
    FiltAliasing antiAlias;
    std::array<FiltBiQuad, 2> beforeClipper; ///< low shelf cut, band-pass
    std::array<FiltBiQuad, 4> afterClipper;  ///< bass lift, two low-passes, mid notch
    Tonestack tonestack;
    std::array<float, kChunk> wet {};
    std::array<float, 2 * kChunk> oversampled {};
};
} // namespace DSPLib
