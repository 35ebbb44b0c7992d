#include "zuntEQ.h"

#include "BiQuadCascade.h"
#include "DesignerTaper.h"
#include "framework/DesignCeiling.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** Level knob 0..1 to −6 .. +6 dB, in double. */
    double levelDb (float x) { return double (x) * 12.0 - 6.0; }

} // namespace

zuntEQ::zuntEQ() : FxCommon (kParameters)
{
    applyDefaults();
}

std::wstring zuntEQ::levelText (float x)
{
    return formatText (L"%1.1fdB", levelDb (x));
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
    BandSettings& setting = settings[size_t (band)];
    if (index == enableIndex (band))
    {
        enabled[size_t (band)] = value == 1.0f;
        return;
    }
    if (index == gainIndex (band))
        setting.gainDb = value;
    else if (index == frequencyIndex (band))
        setting.frequencyHz = value;
    else
        setting.q = value;
    designBand (band);
}

void zuntEQ::designBand (int32_t band)
{
    // The table holds Q to at least kMinQ.
    const BandSettings& setting = settings[size_t (band)];
    bands[size_t (band)].setPeak (setting.gainDb, designCeiling (setting.frequencyHz, getSampleRate(), kMaxFrequencyShare), setting.q, getSampleRate());
}

void zuntEQ::reset()
{
    for (FiltBiQuad& band : bands)
        band.reset();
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
