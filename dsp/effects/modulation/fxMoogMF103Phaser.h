#pragma once

#include "SaturatingDriveStage.h"
#include "SweptAllpassFx.h"

#include <string>

namespace DSPLib
{
/** "LIVE.MoogMF103Phaser": a drive stage (gain −5 to +10 dB, a 20 Hz high-pass and the soft
    asymmetric saturation, oversampled and anti-derived so that it does not fold back) in front of the sine sweep of six or twelve
    stages, with a LO (0.01 to 2.5 Hz) or HI (1 to 250 Hz) rate range, a movable sweep centre and
    an output level that scales both the cascade's input and its output (±24 dB in all). The stage
    switch runs twelve stages only above 0.5, while its text reads "12-Stage" from 0.5. Mono (one
    instance per channel). */
class fxMoogMF103Phaser : public SweptAllpassFx
{
public:
    enum Parameter : int32_t
    {
        kDepth,
        kRange,
        kRate,
        kDrive,
        kLevel,
        kCentre,
        kStages,
        kFeedback,
        kNumParameters
    };

    /** The rate of a rate knob in a range (LO below 0.5). */
    static float rateFor (float rateValue, float rangeValue);
    static std::wstring rangeText (float v);
    static std::wstring stagesText (float v);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), // kDepth: span −0.225
        knob (0.0f, wordsText (rangeText)),
        knob (0.6f), // kRate: 0.989 Hz in LO; its text depends on the range
        knob (0.0f), // kDrive: −5 dB
        knob (0.5f), // kLevel: 0 dB
        knob (0.6f), // kCentre: offset −0.52
        knob (0.0f, wordsText (stagesText)),
        knob (0.6f), // kFeedback: 0.61
    };

    fxMoogMF103Phaser();

    /** Control thread: the rate text in Hz from both stored values; the others from the table. */
    std::wstring getParameterText (int32_t index) override;

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    float cascadeInput (float x, float fedBack, int32_t phase, float sampleRate) const override { return x * level + fedBack; }
    int32_t stageCount() const override { return twelveStages ? 12 : 6; }
    const float* frontStage (int32_t channel, const float* in, float* scratch, int32_t n) override;
    void backStage (int32_t channel, float* out, int32_t n) override;
    void clearOwnStates() override;
    void redesign() override;

private:
    float level = 1.0f;
    bool twelveStages = false;
    SaturatingDriveStage drive;
};
} // namespace DSPLib
