/*
 * Turns five knobs into settings for the two delay lines and the stereo image. The tap delays,
 * tone filters and depth are computed from the sample rate, so a rate change sets the taps again
 * and then sends the stored knob values back through applyParameter.
 */
#include "FxChorusStereo.h"

#include "ChorusEngine.h"
#include "framework/KnobTaper.h"
#include "framework/SampleRate.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    /** Tap delays in seconds: line A, line B. */
    constexpr double kTapSeconds[2][2] = { { 0.022, 0.024 }, { 0.012, 0.014 } };
    constexpr float kWidth = 0.4f;
    constexpr float kMix = 0.5f;
    constexpr float kTrebleHz = 3000.0f;
    constexpr float kBassHz = 100.0f;

    // Linear in dB and flat at the centre: 0 gives -12, 0.5 gives 0 and 1 gives +12.
    float toneDb (float value) { return 24.0f * value - 12.0f; }
} // namespace

FxChorusStereo::FxChorusStereo() : LinePairChorus (kParameters)
{
    // Width and mix have no knob, so applyParameter never touches them.
    image.setWidth (kWidth);
    image.mix = kMix;
    onSampleRateChanged();
    applyDefaults();
}

void FxChorusStereo::onSampleRateChanged()
{
    lines.clearLines();
    for (size_t l = 0; l < 2; ++l)
    {
        lines[l].taps.setTapCount (2);
        // Delays are held in samples: 22 ms at 44.1 kHz is 970.2, so the fraction is kept.
        for (int32_t k = 0; k < 2; ++k)
            lines[l].taps.setTapDelay (k, float (kTapSeconds[l][k] * double (getSampleRate())));
    }
    for (int32_t index : { kRate, kDepth, kTreble, kBass, kSpread })
        applyParameter (index, getParameter (index));
}

void FxChorusStereo::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        case kTreble:
            for (size_t l = 0; l < 2; ++l)
                lines[l].first.setHighShelf (toneDb (value), belowNyquist (kTrebleHz, rate), 4.0f, rate);
            break;
        case kBass:
            for (size_t l = 0; l < 2; ++l)
                lines[l].second.setPeak (toneDb (value), belowNyquist (kBassHz, rate), 1.0f, rate);
            break;
        case kDepth:
            for (size_t l = 0; l < 2; ++l)
                lines[l].taps.setDepthTarget (rate * ChorusEngine::kDepthScale * value);
            break;
        case kSpread:
            // The two positions add up to 1: the default 0.7 gives 0.85 and 0.15, while 0 puts
            // both lines at 0.5.
            image.panA = 0.5f + 0.5f * value;
            image.panB = 0.5f - 0.5f * value;
            break;
        case kRate:
        {
            const float taper = float (KnobTaper::type1Law (double (value)));
            const float hz = 9.0f * taper + 0.5f;
            lines[0].taps.setRateTarget (hz);
            lines[1].taps.setRateTarget (hz * 0.1f);
            break;
        }
        default:
            break;
    }
}
} // namespace DSPLib
