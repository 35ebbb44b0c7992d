/*
 * Runs the whole input through a level-swept filter, with the same samples feeding the filter and
 * its detector. Parameter writes set up the sweep directly, and kSpare falls to the default case
 * without touching it.
 */
#include "FxQtron.h"

#include "EnvelopeFilterTexts.h"

#include <cmath>

namespace DSPLib
{
std::wstring FxQtron::modeText (float value)
{
    return envelopeModeText (value, L"MIX");
}

std::wstring FxQtron::directionText (float value)
{
    return value < 0.5f ? L"UP" : L"DOWN";
}

std::wstring FxQtron::rangeText (float value)
{
    return value < 0.5f ? L"HI" : L"LO";
}

FxQtron::FxQtron() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void FxQtron::onSampleRateChanged()
{
    sweep.setSampleRate (getSampleRate());
}

void FxQtron::reset()
{
    sweep.reset();
}

void FxQtron::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kMode: sweep.setMode (value); break;
        case kDirection: sweep.setRising (value < 0.5f); break;
        // Splits at 0.5 just as rangeText does, so the word and the limits change together.
        case kRange:
            if (value < 0.5f)
                sweep.setLimits (400.0f, 2200.0f);
            else
                sweep.setLimits (300.0f, 1400.0f);
            break;
        // The default knob of 0.5 gives a quality of 4.35.
        case kPeak: sweep.setQuality (float (7.3 * double (value) + 0.7)); break;
        // Linear in decibels: 0.5 gives +3 dB, a factor of about 1.41.
        case kGain: sweep.setDetectorGain (float (std::pow (10.0, (30.0 * double (value) - 12.0) / 20.0))); break;
        default: break;
    }
}

void FxQtron::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** input, float** output, int32_t n) {
        const float* x = input[0];
        float* y = output[0];
        // Each input sample is read before its output is written, so this loop also works in
        // place.
        for (int32_t i = 0; i < n; ++i)
            y[i] = sweep.tick (x[i], x[i]);
    });
}
} // namespace DSPLib
