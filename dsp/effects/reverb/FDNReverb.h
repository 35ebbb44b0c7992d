#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** One whole-sample delay line of doubles with a fixed capacity: a sample written in one step is
    read back exactly delay steps later (delays held to the capacity). Audio thread. */
class FdnDelayLine
{
public:
    static constexpr int32_t kCapacity = 16384; // the longest line at 192 kHz fits

    void clear()
    {
        data.fill (0.0);
        writeIndex = 0;
        readIndex = 0;
    }
    void setDelay (int32_t samples) { delay = samples < 0 ? 0 : (samples > kCapacity - 1 ? kCapacity - 1 : samples); }
    int32_t getDelay() const { return delay; }
    double read() const { return data[size_t (readIndex)]; }
    void write (double x) { data[size_t (writeIndex)] = x; }
    /** One step on: the write position moves back, the read position sits delay ahead of it. */
    void advance()
    {
        if (--writeIndex < 0)
            writeIndex = kCapacity - 1;
        readIndex = writeIndex + delay;
        if (readIndex >= kCapacity)
            readIndex -= kCapacity;
    }

private:
    std::array<double, kCapacity> data {};
    int32_t writeIndex = 0;
    int32_t readIndex = 0;
    int32_t delay = 0;
};

/** First-order absorption filter of one network line: gain gLow at 0 Hz and gHigh at half the
    rate, crossing over near fc. Audio thread. */
class FdnDecayFilter
{
public:
    /** Designs for a line of lineLength samples to decay by 60 dB in t0 (low) and t1 (high) s. */
    void design (int32_t lineLength, double t0, double t1, double fc, double rate);
    void clear() { state = 0.0; }
    double tick (double v)
    {
        const double y = b0 * v + state;
        state = b1 * v - a1 * y;
        return y;
    }
    double getB0() const { return b0; }
    double getB1() const { return b1; }
    double getA1() const { return a1; }

private:
    double b0 = 1.0, b1 = 0.0, a1 = 0.0, state = 0.0;
};

/** The rack reverb's engine, one per channel (no type id): band-limited input into six early
    reflection combs and a twelve-line feedback delay network with per-line absorption, each part
    with its own equaliser, summed, pre-delayed and mixed with the dry input. Every line and the
    pre-delay are members sized for 192 kHz: processing never allocates.

    The owner sets the rate (setSampleRate + updateSampleRate), writes its 31 values with
    setParameter and calls processMono from its block callback; the writes arrive there. */
class FDNReverb : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kDryLevel,
        kEarlyLevel,
        kLateLevel,
        kInputHpFreq,
        kInputHpQ,
        kInputLpFreq,
        kInputLpQ,
        kEarlyLowFreq,
        kEarlyLowSlope,
        kEarlyLowGain,
        kEarlyPeakFreq,
        kEarlyPeakGain,
        kEarlyPeakQ,
        kEarlyHighFreq,
        kEarlyHighSlope,
        kEarlyHighGain,
        kLateLowFreq,
        kLateLowSlope,
        kLateLowGain,
        kLatePeakFreq,
        kLatePeakGain,
        kLatePeakQ,
        kLateHighFreq,
        kLateHighSlope,
        kLateHighGain,
        kDecayLow,
        kDecayHigh,
        kCrossover,
        kMix,
        kPreDelay,
        kPresence,
        kNumParameters
    };

    static constexpr std::array<ParameterSpec, kNumParameters> kParameters = uniformTable<kNumParameters> (knob (0.2f));

    static constexpr int kNumLines = 12;
    static constexpr int kNumCombs = 6;
    static constexpr int32_t kPreDelayLength = 20000;

    /** Any thread: a length given at 44.1 kHz at another rate. */
    static int32_t scaledLength (int32_t samplesAt44k, float rate);
    static int32_t lineLengthAt44k (int line);
    /** Any thread: the time mappings of the table, in seconds. */
    static double decayLowSeconds (float x) { return 0.01 + 9.99 * double (x); }
    static double decayHighSeconds (float x) { return 0.01 + 5.99 * double (x); }
    static double crossoverHz (float x);

    FDNReverb();

    /** Audio thread: every line and the pre-delay cleared, lengths for the own rate, every value
        applied again. */
    void reset() override;
    void onSampleRateChanged() override { reset(); }
    /** Any thread: one stereo instance (2). */
    void getChannelMode (int32_t* mode) override
    {
        if (mode != nullptr)
            *mode = 2;
    }
    /** Audio thread: takes the writes made since the last call, then n samples of in into out
        (may be the same buffer). */
    void processMono (const float* in, float* out, int32_t n);

    const FdnDecayFilter& getDecayFilter (int line) const { return decay[size_t (line)]; }

protected:
    void applyParameter (int32_t index, float value) override;
    /** Only the first channel is read and written. */
    void processChannels (float** in, float** out, int32_t numSamples) override { processMono (in[0], out[0], numSamples); }

private:
    void designDecay();
    void setLineLengths();
    float parameter (int32_t index) { return getParameter (index); }
    float tickSample (float x);

    double dryLevel = 1.0, earlyLevel = 1.0, lateLevel = 1.0, mix = 0.2;
    double t0 = 3.5, t1 = 0.5, fc = 6700.0;
    std::array<FdnDelayLine, kNumLines> lines;
    std::array<FdnDelayLine, kNumCombs> combs;
    std::array<FdnDecayFilter, kNumLines> decay;
    FiltBiQuad inputHp, inputLp;
    FiltBiQuad earlyLow, earlyHigh, earlyPeak, presence;
    FiltBiQuad lateLow, lateHigh, latePeak;
    std::array<float, kPreDelayLength> preDelay {};
    int32_t preWrite = 0;
    int32_t preDelaySamples = 0;
};
} // namespace DSPLib
