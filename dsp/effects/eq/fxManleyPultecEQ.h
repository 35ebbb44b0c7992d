#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/WholeBlockFx.h"

#include <array>

namespace DSPLib
{
/** "LIVE.ManleyEQ": a passive-style program EQ for two channels. Per channel: a low boost shelf
    (0 … +16 dB) and a low cut shelf (0 … −20 dB) at one selectable low frequency, a high boost peak
    (0 … +20 dB, Q 0.7 … 2) at its own frequency, and a high cut shelf (0 … −21 dB) at a third.

    Indexes 0 … 7 are the left channel's controls, 9 … 16 the right's in the same order, 8 the
    link: switching it on (above 0.5) copies the left values to the right, and while it is on every
    change of one channel is made once to its twin, so linked channels hold equal values. The
    selectors take n × 0.001. One instance takes the whole block; channels past the second pass. */
class fxManleyPultecEQ : public WholeBlockFx
{
public:
    /** The controls of one channel, by their offset from the channel's first index. */
    enum Control : int32_t
    {
        kLowBoost,
        kLowFrequency,
        kLowCut,
        kBandwidth,
        kHighBoost,
        kHighBoostFrequency,
        kHighCut,
        kHighCutFrequency,
        kControlsPerChannel
    };

    enum Parameter : int32_t
    {
        kLeft = 0,
        kLink = kControlsPerChannel,
        kRight,
        kNumParameters = kRight + kControlsPerChannel
    };

    static constexpr float kLowFrequencies[] { 20.0f, 30.0f, 60.0f, 90.0f, 120.0f };
    static constexpr float kHighBoostFrequencies[] { 1000.0f, 1500.0f, 2000.0f, 3000.0f, 4000.0f, 5000.0f,
                                                     8000.0f, 10000.0f, 12000.0f, 14000.0f, 16000.0f };
    static constexpr float kHighCutFrequencies[] { 4000.0f, 8000.0f, 12000.0f, 16000.0f, 20000.0f };

    /** The entry a selector value picks: the first n with x below (n + 0.5) × 0.001, else the last. */
    template <std::size_t N>
    static float select (const float (&entries)[N], float x)
    {
        for (std::size_t n = 0; n + 1 < N; ++n)
            if (double (x) < (double (n) + 0.5) * 0.001)
                return entries[n];
        return entries[N - 1];
    }

private:
    static std::wstring lowFrequencyText (float x);
    static std::wstring highBoostFrequencyText (float x);
    static std::wstring highCutFrequencyText (float x);
    static std::wstring linkText (float x);

    static constexpr ParameterSpec kLevelRow = knob (0.5f);
    static constexpr ParameterSpec kLowFrequencyRow = knob (0.5f, wordsText (lowFrequencyText));
    static constexpr ParameterSpec kHighBoostFrequencyRow = knob (0.5f, wordsText (highBoostFrequencyText));
    static constexpr ParameterSpec kHighCutFrequencyRow = knob (0.5f, wordsText (highCutFrequencyText));

public:
    /** The right bandwidth starts narrower than the left (Q 0.713 against 1.35). */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        kLevelRow, kLowFrequencyRow, kLevelRow, kLevelRow, kLevelRow, kHighBoostFrequencyRow, kLevelRow, kHighCutFrequencyRow,
        knob (0.0f, wordsText (linkText)), // kLink
        kLevelRow, kLowFrequencyRow, kLevelRow, knob (0.01f), kLevelRow, kHighBoostFrequencyRow, kLevelRow, kHighCutFrequencyRow,
    };

    /** Control thread: designs every default at the process-wide rate. */
    fxManleyPultecEQ();

    /** Not while processing: every section designed again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processWholeBlock (const ProcessBlock& block) override;

private:
    /** One channel: its controls as applied and its sections in signal order. */
    struct Channel
    {
        std::array<float, kControlsPerChannel> values {};
        std::array<FiltBiQuad, 4> sections; // low boost, low cut, high boost, high cut
    };

    /** Audio thread: applies one control to one channel. */
    void applyControl (Channel& channel, int32_t control, float value);
    void designLow (Channel& channel);
    void designHighBoost (Channel& channel);
    void designHighCut (Channel& channel);
    /** Audio thread: the value also becomes the twin's, stored and applied. */
    void mirror (int32_t channel, int32_t control, float value);

    std::array<Channel, 2> channels;
    bool linked = false;
};
} // namespace DSPLib
