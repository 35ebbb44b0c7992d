/*
 * Puts a drive stage in front of a swept all-pass cascade and an output level behind it.
 * applyParameter() turns the knobs into settings for the sweep, the drive and the level.
 * frontStage() and backStage() then apply the last two around the cascade for each run of samples.
 */
#include "fxMoogMF103Phaser.h"

#include "PhaserLaws.h"

#include "framework/FormatText.h"
#include "framework/KnobTaper.h"

#include <cmath>

namespace DSPLib
{
float fxMoogMF103Phaser::rateFor (float rateValue, float rangeValue)
{
    const double c = double (KnobTaper::defaultLaw (rateValue));
    // LO spans 0.01 to 2.5 Hz and HI 1 to 250 Hz as c goes from 0 to 1.
    return rangeValue < 0.5f ? float (2.49 * c + 0.01) : float (249.0 * c + 1.0);
}

std::wstring fxMoogMF103Phaser::rangeText (float v)
{
    return v < 0.5f ? L"LO" : L"HI";
}

std::wstring fxMoogMF103Phaser::stagesText (float v)
{
    return v < 0.5f ? L"6-Stage" : L"12-Stage";
}

fxMoogMF103Phaser::fxMoogMF103Phaser() : SweptAllpassFx (kParameters, { false, true, true })
{
    applyDefaults();
    redesign();
}

std::wstring fxMoogMF103Phaser::getParameterText (int32_t index)
{
    if (index != kRate)
        return FxCommon::getParameterText (index);
    const float hz = rateFor (getParameter (kRate), getParameter (kRange));
    // Decimals shrink as the rate grows: 2.5 reads "2.50Hz", 45.67 reads "45.7Hz" and 250 reads
    // "250Hz".
    return formatText (hz < 10.0f ? L"%1.2fHz" : (hz < 100.0f ? L"%1.1fHz" : L"%1.0fHz"), double (hz));
}

void fxMoogMF103Phaser::redesign()
{
    drive.design (getSampleRate());
}

void fxMoogMF103Phaser::clearOwnStates()
{
    drive.reset();
}

void fxMoogMF103Phaser::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kDepth: sweep.span = PhaserLaws::span (value); break;
        case kRange:
        // Either knob recomputes the rate from both stored values, as the range changes what the
        // rate knob means.
        case kRate: sweep.rate = rateFor (getParameter (kRate), getParameter (kRange)); break;
        case kDrive: drive.setDrive (value); break;
        // Spans ±12 dB: 0.5 gives a gain of 1 and 1.0 about 3.98. It is applied twice, here as the
        // cascade's input gain and again in backStage().
        case kLevel: level = std::pow (10.0f, (24.0f * value - 12.0f) / 20.0f); break;
        case kCentre: sweep.offset = float (-0.4 - 0.2 * double (value)); break;
        case kStages: twelveStages = value > 0.5f; break;
        case kFeedback: sweep.feedback = PhaserLaws::feedback (value); break;
        default: break;
    }
}

const float* fxMoogMF103Phaser::frontStage (int32_t, const float* in, float* scratch, int32_t n)
{
    drive.process (in, scratch, n);
    // The cascade reads from the returned pointer, so the driven signal goes in and the caller's
    // input stays untouched.
    return scratch;
}

void fxMoogMF103Phaser::backStage (int32_t, float* out, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        out[i] *= level;
}
} // namespace DSPLib
