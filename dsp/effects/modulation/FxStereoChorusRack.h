#pragma once

#include "LinePairChorus.h"

namespace DSPLib
{
/** "LIVE.StereoChorusRack" (and "LIVE.BassStereoChorus", the same rack under a second name): two
    independent chorus lines, A on input 0 and B on input 1, each with its own rate (free or synced
    to the tempo), depth, shape, taps, delay, low cut and high cut; shared width and mix, a pan per
    line, and a link switch under which line B follows line A's rate, depth and sync. Each line's
    first filter is its low cut, the second its high cut. Stereo (channel mode 2). */
class FxStereoChorusRack : public LinePairChorus
{
public:
    enum Parameter : int32_t
    {
        kRateA,
        kDepthA,
        kShapeA,
        kTapsA,
        kDelayA,
        kLowCutA,
        kHighCutA,
        kRateB,
        kDepthB,
        kShapeB,
        kTapsB,
        kDelayB,
        kLowCutB,
        kHighCutB,
        kWidth,
        kMix,
        kPanA,
        kPanB,
        kSyncA,
        kSyncB,
        kLink,
        kNumParameters
    };

    static std::wstring shapeAText (float value);
    static std::wstring shapeBText (float value);
    static std::wstring tapsText (float value);
    static std::wstring lowCutText (float value);
    static std::wstring highCutText (float value);
    static std::wstring percentText (float value);
    static std::wstring panText (float value);
    static std::wstring switchText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.3f), // kRateA: default taper 0.08..9.99 Hz, or a note value when synced (text by state)
        knob (0.5f), // kDepthA: up to 2 ms of swing
        knob (0.0f, wordsText (shapeAText)), // kShapeA: n × 0.001
        knob (0.3f, wordsText (tapsText)), // kTapsA: 1..4 in quarters
        knob (0.5f), // kDelayA: base 1..20 ms
        knob (0.0f, wordsText (lowCutText)), // kLowCutA: 20..500 Hz
        knob (1.0f, wordsText (highCutText)), // kHighCutA: 1..18 kHz
        knob (0.0f), // kRateB
        knob (0.5f), // kDepthB
        knob (0.0f, wordsText (shapeBText)), // kShapeB
        knob (0.3f, wordsText (tapsText)), // kTapsB
        knob (0.5f), // kDelayB
        knob (0.0f, wordsText (lowCutText)), // kLowCutB
        knob (1.0f, wordsText (highCutText)), // kHighCutB
        knob (0.2f, wordsText (percentText)), // kWidth: ±12 dB of side and mid at 1
        knob (1.0f, wordsText (percentText)), // kMix: wet share
        knob (0.0f, wordsText (panText)), // kPanA: share of line A on output 1
        knob (1.0f, wordsText (panText)), // kPanB
        knob (0.0f, wordsText (switchText)), // kSyncA
        knob (0.0f, wordsText (switchText)), // kSyncB
        knob (0.0f, wordsText (switchText)), // kLink: above 0.5 line B follows line A
    };

    FxStereoChorusRack();

    /** Control thread: the rate texts follow the sync switches and the tempo. */
    std::wstring getParameterText (int32_t index) override;
    /** Not while processing. */
    void onSampleRateChanged() override;
protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    using Line = FilteredLinePair::Line;

    /** The rate a rate knob gives under a sync value, at the current tempo. */
    float rateFor (float value, float sync);
    /** The line a parameter of line A or line B belongs to, and its index on line A. */
    static int32_t lineOf (int32_t index) { return index >= kRateB && index <= kHighCutB ? 1 : 0; }
    void applyLineParameter (Line& line, int32_t indexOnA, float value, bool isLineB);
    /** Line B follows line A (and A follows B) for rates, depths and syncs while link is on. */
    void propagateLink (int32_t index, float value);

    float linkValue = 0.0f;
    /** Off while the defaults are applied and while a linked write runs, so that each write hops
        to its partner exactly once. */
    bool linkArmed = false;
};
} // namespace DSPLib
