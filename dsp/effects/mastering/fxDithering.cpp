/*
 * Limits one channel to a ceiling and then, if switched on, adds dither to the result in place.
 * Knob positions become levels, coefficients and engine choices as parameters are applied, with
 * threshold and ceiling together setting the make-up gain. The limiter takes its reduction from
 * the follower's envelope, applies the gain and holds the sample to the ceiling. It also gathers
 * peaks along the way, which reach the meter readers through atomics.
 */
#include "fxDithering.h"

#include "MasteringChoice.h"

#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    constexpr float kRatio = 1000.0f;
    constexpr double kAttackSeconds = 0.00001;
    constexpr float kMeterWindowSeconds = 0.05f;
    constexpr float kReductionShare = 0.2f;
    constexpr int32_t kWordLengths[] { 8, 12, 16, 20, 24 };

    /** −30..0 dB; + 0 so that a negative zero reads 0.0. */
    float levelDb (float x) { return (1.0f - x) * -30.0f + 0.0f; }
    // Runs from 0.01 ms at 0 to 1000 ms at 1, so the time does not reach zero within the knob's
    // range.
    float releaseTimeMs (float x) { return x * 999.99f + 0.01f; }

    constexpr ParameterText kEmpty = wordsText (emptyText);
    /** Meter ids: nothing is stored, the value always reads 0. */
    constexpr ParameterSpec kMeterSlot = ranged (0.0f, 0.0f, 0.0f, kEmpty);
} // namespace

const ParameterSpec fxDithering::kParameters[kNumParameters] {
    knob (1.0f, numberText (L"%1.1f", levelDb)), // kThreshold
    knob (1.0f, numberText (L"%1.1f", levelDb)), // kCeiling
    knob (1.0f, numberText (L"%1.2f", releaseTimeMs, L"ms")), // kRelease
    knob (0.0f, kEmpty), // kDitherOn
    knob (0.0f, kEmpty), // kDitherType: 0.001 rectangular, 0.002 triangular, else none
    knob (0.002f, kEmpty), // kWordLength: 0 to 0.004 give 8, 12, 16, 20, 24 bits, else 16
    knob (0.0f, kEmpty), // kDitherBits: exactly 0 is 1 bit, else 2
    knob (0.0f, kEmpty), // kNoiseShaping: 0.001 to 0.004 pick a filter, else none
    kMeterSlot, kMeterSlot, kMeterSlot,
    knob (0.0f, kEmpty), // kReapplyWordLength
    kMeterSlot,
};

fxDithering::fxDithering() : FxCommon (kParameters)
{
    traceSetParameter ("Dithering setParameter >> index:%d, Value:%f\n");
    onSampleRateChanged();
    applyDefaults();
}

void fxDithering::onSampleRateChanged()
{
    const double rate = getSampleRate();
    follower.setAttackCoefficient (PeakFollower::coefficientFor (rate * kAttackSeconds));
    // The window is counted in samples: 44100 × 0.05 = 2205.
    windowLength = float (rate) * kMeterWindowSeconds;
    windowCounter = 0;
    // The release coefficient also depends on the rate and is computed when its parameter is
    // applied, so the parameters have to be applied again.
    applyAllParameters();
}

void fxDithering::reset()
{
    follower.reset();
    // Drops whatever lowering the safety stage had left on the gain.
    gain = targetGain;
    windowCounter = 0;
    inputPeak = 0.0f;
    outputPeak = 0.0f;
    deepestReduction = 0.0f;
    smoothedReduction = 0.0f;
    // Applying the shaping choice again keeps the setting but clears the dither engine's
    // histories.
    applyParameter (kNoiseShaping, getParameter (kNoiseShaping));
}

// With the threshold at -12 dB and the ceiling at -1 dB, a limited full-scale peak ends at -12 +
// 12 / 1000 = -11.988 dB, so the make-up is 10.988 dB, a gain of about 3.54.
void fxDithering::updateMakeUp()
{
    // A full-scale peak limited at 1000:1 ends (0 − T)/1000 above the threshold T; lift it to the ceiling.
    targetGain = std::pow (10.0f, (ceilingDb - (thresholdDb + (0.0f - thresholdDb) / kRatio)) / 20.0f);
    // The running gain jumps to the new target at once instead of climbing, so a threshold or
    // ceiling change also cancels any lowering by the safety stage.
    gain = targetGain;
}

void fxDithering::applyWordLengths()
{
    // The order matters: setDitherBit computes the noise range from the depths stored just before
    // it.
    dither.setInOutBitDepth (kInputBitDepth, outputBitDepth);
    dither.setDitherBit (ditherBits);
}

