#pragma once

#include "effects/dynamics/PeakFollower.h"
#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace DSPLib
{
/** "ZPDelay.DelayII", the second engine of the delay-pedal designer: a dense, finite cluster of
    short echoes (six cascaded lines of 2 to 23 ms, each fed the input plus half of the earlier
    lines' weighted outputs; the longest path is the sum of the six lengths), a precision reduction
    that keeps 24 − bits mantissa bits, a wet path ducked above a threshold by the input's
    envelope, a dry/wet mix and output low-pass and high-pass one-poles. Line lengths, the
    envelope's attack (40.1 ms) and release (575 ms) and the filters follow the rate. Mono effect. */
class FxZuntPedalDelayII : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kHighpass,
        kLowpass,
        kBits,
        kInputGain,
        kEchoLevel,
        kThreshold,
        kRatio,
        kMix,
        kMixLaw,
        kOutputGain,
        kNumParameters
    };

    static constexpr int32_t kNumLines = 6;
    /** Room of each line: the longest at 192 kHz (1034 samples of 44.1 kHz) fits. */
    static constexpr int32_t kLineCapacity = 8192;

    static float highpassHz (float v) { return 1230.0f * v + 20.0f; }
    static float lowpassHz (float v) { return 7500.0f * v + 500.0f; }
    static int32_t bitsFor (float v) { return int32_t (10.0f * v + 11.0f); }
    static float inputGainFor (float v);
    static float echoLevelFor (float v) { return 10.0f * v; }
    static float thresholdDb (float v) { return 50.0f * v - 50.0f; }
    static float ratioFor (float v);
    static float outputGainFor (float v);
    static float plainLaw (float v) { return v; }
    static std::wstring bitsText (float v);
    static std::wstring mixLawText (float v);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f, numberText (L"%1.2f", highpassHz, L"Hz")),
        knob (1.0f, numberText (L"%1.2f", lowpassHz, L"Hz")),
        knob (0.0f, wordsText (bitsText)),
        knob (0.5f, numberText (L"%1.2f", inputGainFor)),
        knob (0.0f, numberText (L"%1.2f", echoLevelFor)),
        knob (0.0f, numberText (L"%1.2f", thresholdDb, L"dB")),
        knob (0.0f, numberText (L"%1.2f", plainLaw)), // kRatio: 1, 4, 8, 12, 20 or 50
        knob (0.0f, numberText (L"%1.2f", plainLaw)),
        knob (0.0f, wordsText (mixLawText)), // kMixLaw: "Dry/Wet" below 0.5
        knob (0.5f, numberText (L"%1.2f", outputGainFor)),
    };

    /** Not on the audio thread: allocates the six lines. */
    FxZuntPedalDelayII();

    /** Not while processing: line lengths, envelope times and filters for the new rate; the lines
        start silent. */
    void onSampleRateChanged() override;
    /** Audio thread: silent lines (lengths at the current rate), envelope and filter states; the
        makeup and threshold glides go on. */
    void reset() override;

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** One line of the cluster: double samples, written backwards, read length samples behind. */
    struct ClusterLine
    {
        std::vector<double> samples;
        int32_t write = 0;
        int32_t read = 0;
        int32_t length = 1;

        /** Audio thread: the sample of length samples ago, then x recorded in its place in time. */
        double exchange (double x)
        {
            const double out = samples[size_t (read)];
            samples[size_t (write)] = x;
            if (--write < 0)
                write = kLineCapacity - 1;
            read = write + length;
            if (read > kLineCapacity - 1)
                read -= kLineCapacity;
            read = read < 0 ? 0 : (read > kLineCapacity - 1 ? kLineCapacity - 1 : read);
            return out;
        }
    };

    void processBody (const float* x, float* y, int32_t n);
    /** The wet sample after the cluster and the precision reduction. */
    float clusterSample (float x);
    /** The ducking gain of the envelope after x. */
    float duckingGain (float x);

    std::array<ClusterLine, kNumLines> lines;
    float inputGain = 1.0f;
    float echoLevel = 0.0f;
    float threshold = -50.0f;
    float ratio = 1.0f;
    float mix = 0.0f;
    bool dryWetLaw = true;
    float outputGain = 1.0f;
    int32_t bits = 11;
    float makeup = 0.0f;
    float thresholdGlide = 0.0f;
    PeakFollower follower;
    FiltOnePole lowpass;
    FiltOnePole highpass;
};
} // namespace DSPLib
