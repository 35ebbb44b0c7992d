/*
 * Translates the rack's knobs into settings for two filtered chorus lines and a shared stereo
 * image, and builds the texts shown for them. A write enters applyParameter, which sends shared
 * controls to the image and per-line controls to applyLineParameter, where line B reuses line A's
 * indices. Rate, depth and sync writes then pass through propagateLink, which mirrors them to the
 * other line while link is on. Linked values are stored before they are applied, because the rate
 * code reads the sync value back from the parameter store.
 */
#include "FxStereoChorusRack.h"

#include "ChorusEngine.h"
#include "TempoSyncedRate.h"
#include "framework/FormatText.h"
#include "framework/KnobTaper.h"
#include "framework/SampleRate.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    constexpr const wchar_t* kShapeNames[] = { L"Sin", L"Tri", L"SawUp", L"SawDown" };
    constexpr LfoShape kShapes[] = { LfoShape::cosine, LfoShape::triangle, LfoShape::slowRiseRamp, LfoShape::fastRiseRamp };

    /** Shapes by n × 0.001; line B asks a tenth of line A's threshold for the cosine. */
    int32_t shapeIndex (float value, float cosineBelow)
    {
        // The selector moves in steps of 0.001 with thresholds halfway between: 0.001 gives the
        // triangle, 0.002 the slow rise and 0.003 the fast rise. A value of 0.0001 is still the
        // cosine on line A but already the triangle on line B.
        if (value < cosineBelow)
            return 0;
        if (value < 0.0015f)
            return 1;
        if (value < 0.0025f)
            return 2;
        return 3;
    }
    constexpr float kCosineBelowA = 0.0005f;
    constexpr float kCosineBelowB = 0.00005f;

    int32_t tapCount (float value)
    {
        // A value on a boundary belongs to the upper quarter: 0.25 gives 2 taps and 0.75 gives 4.
        return value < 0.25f ? 1 : value < 0.5f ? 2 : value < 0.75f ? 3 : 4;
    }

    float lowCutHz (float value) { return 480.0f * value + 20.0f; }
    float highCutHz (float value) { return 17000.0f * value + 1000.0f; }
    constexpr float kCutQ = 2.0f;

    /** The partner of a linked parameter, or -1. */
    int32_t linkPartner (int32_t index)
    {
        // The pairs must stay symmetric, since a write on either line looks up the other. Controls
        // that return -1 remain independent even while link is on.
        switch (index)
        {
            case FxStereoChorusRack::kRateA: return FxStereoChorusRack::kRateB;
            case FxStereoChorusRack::kRateB: return FxStereoChorusRack::kRateA;
            case FxStereoChorusRack::kDepthA: return FxStereoChorusRack::kDepthB;
            case FxStereoChorusRack::kDepthB: return FxStereoChorusRack::kDepthA;
            case FxStereoChorusRack::kSyncA: return FxStereoChorusRack::kSyncB;
            case FxStereoChorusRack::kSyncB: return FxStereoChorusRack::kSyncA;
            default: return -1;
        }
    }
} // namespace

std::wstring FxStereoChorusRack::shapeAText (float value) { return kShapeNames[shapeIndex (value, kCosineBelowA)]; }
std::wstring FxStereoChorusRack::shapeBText (float value) { return kShapeNames[shapeIndex (value, kCosineBelowB)]; }
std::wstring FxStereoChorusRack::tapsText (float value) { return formatText (L"%d", tapCount (value)); }

std::wstring FxStereoChorusRack::lowCutText (float value)
{
    const float hz = lowCutHz (value);
    return formatText (hz < 100.0f ? L"%1.1fHz" : L"%1.0fHz", double (hz));
}

std::wstring FxStereoChorusRack::highCutText (float value)
{
    const float hz = highCutHz (value);
    // One decimal is shown below 10 kHz and none from there up: 0.25 is 5250 Hz and 1.0 prints as
    // 18KHz.
    return formatText (hz < 10000.0f ? L"%1.1fKHz" : L"%1.0fKHz", double (hz / 1000.0f));
}

std::wstring FxStereoChorusRack::percentText (float value) { return formatText (L"%d", int (100.0f * value)); }

std::wstring FxStereoChorusRack::panText (float value)
{
    // The cast truncates towards zero, so values less than one percent either side of the centre,
    // such as 0.495 or 0.505, print as 0 with no letter.
    if (int ((value - 0.5f) * 100.0f) == 0)
        return L"0";
    if (value < 0.5f)
        return formatText (L"%dL", int ((0.5f - value) * 100.0f));
    return formatText (L"%dR", int ((value - 0.5f) * 100.0f));
}

std::wstring FxStereoChorusRack::switchText (float value) { return value >= 0.5f ? L"ON" : L"OFF"; }

FxStereoChorusRack::FxStereoChorusRack() : LinePairChorus (kParameters)
{
    applyDefaults();
    linkArmed = true;
}

float FxStereoChorusRack::rateFor (float value, float sync)
{
    // The same knob value means a note length when synced and a tapered frequency when free, so a
    // rate has to be worked out again whenever its sync switch changes.
    if (sync >= 0.5f)
        return tempoSyncedRate (value, getTempo());
    return float (9.92 * double (KnobTaper::defaultLaw (value)) + 0.08);
}

