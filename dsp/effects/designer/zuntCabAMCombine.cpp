#include "zuntCabAMCombine.h"

#include "framework/KnobTaper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
static_assert (int32_t (zuntCabAMCombine::kBlend) == int32_t (CabinetVoicing::kBlend),
               "the first six parameters are the shared cabinet voicing's");

namespace
{
    /** −15 … +15 dB over the knob. */
    float bandGainDb (float x) { return 30.0f * x - 15.0f; }
    float lowCutFrequency (float x) { return 20.0f + 680.0f * KnobTaper::defaultLaw (x); }
    float highCutFrequency (float x) { return 3000.0f + 11000.0f * KnobTaper::defaultLaw (x); }
} // namespace

zuntCabAMCombine::zuntCabAMCombine() : response (kInitialResponseLength)
{
    convolver.reserve (kReservedTaps);
    response.withSamples ([this] (const float* samples, int32_t count) { publishResponse (samples, count); });

    onSampleRateChanged();
    applyDefaults ({ 0.0f, 0.0f, 0.4f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                     0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f });
}

void zuntCabAMCombine::onSampleRateChanged()
{
    voicing.prepare (getSampleRate());
    applyAllParameters();
}

void zuntCabAMCombine::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kCabinet: voicing.selectCabinet (value); break;
        case kFinalMix: finalMix = value; break;
        case kFinalLevel: finalLevel = std::pow (10.0f, bandGainDb (value) / 20.0f); break;
        case kLowBand: bands[0].setLowShelf (bandGainDb (value), 150.0f, 0.7f, getSampleRate()); break;
        case kMidBand: bands[1].setPeak (bandGainDb (value), 2000.0f, 0.7f, getSampleRate()); break;
        case kHighBand: bands[2].setHighShelf (bandGainDb (value), 5000.0f, 0.7f, getSampleRate()); break;
        case kPath: cabinetPath = value <= 0.5f; break;
        case kResponseMix: responseMix = value; break;
        case kResponseLowCut:
            responseLowCut.setHighpass (0.0f, lowCutFrequency (value), 1.0f, getSampleRate());
            responseLowCutOn = value != 0.0f;
            break;
        case kResponseHighCut:
            responseHighCut.setLowpass (0.0f, highCutFrequency (value), 1.0f, getSampleRate());
            responseHighCutOn = value != 1.0f;
            break;
        case kResponseGain: responseGain = float (std::pow (10.0, (30.0 * double (value) - 24.0) / 20.0)); break;
        case kUnused14:
        case kUnused16:
        case kPreDelay: break; // stored only
        default: voicing.applyKnob (index, value, getParameter (kPositionX), getParameter (kPositionY)); break;
    }
}

void zuntCabAMCombine::publishResponse (const float* samples, int32_t count)
{
    convolver.setLength (count);
    convolver.setTaps (samples);
}

bool zuntCabAMCombine::loadData (int32_t id, const void* source, int32_t size)
{
    return id == kResponseDataId
           && response.load (source, size, [this] (const float* samples, int32_t count) { publishResponse (samples, count); });
}

int32_t zuntCabAMCombine::loadedDataSize (int32_t id)
{
    return id == kResponseDataId ? response.sizeInBytes() : 0;
}

bool zuntCabAMCombine::readLoadedData (int32_t id, void* destination, int32_t size)
{
    return id == kResponseDataId && response.read (destination, size);
}

void zuntCabAMCombine::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) { processChannel (in[0], out[0], numSamples); });
}

void zuntCabAMCombine::processChannel (const float* in, float* out, int32_t numSamples)
{
    if (cabinetPath)
        voicing.beginBlock();
    for (int32_t start = 0; start < numSamples; start += kChunkSize)
    {
        const auto n = uint32_t (std::min (kChunkSize, numSamples - start));
        if (cabinetPath)
            cabinetChunk (in + start, out + start, n);
        else
            responseChunk (in + start, out + start, n);
        finishChunk (out + start, n);
    }
}

void zuntCabAMCombine::cabinetChunk (const float* in, float* out, uint32_t n)
{
    if (voicing.runsFilterChain())
        voicing.runFilterChain (in, out, n);
    else if (in != out)
        std::memmove (out, in, n * sizeof (float));
    voicing.process (out, n);
    std::copy (out, out + n, finalStage.begin());
    convolver.process (out, out, int32_t (n));
}

void zuntCabAMCombine::responseChunk (const float* in, float* out, uint32_t n)
{
    convolver.process (in, wet.data(), int32_t (n));
    if (responseLowCutOn)
        responseLowCut.process (wet.data(), wet.data(), n);
    if (responseHighCutOn)
        responseHighCut.process (wet.data(), wet.data(), n);
    // in may be out itself: each sample is read before it is written.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = ((1.0f - responseMix) * in[i] + responseMix * wet[i]) * responseGain;
    std::copy (out, out + n, finalStage.begin());
}

void zuntCabAMCombine::finishChunk (float* out, uint32_t n)
{
    for (auto& band : bands)
        band.process (out, out, n);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = ((1.0f - finalMix) * finalStage[i] + finalMix * out[i]) * finalLevel;
}
} // namespace DSPLib
