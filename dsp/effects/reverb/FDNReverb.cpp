/*
 * Computes the reverberated output sample by sample, with all tone and decay settings prepared
 * beforehand. Control values pass through applyParameter(), which turns them into the gains,
 * delays and filter coefficients that tickSample() uses. The decay filters depend on the line
 * lengths as well as on the decay times, so setLineLengths() has to run before designDecay(), an
 * order that reset() keeps. In tickSample() the combs and the network share one filtered input,
 * and their equalised sums meet in the pre-delay buffer.
 */
#include "FDNReverb.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    // Sample counts at 44.1 kHz, all prime, so at that rate the repeats of two lines first
    // coincide only after the product of their lengths.
    constexpr int32_t kLineLengths[FDNReverb::kNumLines] { 1531, 1579, 1583, 1621, 1637, 1697, 1759, 1993, 2063, 2089, 2593, 2791 };
    constexpr int32_t kCombDelays[FDNReverb::kNumCombs] { 298, 1034, 942, 284, 86, 208 };
    constexpr double kCombWeights[FDNReverb::kNumCombs] { 0.490154, 0.48868, 0.47646, 0.463416, 0.439657, 0.424322 };
    // Each trip round a comb halves the echo, about 6 dB; the value must stay below 1 for the
    // combs to die away.
    constexpr double kCombFeedback = 0.5;
    constexpr float kPresenceGainDb = 7.5f;

    // Row j feeds line j from the outputs of every line; orthogonal to within 1.4e-5.
    constexpr double kMatrix[FDNReverb::kNumLines][FDNReverb::kNumLines] {
        { 0.39105, 0.19408, 0.75526, 0.22117, 0.14305, -0.09921, -0.23557, -0.14514, 0.20990, -0.08663, -0.08983, 0.15359 },
        { -0.35029, 0.45350, 0.31538, 0.04589, -0.59780, -0.17525, 0.13334, -0.03104, -0.33780, -0.03967, 0.16316, -0.14468 },
        { -0.24689, -0.42354, 0.31640, -0.30485, -0.29052, 0.12590, 0.36162, -0.08020, 0.27837, -0.15785, -0.45438, 0.14245 },
        { -0.54132, -0.05732, 0.03346, 0.46473, 0.44818, -0.11997, 0.01722, -0.13525, -0.10359, -0.40709, -0.20369, -0.18658 },
        { 0.07121, -0.28958, 0.20474, -0.47441, 0.16673, -0.40355, -0.07937, 0.30528, -0.20741, -0.42376, 0.32941, -0.15109 },
        { -0.19273, 0.39390, 0.06586, -0.48663, 0.37156, 0.41879, 0.04751, -0.28685, -0.17241, -0.13231, 0.11971, 0.32713 },
        { 0.14106, 0.10295, 0.07528, 0.07106, 0.32063, -0.33898, 0.76439, 0.12451, -0.14801, 0.30035, -0.02237, 0.16931 },
        { 0.27373, -0.17479, 0.10163, 0.31857, -0.09823, 0.57417, 0.18936, 0.33265, -0.44074, -0.30247, 0.04939, 0.09319 },
        { -0.42792, -0.05120, 0.32300, -0.01651, 0.19051, 0.20404, -0.20709, 0.58598, 0.06391, 0.48860, 0.05169, -0.00137 },
        { -0.04019, -0.48098, 0.14605, 0.02484, -0.00031, -0.08495, -0.20186, -0.45835, -0.55774, 0.38932, 0.02357, 0.15441 },
        { -0.22041, -0.15717, -0.07476, 0.25843, -0.13138, -0.13418, 0.00943, 0.01223, 0.26184, -0.14170, 0.51613, 0.68103 },
        { 0.00720, 0.18753, -0.18814, -0.06308, -0.07096, -0.28201, -0.28851, 0.31306, -0.28459, -0.10546, -0.56741, 0.49551 },
    };

    double dbToGain (double db) { return std::pow (10.0, db / 20.0); }
    float slopeOf (float x) { return 0.2f + 9.8f * x; }
    float shelfDbOf (float x) { return -30.0f + 40.0f * x; }
    float lowFreqOf (float x) { return 20.0f + 480.0f * x; }
    float peakFreqOf (float x) { return 100.0f + 4900.0f * x; }
    float highFreqOf (float x) { return 1000.0f + 9000.0f * x; }
} // namespace

// Bilinear design of a first-order shelf. A line of 1531 samples at 44.1 kHz is passed about 101
// times in 3.5 s, so 60 dB over that time needs a gain of about 0.934 per pass. Both times must be
// above zero, which the 0.01 s floor of the decay mappings ensures.
void FdnDecayFilter::design (int32_t lineLength, double t0, double t1, double fc, double rate)
{
    const double gLow = std::pow (10.0, -3.0 * double (lineLength) / (rate * t0));
    const double gHigh = std::pow (10.0, -3.0 * double (lineLength) / (rate * t1));
    const double t = std::tan (6.2832 * fc / (2.0 * rate));
    // The square root places the crossover so that the gain at fc is the geometric mean of the two
    // ends: 0.934 and 0.619 give about 0.76.
    const double k = t * 2.0 * rate * std::sqrt (gHigh / gLow);
    const double beta = 2.0 * rate * gHigh / k;
    const double alpha = 2.0 * rate / k;
    b0 = (gLow + beta) / (1.0 + alpha);
    b1 = (gLow - beta) / (1.0 + alpha);
    a1 = (1.0 - alpha) / (1.0 + alpha);
}