std::wstring FxStereoChorusRack::getParameterText (int32_t index)
{
    if (index == kRateA || index == kRateB)
    {
        const float sync = getParameter (index == kRateA ? kSyncA : kSyncB);
        const float value = getParameter (index);
        if (sync > 0.5f)
            return tempoSyncedNoteName (value);
        return formatText (L"%1.2fHz", double (rateFor (value, sync)));
    }
    return FxCommon::getParameterText (index);
}

void FxStereoChorusRack::onSampleRateChanged()
{
    lines.clearLines();
    // These are the settings computed from the sample rate: swings and delays in samples, and
    // filter designs. Rates, shapes and tap counts don't use it and keep their values.
    for (int32_t index : { kDepthA, kDepthB, kDelayA, kDelayB, kLowCutA, kHighCutA, kLowCutB, kHighCutB })
        applyParameter (index, getParameter (index));
}

// Line B arrives with its index shifted down by kRateB, so kDelayB (11) becomes 4 and lands on the
// kDelayA case. This depends on both lines listing their controls in the same order in the enum.
// The isLineB flag remains for what still differs: which sync parameter is read and the cosine
// threshold.
void FxStereoChorusRack::applyLineParameter (Line& line, int32_t indexOnA, float value, bool isLineB)
{
    const float rate = getSampleRate();
    switch (indexOnA)
    {
        case kRateA:
            line.taps.setRateTarget (rateFor (value, getParameter (isLineB ? kSyncB : kSyncA)));
            break;
        case kDepthA:
            // The swing is in samples: with 2 ms at full depth, 0.5 at 48 kHz gives 48 samples.
            line.taps.setDepthTarget (rate * ChorusEngine::kDepthScale * value);
            break;
        case kShapeA:
            line.taps.setShape (kShapes[shapeIndex (value, isLineB ? kCosineBelowB : kCosineBelowA)]);
            break;
        case kTapsA:
            line.taps.setTapCount (tapCount (value));
            break;
        case kDelayA:
            for (int32_t k = 0; k < ChorusTapLine::kMaxTaps; ++k)
                line.taps.setTapDelay (k, chorusTapDelay (value, k, rate));
            break;
        case kLowCutA:
            line.first.setHighpass (0.0f, belowNyquist (lowCutHz (value), rate), kCutQ, rate);
            break;
        case kHighCutA:
            line.second.setLowpass (0.0f, belowNyquist (highCutHz (value), rate), kCutQ, rate);
            break;
        default:
            break;
    }
}

void FxStereoChorusRack::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kWidth:
            image.setWidth (value);
            return;
        case kMix:
            image.mix = value;
            return;
        case kPanA:
            image.panA = value;
            return;
        case kPanB:
            image.panB = value;
            return;
        case kSyncA:
            // The sync value isn't passed on; applyLineParameter reads it from the parameter
            // store, so the new value must already be stored when this case runs.
            applyLineParameter (lines[0], kRateA, getParameter (kRateA), false);
            break;
        case kSyncB:
            applyLineParameter (lines[1], kRateA, getParameter (kRateB), true);
            break;
        case kLink:
            linkValue = value;
            if (value > 0.5f)
            {
                // Switching link on copies line A into line B at once; each copy is one hop.
                const bool armed = linkArmed;
                // Disarming keeps each copy into line B from being mirrored straight back to line
                // A.
                linkArmed = false;
                for (const auto& [to, from] : { std::pair { kRateB, kRateA }, std::pair { kDepthB, kDepthA },
                                               std::pair { kSyncB, kSyncA } })
                {
                    // Storing comes first so that applying kSyncB below reads the new switch
                    // value. The rate copy runs under line B's old sync, and the kSyncB copy,
                    // placed last, works the rate out again under the new one.
                    storeLinkedValue (to, getParameter (from));
                    applyParameter (to, getParameter (from));
                }
                // The earlier state is restored instead of plain true, so a link value applied
                // during the defaults leaves the links disarmed.
                linkArmed = armed;
            }
            return;
        default:
            // Only indices up to kHighCutB belong to a line, and the subtraction is valid just for
            // line B's block, which starts at kRateB.
            if (index >= kRateA && index <= kHighCutB)
                applyLineParameter (lines[size_t (lineOf (index))], lineOf (index) == 1 ? index - kRateB : index, value,
                                    lineOf (index) == 1);
            break;
    }
    // Reached by the cases that break; width, mix, pans and link have returned by now. Taps,
    // shapes, delays and cuts get here too but have no partner.
    propagateLink (index, value);
}

void FxStereoChorusRack::propagateLink (int32_t index, float value)
{
    const int32_t partner = linkPartner (index);
    if (partner < 0 || ! (linkValue > 0.5f) || ! linkArmed)
        return;
    // applyParameter calls back into this method for the partner, whose own partner is the
    // original index. The cleared flag ends that second call at once; otherwise the two would call
    // each other without end.
    linkArmed = false;
    storeLinkedValue (partner, value);
    applyParameter (partner, value);
    linkArmed = true;
}
} // namespace DSPLib
