/*
 * Sends up to two input channels to two output pairs by one of three methods, chosen per block by
 * mode. Plain routing keeps no state; the frequency split uses the filter memories in sides, and
 * the level split moves envelope and crossfade, so each state stands still while another mode
 * runs. applyParameter sets the mode, the routing, the filter design and the linear threshold,
 * while onSampleRateChanged supplies the follower's coefficients. After each block
 * processWholeBlock checks the result and calls reset if a value is not finite.
 */
#include "fxSplitter.h"

#include "framework/KnobTaper.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    constexpr float kCrossoverQ = 4.0f;
    constexpr double kAttackSeconds = 0.02;
    constexpr double kReleaseSeconds = 0.2;
    constexpr double kCrossfadeSeconds = 0.5;

    /** The three-way enumeration of modes and routings: n · 0.001 for choice n. */
    int32_t decodeChoice (float value)
    {
        // The cuts lie midway between the choices: 0.001 gives 1, and a value from 0.0015 up gives
        // 2.
        if (value < 0.0005f)
            return 0;
        return value < 0.0015f ? 1 : 2;
    }

    const wchar_t* inThirds (float value, const wchar_t* first, const wchar_t* second, const wchar_t* third)
    {
        if (value < 0.3f)
            return first;
        return value < 0.6f ? second : third;
    }

    /** 100 Hz at 0 up to 1951.2 Hz at 1. */
    double crossoverFrequency (float value)
    {
        return 100.0 + 1900.0 * KnobTaper::type1Law (double (value));
    }

    double thresholdDb (float value) { return 60.0 * double (value) - 60.0; }

    // Share of the remaining distance covered in one sample, about 63% after the given time. At 48
    // kHz, 0.02 s is 960 samples and gives 0.00104.
    double perSampleCoefficient (double seconds, double rate) { return 1.0 - std::exp (-1.0 / (rate * seconds)); }

    float* outputAt (const ProcessBlock& block, int32_t channel)
    {
        return channel < block.numChannels ? block.out[channel] : nullptr;
    }

    /** The input, or silence, into one output. */
    void feed (const float* from, float* to, int32_t n, bool pass)
    {
        if (! pass)
            std::fill (to, to + n, 0.0f);
        else if (from != to)
            std::memmove (to, from, sizeof (float) * size_t (n));
    }

    /** The input channels the block carries, at most the two that are split. */
    int32_t inputSides (const ProcessBlock& block) { return std::min (block.numChannels, int32_t (2)); }
} // namespace

fxSplitter::fxSplitter() : WholeBlockFx (kParameters)
{
    // attack, release and step start at 0 and get their values only from this call; with a step of
    // 0 the cross-fade would stay at 0.5.
    onSampleRateChanged();
    applyDefaults();
}

std::wstring fxSplitter::modeText (float x)
{
    return inThirds (x, L"Signal", L"Freq", L"Level");
}

std::wstring fxSplitter::routingText (float x)
{
    return inThirds (x, L"LeftOut", L"LeftRightOut", L"RightOut");
}

std::wstring fxSplitter::crossoverText (float x)
{
    const double hz = crossoverFrequency (x);
    return hz < 1000.0 ? formatText (L"%.0fHz", hz) : formatText (L"%.2fKHz", hz / 1000.0);
}

std::wstring fxSplitter::thresholdText (float x)
{
    return formatText (L"%.1fdB", thresholdDb (x));
}

void fxSplitter::onSampleRateChanged()
{
    const double rate = getSampleRate();
    attack = float (perSampleCoefficient (kAttackSeconds, rate));
    release = float (perSampleCoefficient (kReleaseSeconds, rate));
    // A full cross-fade takes 0.5 s: at 48 kHz step is 1/24000, so the start position of 0.5 is
    // 12000 samples from either end.
    step = float (1.0 / (rate * kCrossfadeSeconds));
    applyAllParameters(); // the crossover is designed for the new rate
}

void fxSplitter::reset()
{
    // Only the filter memories: the crossover keeps its design, so the frequency mode still
    // splits after a power change.
    for (auto& side : sides)
    {
        side.highpass.reset();
        side.lowpass.reset();
    }
    envelope = kStartEnvelope;
    crossfade = kStartCrossfade;
}