void fxDithering::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kThreshold:
            thresholdDb = levelDb (value);
            updateMakeUp();
            break;
        case kCeiling:
            ceilingDb = levelDb (value);
            ceiling = std::pow (10.0f, ceilingDb / 20.0f);
            updateMakeUp();
            break;
        case kRelease:
            releaseMs = releaseTimeMs (value);
            follower.setReleaseCoefficient (PeakFollower::coefficientFor (double (releaseMs) * 0.001 * double (getSampleRate())));
            break;
        case kDitherOn: ditherOn = value > 0.5f; break;
        case kDitherType:
        {
            // A count of 3 admits choices 0, 1 and 2; both 0 and the -1 for no match end up as no
            // dither.
            const int32_t choice = exactChoice (value, 3);
            dither.setDitherType (choice == 1 ? DitheringDSP::kRectangular
                                              : (choice == 2 ? DitheringDSP::kTriangular : DitheringDSP::kNoDither));
            break;
        }
        case kWordLength:
        {
            const int32_t choice = exactChoice (value, int32_t (std::size (kWordLengths)));
            outputBitDepth = choice >= 0 ? kWordLengths[choice] : 16;
            applyWordLengths();
            break;
        }
        case kDitherBits:
            // Whichever of word length and bit count arrives last leaves the range right: this
            // case uses the depths the engine has stored, and applyWordLengths passes on both.
            ditherBits = value == 0.0f ? 1 : 2;
            dither.setDitherBit (ditherBits);
            break;
        case kNoiseShaping:
        {
            // Choices 1 to 4 equal the engine's Shaping values, so they are passed on unmapped;
            // renumbering that enum would change what the knob selects.
            const int32_t choice = exactChoice (value, 5);
            dither.setNoiseShaping (choice > 0 ? choice : DitheringDSP::kNoShaping);
            break;
        }
        case kReapplyWordLength: applyWordLengths(); break;
        default: break;
    }
}

void fxDithering::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        // The limiter runs first so that its gain does not scale the noise.
        limit (in[0], out[0], numSamples);
        if (ditherOn)
            dither.process (out[0], out[0], uint32_t (numSamples));
    });
}

void fxDithering::limit (const float* in, float* out, int32_t numSamples)
{
    const float recovery = 1.0f / getSampleRate();
    for (int32_t i = 0; i < numSamples; ++i)
    {
        const float x = in[i];
        const float a = std::fabs (x);
        // A zero envelope gives minus infinity, which is not above the threshold, so h is 0 and
        // silence needs no special case.
        const float envelopeDb = 20.0f * std::log10 (follower.step (a));
        // With the threshold at -12 dB, an envelope of -2 dB is 10 dB over; h = -0.999 × 10 =
        // -9.99 dB, which leaves -11.99 dB before the make-up.
        const float h = envelopeDb > thresholdDb ? (1.0f / kRatio - 1.0f) * (envelopeDb - thresholdDb) : 0.0f;
        float y = std::pow (10.0f, h / 20.0f) * x * gain;

        // The safety stage: a sample beyond the ceiling lands exactly on it, and the lowered gain
        // carries on; below the ceiling the gain climbs back with a one-second time constant.
        if (std::fabs (y) > ceiling)
        {
            // With a ceiling of 0.5, a gain of 1 and a y of 0.8, the gain drops to 0.5 / 0.8 =
            // 0.625. Neither division meets a zero, since y is beyond a positive ceiling.
            const float beforeGain = y / gain;
            gain = ceiling / std::fabs (beforeGain);
            // gain × beforeGain, written so that rounding cannot leave it a step off the ceiling.
            y = std::copysign (ceiling, beforeGain);
        }
        else if (std::fabs (y) < ceiling && targetGain > gain)
            gain += (targetGain - gain) * recovery;
        out[i] = y;

        if (float (windowCounter) < windowLength)
        {
            inputPeak = std::fmax (inputPeak, a);
            outputPeak = std::fmax (outputPeak, std::fabs (y));
            deepestReduction = std::fmin (deepestReduction, h);
            ++windowCounter;
        }
        else
        {
            windowCounter = 0;
            // A window of pure silence stores minus infinity here, so a reader has to accept that
            // value.
            inputLevelDb.store (20.0f * std::log10 (inputPeak), std::memory_order_relaxed);
            outputLevelDb.store (20.0f * std::log10 (outputPeak), std::memory_order_relaxed);
            inputPeak = 0.0f;
            outputPeak = 0.0f;
            // A deeper reduction shows at once, while recovery covers a fifth of the distance per
            // window: from -10 dB with no further reduction it reads -8, then -6.4.
            if (deepestReduction < smoothedReduction)
                smoothedReduction = deepestReduction;
            else
                smoothedReduction += (deepestReduction - smoothedReduction) * kReductionShare;
            reductionDb.store (smoothedReduction, std::memory_order_relaxed);
            deepestReduction = 0.0f;
        }
    }
    // Stored once per call, not once per window, so it can be read before the window closes.
    deepestReductionDb.store (deepestReduction, std::memory_order_relaxed);
}

bool fxDithering::readData (int32_t id, void* destination, int32_t size)
{
    if (destination == nullptr || size < int32_t (sizeof (float)))
        return false;
    float value = 0.0f;
    switch (id)
    {
        case kInputMeter: value = inputLevelDb.load (std::memory_order_relaxed); break;
        case kOutputMeter: value = outputLevelDb.load (std::memory_order_relaxed); break;
        case kReductionMeter: value = reductionDb.load (std::memory_order_relaxed); break;
        case kDeepestReductionMeter: value = deepestReductionDb.load (std::memory_order_relaxed); break;
        default: return false;
    }
    // Copied as bytes, so the destination need not be aligned for a float.
    std::memcpy (destination, &value, sizeof (float));
    return true;
}

int32_t fxDithering::readDataSize (int32_t id)
{
    // Keep these ids equal to the cases in readData; one missing here would report size 0 although
    // it can be read.
    return id == kInputMeter || id == kOutputMeter || id == kReductionMeter || id == kDeepestReductionMeter
             ? int32_t (sizeof (float))
             : 0;
}
} // namespace DSPLib
