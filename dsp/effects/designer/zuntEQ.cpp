#include "zuntEQ.h"

#include "BiQuadCascade.h"
#include "DesignerTaper.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kDefaultFrequencyHz = 100.0f;
    constexpr float kDefaultQ = 0.7f;

    /** Level knob 0..1 to −6 .. +6 dB, in double. */
    double levelDb (float x) { return double (x) * 12.0 - 6.0; }

    /** The frequency a band is designed at: a peak is stable only strictly between 0 Hz and
        Nyquist, so values outside (and NaN) are brought inside. */
    float designFrequency (float hz, float sampleRate)
    {
        const float highest = zuntEQ::kMaxFrequencyShare * sampleRate;
        if (! (hz > zuntEQ::kMinFrequencyHz))
            return zuntEQ::kMinFrequencyHz;
        return std::min (hz, highest);
    }
} // namespace

zuntEQ::zuntEQ()
{
    onSampleRateChanged();
    for (int32_t band = 0; band < kNumBands; ++band)
    {
        storeParameter (frequencyIndex (band), kDefaultFrequencyHz);
        storeParameter (qIndex (band), kDefaultQ);
    }
    applyAllParameters();
}

void zuntEQ::onSampleRateChanged()
{
    applyAllParameters();
}

void zuntEQ::applyParameter (int32_t index, float value)
{
    if (index == kMix)
    {
        mix = value;
        return;
    }
    if (index == kLevel)
    {
        level = DesignerTaper::dbToGain (levelDb (value));
        return;
    }
    if (index < kFirstBandParameter || index >= kNumParameters)
        return;

    const int32_t band = (index - kFirstBandParameter) / 4;
    if (index == enableIndex (band))
        enabled[size_t (band)] = value == 1.0f;
    else
        designBand (band);
}

void zuntEQ::designBand (int32_t band)
{
    // fmax also turns a NaN Q into the minimum.
    const auto q = float (std::fmax (double (kMinQ), double (getParameter (qIndex (band)))));
    bands[size_t (band)].setPeak (getParameter (gainIndex (band)), designFrequency (getParameter (frequencyIndex (band)), getSampleRate()), q, getSampleRate());
}

std::wstring zuntEQ::getParameterText (int32_t index)
{
    const float x = getParameter (index);
    switch (index)
    {
        case kMix:
            return formatText (L"%1.1f%%", x * 100.0f);
        case kLevel:
            return formatText (L"%1.1fdB", levelDb (x));
        default:
            return FxCommon::getParameterText (index);
    }
}

void zuntEQ::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        const double wetShare = mix;
        const double dryShare = 1.0 - wetShare;
        const double gain = level;
        for (int32_t start = 0; start < numSamples; start += int32_t (kChunk))
        {
            const auto count = uint32_t (std::min (int32_t (kChunk), numSamples - start));
            const float* dry = in[0] + start;
            float* y = out[0] + start;
            std::copy (dry, dry + count, wet.data());
            BiQuadCascade::process (bands.data(), bands.size(), enabled.data(), wet.data(), wet.data(), count);
            // Read before written: in == out is fine.
            for (uint32_t i = 0; i < count; ++i)
                y[i] = float ((dryShare * double (dry[i]) + wetShare * double (wet[i])) * gain);
        }
    });
}
} // namespace DSPLib