int32_t FDNReverb::scaledLength (int32_t samplesAt44k, float rate)
{
    // In double precision throughout: a single-precision product would lose the last sample of the
    // longer lines even at 44.1 kHz.
    return static_cast<int32_t> (double (rate) * double (samplesAt44k) / 44100.0);
}

int32_t FDNReverb::lineLengthAt44k (int line)
{
    return kLineLengths[line];
}

// Exponential from 50 Hz to 16 kHz, so equal knob steps are equal musical intervals; 0.5 gives
// about 894 Hz.
double FDNReverb::crossoverHz (float x)
{
    return 50.0 * std::pow (320.0, double (x));
}

// reset() comes last because it sets the line lengths before the decay filters are designed from
// them.
FDNReverb::FDNReverb() : FxCommon (kParameters)
{
    applyDefaults();
    reset();
}

void FDNReverb::setLineLengths()
{
    const float rate = getSampleRate();
    for (int k = 0; k < kNumLines; ++k)
        lines[size_t (k)].setDelay (scaledLength (kLineLengths[k], rate));
    for (int k = 0; k < kNumCombs; ++k)
        combs[size_t (k)].setDelay (scaledLength (kCombDelays[k], rate));
}

void FDNReverb::designDecay()
{
    // Held below Nyquist so the tangent stays finite at every rate.
    const double crossover = double (belowNyquist (float (fc), getSampleRate()));
    // Takes the length the line really holds, after setDelay() has limited it, so decay time and
    // delay agree.
    for (int k = 0; k < kNumLines; ++k)
        decay[size_t (k)].design (lines[size_t (k)].getDelay(), t0, t1, crossover, double (getSampleRate()));
}

void FDNReverb::reset()
{
    for (auto& line : lines)
        line.clear();
    for (auto& comb : combs)
        comb.clear();
    for (auto& filter : decay)
        filter.clear();
    for (FiltBiQuad* f : { &inputHp, &inputLp, &earlyLow, &earlyHigh, &earlyPeak, &presence, &lateLow, &lateHigh, &latePeak })
        f->reset();
    // Has to precede applyAllParameters(), whose decay settings design the absorption for the
    // lengths set here.
    setLineLengths();
    preDelay.fill (0.0f);
    preWrite = 0;
    preDelaySamples = 0;
    applyAllParameters();
}

// Settings that share a filter share a case and read all their values afresh, so a change to any
// one of them redesigns the filter from the current set, whichever arrives first.
void FDNReverb::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    auto hz = [rate] (float f) { return belowNyquist (f, rate); };
    switch (index)
    {
        // The three level knobs are centred on 0 dB at 0.5; dry spans 15 dB either way, early 9
        // and late 24.
        case kDryLevel: dryLevel = dbToGain (30.0 * double (value) - 15.0); break;
        case kEarlyLevel: earlyLevel = dbToGain (18.0 * double (value) - 9.0); break;
        case kLateLevel: lateLevel = dbToGain (48.0 * double (value) - 24.0); break;
        case kInputHpFreq:
        case kInputHpQ:
            inputHp.setHighpass (0.0f, hz (lowFreqOf (parameter (kInputHpFreq))), 0.2f + 4.8f * parameter (kInputHpQ), rate);
            break;
        case kInputLpFreq:
        case kInputLpQ:
            inputLp.setLowpass (0.0f, hz (1000.0f + 14000.0f * parameter (kInputLpFreq)), 0.2f + 4.8f * parameter (kInputLpQ), rate);
            break;
        case kEarlyLowFreq:
        case kEarlyLowSlope:
        case kEarlyLowGain:
            // The shelf gain runs from -30 to +10 dB, so a shelf is flat at 0.75, whereas the peak
            // filters are flat at 0.5.
            earlyLow.setLowShelf (shelfDbOf (parameter (kEarlyLowGain)), hz (lowFreqOf (parameter (kEarlyLowFreq))),
                                  slopeOf (parameter (kEarlyLowSlope)), rate);
            break;
        case kEarlyPeakFreq:
        case kEarlyPeakGain:
        case kEarlyPeakQ:
            earlyPeak.setPeak (-15.0f + 30.0f * parameter (kEarlyPeakGain), hz (peakFreqOf (parameter (kEarlyPeakFreq))),
                               slopeOf (parameter (kEarlyPeakQ)), rate);
            break;
        case kEarlyHighFreq:
        case kEarlyHighSlope:
        case kEarlyHighGain:
            earlyHigh.setHighShelf (shelfDbOf (parameter (kEarlyHighGain)), hz (highFreqOf (parameter (kEarlyHighFreq))),
                                    slopeOf (parameter (kEarlyHighSlope)), rate);
            break;
        case kLateLowFreq:
        case kLateLowSlope:
        case kLateLowGain:
            lateLow.setLowShelf (shelfDbOf (parameter (kLateLowGain)), hz (lowFreqOf (parameter (kLateLowFreq))),
                                 slopeOf (parameter (kLateLowSlope)), rate);
            break;
        case kLatePeakFreq:
        case kLatePeakGain:
        case kLatePeakQ:
            latePeak.setPeak (-15.0f + 30.0f * parameter (kLatePeakGain), hz (peakFreqOf (parameter (kLatePeakFreq))),
                              slopeOf (parameter (kLatePeakQ)), rate);
            break;
        case kLateHighFreq:
        case kLateHighSlope:
        case kLateHighGain:
            lateHigh.setHighShelf (shelfDbOf (parameter (kLateHighGain)), hz (highFreqOf (parameter (kLateHighFreq))),
                                   slopeOf (parameter (kLateHighSlope)), rate);
            break;
        case kDecayLow:
            t0 = decayLowSeconds (value);
            designDecay();
            break;
        case kDecayHigh:
            t1 = decayHighSeconds (value);
            designDecay();
            break;
        case kCrossover:
            fc = crossoverHz (value);
            designDecay();
            break;
        case kMix: mix = double (value); break;
        // At most 0.1 s, about 19200 samples at 192 kHz. The clamp keeps the offset inside the
        // buffer, on which the single wrap in tickSample() relies.
        case kPreDelay: preDelaySamples = std::clamp (static_cast<int32_t> (value * 0.1f * rate), int32_t (0), kPreDelayLength - 1); break;
        case kPresence: presence.setPeak (kPresenceGainDb, hz (250.0f + 750.0f * value), 1.0f, rate); break;
        default: break;
    }
}

