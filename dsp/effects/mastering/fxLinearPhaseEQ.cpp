/*
 * Runs one channel through up to eight linear-phase filter bands in series, each described by five
 * consecutive parameters. Parameter writes arrive in applyParameter, which finds the band from the
 * index and sets its design; processChannels then runs the enabled bands over the output buffer.
 * Frequencies are stored in Hz but handed to the bands as a fraction of the sample rate, so a rate
 * change has to apply the parameters again.
 */
#include "fxLinearPhaseEQ.h"

#include "MasteringChoice.h"
#include "framework/SampleRate.h"
#include "framework/TraceSink.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    float plain (float x) { return x; }

    constexpr std::array<ParameterSpec, fxLinearPhaseEQ::kNumParameters> makeTable()
    {
        std::array<ParameterSpec, fxLinearPhaseEQ::kNumParameters> rows {};
        for (int32_t b = 0; b < fxLinearPhaseEQ::kNumBands; ++b)
        {
            // Points at the first of the band's five rows, so band 2 fills rows 10 to 14.
            ParameterSpec* band = rows.data() + b * fxLinearPhaseEQ::kBandStride;
            band[fxLinearPhaseEQ::kOn] = knob (0.0f, wordsText (emptyText));
            band[fxLinearPhaseEQ::kType] = knob (0.001f, wordsText (emptyText)); // low shelf
            band[fxLinearPhaseEQ::kFrequency] = ranged (0.0f, fxLinearPhaseEQ::kMaxFrequencyHz, 0.0f,
                                                        numberText (L"%1.2f", plain, L"Hz"));
            band[fxLinearPhaseEQ::kGain] = ranged (-48.0f, 48.0f, 0.0f, numberText (L"%1.2f", plain, L"dB"));
            // Written as plain values; a Q of 0 or below reaches the band, which refuses it.
            band[fxLinearPhaseEQ::kQ] = ranged (-100.0f, 100.0f, 0.707f, numberText (L"%1.2f", plain));
        }
        return rows;
    }

    /** 0 to 0.004: peak, low shelf, high shelf, low-pass, high-pass; anything else none. */
    int32_t filterType (float value)
    {
        TraceSink::instance().write ("fxLinearPhaseEQ::FloatToFilterType >> value:%f\n", double (value));
        // The choice is added to kPeak, so the core's type constants must stay consecutive in the
        // order listed above: 0.003 is choice 3, the low-pass.
        const int32_t choice = exactChoice (value, 5);
        return choice >= 0 ? choice + LinearPhaseFilterCore::kPeak : LinearPhaseFilterCore::kNone;
    }
} // namespace

const std::array<ParameterSpec, fxLinearPhaseEQ::kNumParameters> fxLinearPhaseEQ::kParameters = makeTable();

fxLinearPhaseEQ::fxLinearPhaseEQ() : FxCommon (kParameters)
{
    traceSetParameter ("fxLinearPhaseEQ setParameter >> index:%d, newValue:%f\n");
    applyDefaults();
}

void fxLinearPhaseEQ::onSampleRateChanged()
{
    TraceSink::instance().write ("fxLinearPhaseEQ onSampleRateChanged >> sample_rate:%f\n", double (getSampleRate()));
    for (auto& band : bands)
        band.setSampleRate (getSampleRate());
    // The bands hold their frequency per sample: designed again from the Hz at the new rate.
    applyAllParameters();
}

void fxLinearPhaseEQ::reset()
{
    for (auto& band : bands)
        band.reset();
}

void fxLinearPhaseEQ::powerOn (bool on)
{
    TraceSink::instance().write ("fxLinearPhaseEQ::powerOn %d\n", int (on));
    FxCommon::powerOn (on);
}

int32_t fxLinearPhaseEQ::getLatencySamples()
{
    // Counts the stored switches, not the enabled array that applyParameter writes, so it touches
    // no audio-thread state. Two bands on give 2 × 127 = 254 samples.
    int32_t on = 0;
    for (int32_t b = 0; b < kNumBands; ++b)
        on += getParameter (b * kBandStride + kOn) > 0.5f ? 1 : 0;
    return on * LinearPhaseFilterCore::kDelay;
}

void fxLinearPhaseEQ::applyParameter (int32_t index, float value)
{
    // Index 12 is band 12 / 5 = 2 with offset 12 % 5 = 2, its frequency.
    const int32_t b = index / kBandStride;
    LinearPhaseFilterProcess& band = bands[size_t (b)];
    switch (index % kBandStride)
    {
        case kOn:
            enabled[size_t (b)] = value > 0.5f;
            // Cleared whichever way the switch goes, so a band switched on again does not play out
            // samples from before it was off.
            band.reset();
            break;
        case kType: band.setType (filterType (value)); break;
        // Limited in Hz first, then divided: 1000 Hz at 48000 Hz becomes about 0.0208.
        case kFrequency: band.setFreq (belowNyquist (value, getSampleRate()) / getSampleRate()); break;
        case kGain: band.setDBGain (value); break;
        case kQ: band.setQ (value); break;
        default: break;
    }
}

void fxLinearPhaseEQ::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        // The input is copied once and each enabled band then works in place on the result of the
        // one before; with none enabled this copy is the output.
        std::copy (in[0], in[0] + numSamples, out[0]);
        for (int32_t b = 0; b < kNumBands; ++b)
            if (enabled[size_t (b)])
                bands[size_t (b)].process (out[0], out[0], numSamples);
    });
}
} // namespace DSPLib
