/*
 * Runs each channel in chunks: a finite copy of the input goes to dry, its convolution to wet, and
 * wet is then delayed and cut in place before the two are mixed and scaled. Loading takes a
 * separate path, in which the response is kept whole and its head goes to both convolvers. The
 * scratch buffers dry and wet are shared, so the channels must run one after the other. Each
 * channel keeps its own delay line and glide, while the target delay is common to both.
 */
#include "zuntIRLoader.h"

#include "DesignerTaper.h"
#include "SignalGuards.h"

#include "framework/FormatText.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** Taps used for a knob position, 64 … 2048, before the response's own length limits them. */
    int32_t firLengthFor (float x)
    {
        // Knob 0 gives 64 taps, 0.5 gives 1056 and 1 gives 2048; a fraction is dropped.
        const float taps = 1984.0f * x + 64.0f;
        // Written as a negation because a NaN fails every comparison, so it leaves here and never
        // reaches the integer conversion, which is undefined for it.
        if (! (taps >= float (zuntIRLoader::kMinFirLength))) // also a NaN
            return zuntIRLoader::kMinFirLength;
        return std::min (int32_t (taps), zuntIRLoader::kMaxFirLength);
    }

    constexpr int32_t kInitialResponseLength = 256;
} // namespace

zuntIRLoader::zuntIRLoader() : WholeBlockFx (kParameters), response (kInitialResponseLength)
{
    for (auto& channel : channels)
        channel.convolver.reserve (kMaxFirLength);
    // Gives the convolvers the initial response, so they agree with what readLoadedData reports
    // before the first loadData.
    response.withSamples ([this] (const float* samples, int32_t count) { handToConvolvers (samples, count); });
    applyDefaults();
}

void zuntIRLoader::onSampleRateChanged()
{
    applyAllParameters();
}

std::wstring zuntIRLoader::lowCutText (float x)
{
    if (x == 0.0f)
        return L"off";
    if (x == 1.0f)
        return L"700Hz";
    return formatText (L"%1.1fHz", ResponseCuts::lowCutFrequency (x));
}

std::wstring zuntIRLoader::highCutText (float x)
{
    if (x == 1.0f)
        return L"off";
    return formatText (L"%1.1fkHz", ResponseCuts::highCutFrequency (x) / 1000.0f);
}

void zuntIRLoader::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kMix: mix = value; break;
        case kLowCut:
            for (auto& channel : channels)
                channel.cuts.setLowCut (value, getSampleRate());
            break;
        case kHighCut:
            for (auto& channel : channels)
                channel.cuts.setHighCut (value, getSampleRate());
            break;
        case kOutputGain: gain = ResponseCuts::responseGain (value); break;
        case kPreDelay:
            // Half the knob is 10 ms: 480 samples at 48 kHz, 960 at 96 kHz. That is why a rate
            // change must apply the parameters again.
            targetDelay = std::min (preDelayMs (value) * 0.001f * getSampleRate(), float (kMaxDelaySamples));
            break;
        case kResponseLength:
            for (auto& channel : channels)
                channel.convolver.limitTaps (firLengthFor (value));
            break;
        default: break; // 2 and 4 are only stored
    }
}

void zuntIRLoader::handToConvolvers (const float* samples, int32_t count)
{
    const int32_t taps = std::min (count, kMaxFirLength);
    for (auto& channel : channels)
    {
        // The length goes first, since setTaps receives a bare pointer and no count.
        channel.convolver.setLength (taps);
        channel.convolver.setTaps (samples);
    }
}

bool zuntIRLoader::loadData (int32_t id, const void* source, int32_t size)
{
    return id == kResponseDataId
           && response.load (source, size, [this] (const float* samples, int32_t count) { handToConvolvers (samples, count); });
}

int32_t zuntIRLoader::loadedDataSize (int32_t id)
{
    return id == kResponseDataId ? response.sizeInBytes() : 0;
}

bool zuntIRLoader::readLoadedData (int32_t id, void* destination, int32_t size)
{
    return id == kResponseDataId && response.read (destination, size);
}

void zuntIRLoader::copyStateFrom (IFxCommon& source)
{
    WholeBlockFx::copyStateFrom (source);
    copyLoadedData (source, *this, kResponseDataId);
}

void zuntIRLoader::reset()
{
    for (auto& channel : channels)
    {
        channel.convolver.reset();
        channel.cuts.reset();
        // Reads reach back at most kMaxDelaySamples + 1 samples from the write position.
        for (int32_t back = 1; back <= kMaxDelaySamples + 2; ++back)
            channel.delayLine[size_t ((channel.writeIndex - back + kDelayLineLength) % kDelayLineLength)] = 0.0f;
        // Without this, the first samples after a reset would still glide from the old delay.
        channel.smoothedDelay = targetDelay;
    }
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
        float* result = out + start;
        // The delay line would hide a NaN or infinity from the end-of-block check for up to 20 ms:
        // none enters it, nor the dry share. The copy also lets the input be the output.
        SignalGuards::copyFinite (in + start, dry.data(), n);

        channel.convolver.process (dry.data(), wet.data(), n);
        delayChunk (channel, wet.data(), n);
        channel.cuts.process (wet.data(), uint32_t (n));
        // The gain scales the dry share too, and only the wet share carries the pre-delay.
        for (int32_t i = 0; i < n; ++i)
            result[i] = ((1.0f - mix) * dry[size_t (i)] + mix * wet[size_t (i)]) * gain;
    }
}

void zuntIRLoader::delayChunk (Channel& channel, float* samples, int32_t numSamples)
{
    float* line = channel.delayLine.data();
    for (int32_t i = 0; i < numSamples; ++i)
    {
        // The delay glides by 1% of the remaining distance per sample and snaps when close.
        double d = double (channel.smoothedDelay);
        // Going from 0 to a target of 480 samples, the first step is 4.8 and the second 4.752.
        d += (double (targetDelay) - d) * 0.01;
        channel.smoothedDelay = float (d);
        if (std::fabs (targetDelay - channel.smoothedDelay) < 0.0001f)
            channel.smoothedDelay = targetDelay;

        // The write comes before the read, so a delay of 0 returns the current sample.
        line[channel.writeIndex] = samples[i];
        // With write index 2 and a delay of 4.25, the position is −2.25 and wraps to 265038.75;
        // the result is a quarter of sample 265038 plus three quarters of sample 265039.
        double position = double (channel.writeIndex) - double (channel.smoothedDelay);
        if (position < 0.0)
            position += double (kDelayLineLength);
        auto i0 = int32_t (std::floor (position));
        double fraction = position - double (i0);
        // A tiny negative position can round up to exactly the line length when wrapped, one past
        // the last element; index 0 is the same place on the ring.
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
