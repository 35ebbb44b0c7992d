#pragma once

#include "DistClipper.h"
#include "StageTexts.h"
#include "SwitchedCorners.h"

#include "framework/FiltBiQuad.h"
#include "framework/ControlGrid.h"
#include "framework/FxCommon.h"
#include "framework/ThreeBandSplitter.h"

#include <array>

namespace DSPLib
{
/** "ZD.PostDist": the second clipping stage of the distortion designer and its tone section. A
    fixed −12 dB trim, switchable input corners, the five-type clipper (DistClipper) at a fixed
    operating point per type, a tone stage ("Tilt": opposed ±9 dB shelves at 1 kHz; "Resonate": the
    drive pedals' one-knob three-band voicing), a bass/mid/treble EQ, then the mix with the
    untrimmed input and an output level. The drive and offset glide per control step. Mono. */
class fxZuntDistPostDist : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kInputHighpassOn,
        kInputHighpass,
        kInputLowpassOn,
        kInputLowpass,
        kLevel,
        kCurveType,
        kBass,
        kMid,
        kTreble,
        kToneCharacter,
        kTone,
        kOutputLevel,
        kMix,
        kNumParameters
    };

private:
    static std::wstring characterText (float v) { return v > 0.5f ? L"Resonate" : L"Tilt"; }
    static float percent (float v) { return v * 100.0f; }

public:
    /** Curve type values as for ZD.PreDist (0, the default, is type 4). */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        StageTexts::switchRow (1.0f), StageTexts::highpassRow (0.0f), StageTexts::switchRow (0.0f), StageTexts::lowpassRow (1.0f),
        knob (0.5f), knob (0.0f), knob (0.5f), knob (0.5f), knob (0.5f),
        knob (0.0f, wordsText (characterText)), knob (0.5f), knob (0.5f),
        knob (1.0f, numberText (L"%1.0f%%", percent)),
    };

    fxZuntDistPostDist();

    /** Not while processing: clipper, voicing table and every parameter for the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing): clears every filter state; the glides stay. */
    void reset() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    SwitchedCorners inputCorners;
    DistClipper clipper;
    ControlGrid grid;
    bool resonate = false;
    FiltBiQuad tiltLow;
    FiltBiQuad tiltHigh;
    ThreeBandSplitter resonance;
    ThreeBandSplitter::Table resonanceTable {};
    std::array<FiltBiQuad, 3> eq; ///< bass, mid, treble
    float outputLevel = 1.0f;
    float mix = 1.0f;
    std::array<float, DistClipper::kChunk> wet {};
};
} // namespace DSPLib
