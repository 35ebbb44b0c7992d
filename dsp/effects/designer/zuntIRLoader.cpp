#include "zuntIRLoader.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    /** The frequency taper of both cut knobs, in float arithmetic; taper (1) = 0.99881105. */
    float frequencyTaper (float x)
    {
        return 0.37623838f * x + 0.31467932f * x * x + 0.16335705f * x * x * x + 0.1445363f * x * x * x * x;
    }

    float lowCutFrequency (float x) { return 20.0f + 680.0f * frequencyTaper (x); }
    float highCutFrequency (float x) { return 3000.0f + 11000.0f * frequencyTaper (x); }
    float outputGainDb (float x) { return 30.0f * x - 24.0f; }
    float preDelayMs (float x) { return 20.0f * x; }

    /** Taps used for a knob position, 64 … 2048, before the response's own length limits them. */
    int32_t firLengthFor (float x)
    {
        const float taps = 1984.0f * x + 64.0f;
        if (! (taps >= float (zuntIRLoader::kMinFirLength))) // also a NaN
            return zuntIRLoader::kMinFirLength;
        return std::min (int32_t (taps), zuntIRLoader::kMaxFirLength);
    }

    constexpr int32_t kInitialResponseLength = 256;
} // namespace

zuntIRLoader::zuntIRLoader() : response (kInitialResponseLength)
{
    for (auto& channel : channels)
        channel.convolver.reserve (kMaxFirLength);

    onSampleRateChanged();
    applyDefaults ({ 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.4f, 0.0f, 1.0f });
    response.withSamples ([this] (const float* samples, int32_t count) { rebuildConvolvers (samples, count); });
}

void zuntIRLoader::onSampleRateChanged()
{
    // The cut filters and the delay in samples follow the rate; the convolvers do not depend on it.
    applyAllParameters();
}

void zuntIRLoader::setParameter (int32_t index, float value)
{
    FxCommon::setParameter (index, value);
    if (index == kResponseLength)
        response.withSamples ([this] (const float* samples, int32_t count) { rebuildConvolvers (samples, count); });
}

void zuntIRLoader::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kMix:
            mix = value;
            break;
        case kLowCut:
            for (auto& channel : channels)
                channel.lowCut.setHighpass (0.0f, lowCutFrequency (value), 1.0f, getSampleRate());
            lowCutEnable = value != 0.0f ? 1.0f : 0.0f;
            break;
        case kHighCut:
            for (auto& channel : channels)
                channel.highCut.setLowpass (0.0f, highCutFrequency (value), 1.0f, getSampleRate());
            highCutEnable = value != 1.0f ? 1.0f : 0.0f;
            break;
        case kOutputGain:
            gain = float (std::pow (10.0, (30.0 * double (value) - 24.0) / 20.0));
            break;
        case kPreDelay:
            targetDelay = preDelayMs (value) * 0.001f * getSampleRate();
            break;
        default:
            break; // 2 and 4 are only stored; 7 is rebuilt in setParameter
    }
}

std::wstring zuntIRLoader::getParameterText (int32_t index)
{
    const float x = getParameter (index);
    switch (index)
    {
        case kMix:
        case kResponseLength:
            return formatText (L"%1.0f%%", x * 100.0f);
        case kLowCut:
            if (x == 0.0f)
                return L"off";
            if (x == 1.0f)
                return L"700Hz";
            return formatText (L"%1.1fHz", lowCutFrequency (x));
        case kHighCut:
            if (x == 1.0f)
                return L"off";
            return formatText (L"%1.1fkHz", highCutFrequency (x) / 1000.0f);
        case kOutputGain:
            return formatText (L"%1.1fdB", outputGainDb (x));
        case kPreDelay:
            return formatText (L"%1.1fms", preDelayMs (x));
        default:
            return FxCommon::getParameterText (index);
    }
}

void zuntIRLoader::rebuildConvolvers (const float* samples, int32_t count)
{
    const auto firLength = std::min (firLengthFor (getParameter (kResponseLength)), count);
    for (auto& channel : channels)
    {
        channel.convolver.setLength (firLength);
        channel.convolver.setTaps (samples);
    }
}

bool zuntIRLoader::loadData (int32_t id, const void* source, int32_t size)
{
    return id == kResponseDataId
           && response.load (source, size, [this] (const float* samples, int32_t count) { rebuildConvolvers (samples, count); });
}

int32_t zuntIRLoader::loadedDataSize (int32_t id)
{
    return id == kResponseDataId ? response.sizeInBytes() : 0;
}

bool zuntIRLoader::readLoadedData (int32_t id, void* destination, int32_t size)
{
    return id == kResponseDataId && response.read (destination, size);
}

void zuntIRLoader::processWholeBlock (const ProcessBlock& block)
{
    const int32_t used = std::min (block.numChannels, int32_t (channels.size()));
    for (int32_t c = 0; c < used; ++c)
        processChannel (channels[size_t (c)], block.in[c], block.out[c], block.numSamples);
}

void zuntIRLoader::processChannel (Channel& channel, const float* in, float* out, int32_t numSamples)
{
    for (int32_t start = 0; start < numSamples; start += kChunkSize)
    {
        const int32_t n = std::min (kChunkSize, numSamples - start);
        const float* dry = in + start;
        float* result = out + start;

        channel.convolver.process (dry, wet.data(), n);
        delayChunk (channel, wet.data(), n);
        if (lowCutEnable > 0.5f)
            channel.lowCut.process (wet.data(), wet.data(), uint32_t (n));
        if (highCutEnable > 0.5f)
            channel.highCut.process (wet.data(), wet.data(), uint32_t (n));
        // dry may be result itself: each sample is read before it is written.
        for (int32_t i = 0; i < n; ++i)
            result[i] = ((1.0f - mix) * dry[i] + mix * wet[size_t (i)]) * gain;
    }
}

void zuntIRLoader::delayChunk (Channel& channel, float* samples, int32_t numSamples)
{
    float* line = channel.delayLine.data();
    for (int32_t i = 0; i < numSamples; ++i)
    {
        // The delay glides by 1% of the remaining distance per sample and snaps when close.
        double d = double (channel.smoothedDelay);
        d += (double (targetDelay) - d) * 0.01;
        channel.smoothedDelay = float (d);
        if (std::fabs (targetDelay - channel.smoothedDelay) < 0.0001f)
            channel.smoothedDelay = targetDelay;

        line[channel.writeIndex] = samples[i];
        double position = double (channel.writeIndex) - double (channel.smoothedDelay);
        if (position < 0.0)
            position += double (kDelayLineLength);
        auto i0 = int32_t (std::floor (position));
        double fraction = position - double (i0);
        if (i0 == kDelayLineLength)
        {
            i0 = 0;
            fraction = 0.0;
        }
        const int32_t i1 = i0 + 1 == kDelayLineLength ? 0 : i0 + 1;
        const double value = double (line[i0]) * (1.0 - fraction) + fraction * double (line[i1]);

        channel.writeIndex = channel.writeIndex + 1 == kDelayLineLength ? 0 : channel.writeIndex + 1;
        samples[i] = float (value);
    }
}
} // namespace DSPLib
