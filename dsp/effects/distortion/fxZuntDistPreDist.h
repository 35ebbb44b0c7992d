#pragma once

#include "DistClipper.h"
#include "StageTexts.h"
#include "SwitchedCorners.h"

#include "framework/ControlGrid.h"
#include "framework/FxCommon.h"
#include "framework/KnobTaper.h"
#include "framework/ThreeBandSplitter.h"

#include <array>

namespace DSPLib
{
/** "ZD.PreDist": the first clipping stage of the distortion designer. Switchable input corners, a
    gain that is either plain ("Modern", the default taper) or tone-shaped ("Vintage", a three-band
    voicing swept by the gain knob), the five-type clipper (DistClipper) with an offset knob for
    the curve's operating point, and switchable output corners. The drive and offset glide per
    control step. Mono (one instance per channel). */
class fxZuntDistPreDist : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kInputHighpassOn,
        kInputHighpass,
        kInputLowpassOn,
        kInputLowpass,
        kCharacter,
        kGain,
        kLevel,
        kOffset,
        kCurveType,
        kOutputHighpassOn,
        kOutputHighpass,
        kOutputLowpassOn,
        kOutputLowpass,
        kNumParameters
    };

private:
    static std::wstring characterText (float v) { return v > 0.5f ? L"Vintage" : L"Modern"; }

public:
    /** Curve type values are sent as n × 0.001: 0.004 is type 0, 0.001 type 3, any other type 4. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        StageTexts::switchRow (1.0f), StageTexts::highpassRow (0.0f), StageTexts::switchRow (0.0f), StageTexts::lowpassRow (1.0f),
        knob (1.0f, wordsText (characterText)),
        knob (0.5f), knob (0.5f), knob (0.5f), knob (0.004f),
        StageTexts::switchRow (0.0f), StageTexts::highpassRow (0.0f), StageTexts::switchRow (1.0f), StageTexts::lowpassRow (1.0f),
    };

    fxZuntDistPreDist();

    /** Not while processing: clipper, voicing table and every parameter for the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing): clears every filter state; the glides stay where they are. */
    void reset() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    void applyOffset();

    SwitchedCorners inputCorners;
    SwitchedCorners outputCorners;
    KnobTaper modernGain;
    ThreeBandSplitter vintageGain;
    ThreeBandSplitter::Table vintageTable {};
    bool vintage = true;
    DistClipper clipper;
    ControlGrid grid;
};
} // namespace DSPLib
