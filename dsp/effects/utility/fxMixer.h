#pragma once

#include "framework/WholeBlockFx.h"

#include <array>

namespace DSPLib
{
/** "LIVE.Mixer": mixes two stereo input pairs (A on channels 0 and 1, B on 2 and 3) into one
    stereo output. Each pair is summed to mono, delayed by up to 3 ms and panned with a linear law
    at its own level. Takes the whole block (channel mode 2); an input channel the block does not
    carry is silence, and only the output channels it carries are written. */
class fxMixer : public WholeBlockFx
{
public:
    enum Parameter : int32_t
    {
        kLevelA,
        kPanA,
        kDelayA,
        kLevelB,
        kPanB,
        kDelayB,
        kNumParameters
    };

    /** Length of each delay line: far more than 3 ms at any engine rate. */
    static constexpr int32_t kLineLength = 10000;

private:
    /** "+6.0dB", "-6.0dB", "-48dB" or "-inf" for a level knob. */
    static std::wstring levelText (float x);
    /** Whole percent off centre: "19L", "0", "25R". */
    static std::wstring panText (float x);
    static float delayMsLaw (float x);

    static constexpr ParameterSpec kLevelRow = knob (0.76f, wordsText (levelText)); // about −6 dB
    static constexpr ParameterSpec kPanRow = knob (0.5f, wordsText (panText)); // centred
    static constexpr ParameterSpec kDelayRow = knob (0.0f, numberText (L"%.1f", delayMsLaw, L"ms")); // 0 .. 3 ms

public:
    /** One row per parameter, in index order: pair A, then pair B alike. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        kLevelRow, kPanRow, kDelayRow, // pair A
        kLevelRow, kPanRow, kDelayRow, // pair B
    };

    fxMixer();

    void reset() override;
    void onSampleRateChanged() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processWholeBlock (const ProcessBlock& block) override;

private:
    /** One input pair: its settings and its two delay lines. */
    struct Pair
    {
        float gain = 1.0f;
        float pan = 0.5f;
        int32_t delaySamples = 0;
        std::array<std::array<float, kLineLength>, 2> lines {};
        int32_t writeIndex = 0;

        void clear();
    };

    std::array<Pair, 2> pairs;
};
} // namespace DSPLib