// One step of the whole engine. Every line is read, written and advanced exactly once per call; a
// second advance would shorten its delay.
float FDNReverb::tickSample (float x)
{
    const float xf = inputLp.tick (inputHp.tick (x));

    double er = 0.0;
    for (int k = 0; k < kNumCombs; ++k)
    {
        FdnDelayLine& comb = combs[size_t (k)];
        // Read before the write, so the sum holds echoes only: an impulse returns at full size
        // after one delay, then at 0.5, then at 0.25.
        const double o = comb.read();
        comb.write (kCombFeedback * o + double (xf));
        comb.advance();
        er += kCombWeights[k] * o;
    }
    const float early = presence.tick (earlyPeak.tick (earlyHigh.tick (earlyLow.tick (float (er)))));

    // Every matrix row needs the outputs of all lines from the same step, so they are gathered
    // before the feedback is computed.
    std::array<double, kNumLines> o {};
    for (int k = 0; k < kNumLines; ++k)
        o[size_t (k)] = lines[size_t (k)].read();
    double late = 0.0;
    // The late level scales what enters the network, not what leaves it: a change affects new
    // sound while the tail already ringing keeps its level.
    const double feed = lateLevel * 0.5 * double (xf);
    for (int j = 0; j < kNumLines; ++j)
    {
        double y = 0.0;
        for (int k = 0; k < kNumLines; ++k)
            y += kMatrix[j][k] * o[size_t (k)];
        // Tapped before the new input and the absorption are applied, so the late sum carries only
        // sound that has been through a line. The matrix nearly preserves energy, which leaves the
        // decay to the filters.
        late += y;
        lines[size_t (j)].write (decay[size_t (j)].tick (feed + y));
    }
    for (auto& line : lines)
        line.advance();
    const float lateOut = latePeak.tick (lateHigh.tick (lateLow.tick (float (late))));

    // The wet share is applied ahead of the pre-delay, so a mix change reaches the dry signal at
    // once and the wet signal one pre-delay later. The late level is absent because the network
    // input already carries it.
    preDelay[size_t (preWrite)] = float (mix * double (lateOut) + mix * earlyLevel * double (early));
    // Follows the write, so a pre-delay of 0 returns the sample just stored. With preWrite at 100
    // and a delay of 882 the index is -782, which wraps to 19218.
    int32_t read = preWrite - preDelaySamples;
    if (read < 0)
        read += kPreDelayLength;
    if (++preWrite == kPreDelayLength)
        preWrite = 0;
    return float ((1.0 - mix) * dryLevel * double (x) + double (preDelay[size_t (read)]));
}

void FDNReverb::processMono (const float* in, float* out, int32_t n)
{
    // Taken once per call, ahead of the loop, so one set of coefficients holds for all n samples.
    applyPendingControlChanges();
    for (int32_t i = 0; i < n; ++i)
        out[i] = tickSample (in[i]);
}
} // namespace DSPLib