void fxSplitter::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kMode:
            mode = decodeChoice (value);
            break;
        case kRouting:
            routing = decodeChoice (value);
            break;
        case kCrossover:
        {
            const auto hz = float (crossoverFrequency (value));
            for (auto& side : sides)
            {
                side.highpass.setHighpass (0.0f, hz, kCrossoverQ, getSampleRate());
                side.lowpass.setLowpass (0.0f, hz, kCrossoverQ, getSampleRate());
            }
            break;
        }
        case kThreshold:
            // Linear amplitude, to compare with the envelope: value 0.5 is -30 dB, or about
            // 0.0316.
            threshold = float (std::pow (10.0, thresholdDb (value) / 20.0));
            break;
        default:
            break;
    }
}

void fxSplitter::processWholeBlock (const ProcessBlock& block)
{
    switch (mode)
    {
        case kSignal: routeSignal (block); break;
        case kFrequency: splitByFrequency (block); break;
        default: splitByLevel (block); break;
    }
    // An infinite sample leaves the crossover or the envelope non-finite for good (the envelope
    // even while the output stays finite).
    bool finite = std::isfinite (envelope);
    // Looks at each channel's last sample and skips an empty block, whose index would be -1. The
    // reset below clears the state for the next block; samples already written stay as they are.
    for (int32_t c = 0; c < block.numChannels && block.numSamples > 0; ++c)
        finite = finite && std::isfinite (block.out[c][block.numSamples - 1]);
    if (! finite)
        reset();
}

void fxSplitter::routeSignal (const ProcessBlock& block)
{
    const int32_t n = std::max (block.numSamples, int32_t (0));
    for (int32_t s = 0; s < inputSides (block); ++s)
    {
        const float* in = block.in[s];
        // Pair B first: pair A may be the input itself when the block is processed in place.
        if (float* toB = outputAt (block, s + 2))
            feed (in, toB, n, routing != kToA);
        if (float* toA = outputAt (block, s))
            feed (in, toA, n, routing != kToB);
    }
}

void fxSplitter::splitByFrequency (const ProcessBlock& block)
{
    const auto n = static_cast<uint32_t> (std::max (block.numSamples, int32_t (0)));
    for (int32_t s = 0; s < inputSides (block); ++s)
    {
        const float* in = block.in[s];
        Side& side = sides[size_t (s)];
        // The low band goes first: in place, toA is the input buffer, and the high-pass would
        // overwrite what the low-pass still has to read.
        if (float* toB = outputAt (block, s + 2))
            side.lowpass.processHighPrecision (in, toB, n);
        if (float* toA = outputAt (block, s))
            side.highpass.processHighPrecision (in, toA, n);
    }
}

void fxSplitter::splitByLevel (const ProcessBlock& block)
{
    const int32_t sideCount = inputSides (block);
    const bool stereo = sideCount == 2;
    float* toA[2] = { outputAt (block, 0), outputAt (block, 1) };
    float* toB[2] = { outputAt (block, 2), outputAt (block, 3) };

    for (int32_t i = 0; i < block.numSamples; ++i)
    {
        // Both inputs are copied before an output is written, since toA may be the same buffers.
        float input[2] = { block.in[0][i], stereo ? block.in[1][i] : 0.0f };
        // Signed peak of the two channels, as the follower was tuned with.
        const float detector = stereo ? std::max (input[0], input[1]) : input[0];
        // Release acts on each sample and attack on top of it, so a steady detector level settles
        // the envelope a little lower, near 0.91 of it at 48 kHz.
        envelope = envelope - envelope * release;
        if (detector > envelope)
            envelope = envelope + (detector - envelope) * attack;

        if (envelope > threshold)
        {
            // The test precedes the step, so crossfade can pass 0 or 1 by at most one step.
            if (crossfade > 0.0f)
                crossfade -= step;
        }
        else if (crossfade < 1.0f)
            crossfade += step;

        for (int32_t s = 0; s < sideCount; ++s)
        {
            // The two gains add up to 1, so pairs A and B sum to the input.
            if (toA[s] != nullptr)
                toA[s][i] = (1.0f - crossfade) * input[s];
            if (toB[s] != nullptr)
                toB[s][i] = crossfade * input[s];
        }
    }
}
} // namespace DSPLib
