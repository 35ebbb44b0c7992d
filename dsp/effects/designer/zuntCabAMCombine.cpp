/*
 * Combines a cabinet with a loaded impulse response, then applies a three-band EQ and a final mix.
 * On the cabinet path the voiced cabinet feeds the convolver; on the other, the input goes
 * straight to the convolver and is blended with its filtered result. Either path leaves a
 * reference signal in finalStage, which finishChunk needs for its mix, so it must run after one of
 * them in each chunk.
 */
#include "zuntCabAMCombine.h"

#include "DesignerTaper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
zuntCabAMCombine::zuntCabAMCombine() : CabinetBlock (kParameters), response (kInitialResponseLength)
{
    // The reservation comes before the initial response is published into the convolver.
    convolver.reserve (kReservedTaps);
    response.withSamples ([this] (const float* samples, int32_t count) { publishResponse (samples, count); });

    voicing.prepare (getSampleRate());
    applyDefaults();
}

void zuntCabAMCombine::applyOwnParameter (int32_t index, float value)
{
    switch (index)
    {
        case kFinalMix: finalMix = value; break;
        case kFinalLevel: finalLevel = ThreeBandEq::level (value); break;
        case kLowBand: bands.setLow (value, getSampleRate()); break;
        case kMidBand: bands.setMid (value, getSampleRate()); break;
        case kHighBand: bands.setHigh (value, getSampleRate()); break;
        // Exactly 0.5 still selects the cabinet path.
        case kPath: cabinetPath = value <= 0.5f; break;
        case kResponseMix: responseMix = value; break;
        case kResponseLowCut: responseCuts.setLowCut (value, getSampleRate()); break;
        case kResponseHighCut: responseCuts.setHighCut (value, getSampleRate()); break;
        case kResponseGain: responseGain = ResponseCuts::responseGain (value); break;
        default: break; // kUnused14, kUnused16 and kPreDelay are only stored
    }
}

void zuntCabAMCombine::publishResponse (const float* samples, int32_t count)
{
    // setTaps receives only a pointer, so the length has to be set first to match the samples
    // behind it.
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

void zuntCabAMCombine::copyStateFrom (IFxCommon& source)
{
    CabinetBlock::copyStateFrom (source);
    copyLoadedData (source, *this, kResponseDataId);
}

void zuntCabAMCombine::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) { processChannel (in[0], out[0], numSamples); });
}

void zuntCabAMCombine::processChannel (const float* in, float* out, int32_t numSamples)
{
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

void zuntCabAMCombine::reset()
{
    CabinetBlock::reset();
    convolver.reset();
    responseCuts.reset();
    bands.reset();
}

void zuntCabAMCombine::cabinetChunk (const float* in, float* out, uint32_t n)
{
    if (voicing.runsFilterChain())
        voicing.runFilterChain (in, out, n);
    else if (in != out)
        std::memmove (out, in, n * sizeof (float));
    voiceChunk (out, int32_t (n));
    // Taken before the convolver, so the final mix here fades between the voiced cabinet alone and
    // the cabinet with response and EQ.
    std::copy (out, out + n, finalStage.begin());
    convolver.process (out, out, int32_t (n));
}

void zuntCabAMCombine::responseChunk (const float* in, float* out, uint32_t n)
{
    skipChunk (int32_t (n)); // the voicing's glides rest, the grid counts on
    convolver.process (in, wet.data(), int32_t (n));
    responseCuts.process (wet.data(), n);
    // in may be out itself: each sample is read before it is written.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = ((1.0f - responseMix) * in[i] + responseMix * wet[i]) * responseGain;
    // Taken after the response mix and gain, so on this path the final mix fades only the EQ in
    // and out.
    std::copy (out, out + n, finalStage.begin());
}

void zuntCabAMCombine::finishChunk (float* out, uint32_t n)
{
    bands.process (out, n);
    // With finalMix at 0.25, three quarters come from finalStage and one quarter from the
    // equalised signal; the level scales both.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = ((1.0f - finalMix) * finalStage[i] + finalMix * out[i]) * finalLevel;
}
} // namespace DSPLib
