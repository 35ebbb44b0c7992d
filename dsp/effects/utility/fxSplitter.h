#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/WholeBlockFx.h"

#include <array>

namespace DSPLib
{
/** "LIVE.Splitter": sends a stereo input (channels 0 and 1) to two stereo output pairs, A on
    channels 0 and 1 and B on 2 and 3: by plain routing, by frequency (high band to A, low band to
    B) or by level (loud passages cross-fade to A, quiet ones to B). Takes the whole block (channel
    mode 2) and writes only the output channels the block carries. reset (also the splitter's own
    answer to a non-finite output or level) clears the crossover memories and restarts the level
    follower half-way. */
class fxSplitter : public WholeBlockFx
{
public:
    enum Parameter : int32_t
    {
        kMode,
        kRouting,
        kCrossover,
        kThreshold,
        kNumParameters
    };

    enum Mode : int32_t
    {
        kSignal,
        kFrequency,
        kLevel
    };

    /** Mode 0 routing: pair A only, both pairs, pair B only. */
    enum Routing : int32_t
    {
        kToA,
        kToBoth,
        kToB
    };

private:
    // The texts split the knob range in thirds, not at the enumeration values.
    static std::wstring modeText (float x);
    static std::wstring routingText (float x);
    /** "%.0fHz" below 1 kHz, "%.2fKHz" from there. */
    static std::wstring crossoverText (float x);
    /** "%.1fdB" of 60·x − 60, computed in double. */
    static std::wstring thresholdText (float x);

public:
    /** One row per parameter, in index order. Mode and routing are choices n × 0.001. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f, wordsText (modeText)), // kMode: signal
        knob (0.5f, wordsText (routingText)), // kRouting: reads as routing 2, pair B
        knob (0.0f, wordsText (crossoverText)), // kCrossover: 100 Hz
        knob (0.0f, wordsText (thresholdText)), // kThreshold: −60 dB
    };

    fxSplitter();

    /** Audio thread (or not processing): the crossover filters' memories, the envelope and the
        cross-fade; the crossover's design stays. */
    void reset() override;
    void onSampleRateChanged() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processWholeBlock (const ProcessBlock& block) override;

private:
    static constexpr float kStartEnvelope = 0.5f;
    static constexpr float kStartCrossfade = 0.5f;

    /** The crossover of one input channel: high band to pair A, low band to pair B. */
    struct Side
    {
        FiltBiQuad highpass;
        FiltBiQuad lowpass;
    };

    void routeSignal (const ProcessBlock& block);
    void splitByFrequency (const ProcessBlock& block);
    void splitByLevel (const ProcessBlock& block);

    int32_t mode = kSignal;
    int32_t routing = kToB;
    float threshold = 0.001f;

    std::array<Side, 2> sides;

    // Level follower: per-sample coefficients, envelope and cross-fade position (0: all to A).
    float attack = 0.0f;
    float release = 0.0f;
    float step = 0.0f;
    float envelope = kStartEnvelope;
    float crossfade = kStartCrossfade;
};
} // namespace DSPLib
