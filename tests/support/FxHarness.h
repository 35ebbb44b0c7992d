#pragma once

// Drives effects through IFxCommon the way the engine does: block by block, in place or not.

#include "framework/IFxCommon.h"

#include <algorithm>
#include <vector>

namespace testsupport
{
/** Processes a mono signal through fx in blocks of blockSize samples, out of place. */
inline std::vector<float> processMono (DSPLib::IFxCommon& fx, const std::vector<float>& input, int blockSize)
{
    std::vector<float> in (input), out (input.size(), 0.0f);
    for (size_t start = 0; start < input.size(); start += size_t (blockSize))
    {
        const int n = int (std::min (size_t (blockSize), input.size() - start));
        float* inPtr = in.data() + start;
        float* outPtr = out.data() + start;
        float* auxPtr = inPtr;
        DSPLib::ProcessBlock block { 1, n, &inPtr, &outPtr, &auxPtr };
        fx.process (block);
    }
    return out;
}

/** Processes a stereo signal (two channels) through fx in blocks, out of place. */
inline std::vector<std::vector<float>> processStereo (DSPLib::IFxCommon& fx, const std::vector<float>& left,
                                                      const std::vector<float>& right, int blockSize)
{
    std::vector<std::vector<float>> in { left, right };
    std::vector<std::vector<float>> out { std::vector<float> (left.size()), std::vector<float> (right.size()) };
    for (size_t start = 0; start < left.size(); start += size_t (blockSize))
    {
        const int n = int (std::min (size_t (blockSize), left.size() - start));
        float* inPtr[2] = { in[0].data() + start, in[1].data() + start };
        float* outPtr[2] = { out[0].data() + start, out[1].data() + start };
        float* auxPtr[2] = { inPtr[0], inPtr[1] };
        DSPLib::ProcessBlock block { 2, n, inPtr, outPtr, auxPtr };
        fx.process (block);
    }
    return out;
}

/** Processes any number of channels through fx in blocks, out of place or in place. The pointer
    arrays hold exactly as many entries as there are channels (on the heap, so that the address
    sanitizer reports an effect that reaches past them). */
inline std::vector<std::vector<float>> processChannels (DSPLib::IFxCommon& fx, std::vector<std::vector<float>> in,
                                                        int blockSize, bool inPlace = false)
{
    const size_t channels = in.size();
    const size_t length = channels > 0 ? in[0].size() : 0;
    std::vector<std::vector<float>> out (channels, std::vector<float> (length));
    for (size_t start = 0; start < length; start += size_t (blockSize))
    {
        const int n = int (std::min (size_t (blockSize), length - start));
        std::vector<float*> inPtr (channels), outPtr (channels);
        for (size_t c = 0; c < channels; ++c)
        {
            inPtr[c] = in[c].data() + start;
            outPtr[c] = inPlace ? inPtr[c] : out[c].data() + start;
        }
        std::vector<float*> auxPtr (inPtr);
        DSPLib::ProcessBlock block { int32_t (channels), n, inPtr.data(), outPtr.data(), auxPtr.data() };
        fx.process (block);
    }
    return inPlace ? in : out;
}

/** Switches fx on and runs silence until the switch and its fade-in are over (2 x 1024 samples
    covers the 3 ms fades at every rate up to 96 kHz), so the next sample is processed at full level. */
inline void powerOnAndSettle (DSPLib::IFxCommon& fx, int channels)
{
    fx.powerOn (true);
    processChannels (fx, std::vector<std::vector<float>> (size_t (channels), std::vector<float> (2048)), 1024);
}

/** Processes channels through fx in blocks, out of place, with a separate auxiliary (dry) input
    per channel as the engine's serial groups hand it. An empty aux passes no auxiliary pointers at
    all (block.aux is null). */
inline std::vector<std::vector<float>> processWithAux (DSPLib::IFxCommon& fx, std::vector<std::vector<float>> in,
                                                       std::vector<std::vector<float>> aux, int blockSize)
{
    const size_t channels = in.size();
    const size_t length = channels > 0 ? in[0].size() : 0;
    std::vector<std::vector<float>> out (channels, std::vector<float> (length));
    for (size_t start = 0; start < length; start += size_t (blockSize))
    {
        const int n = int (std::min (size_t (blockSize), length - start));
        std::vector<float*> inPtr (channels), outPtr (channels), auxPtr (aux.size());
        for (size_t c = 0; c < channels; ++c)
        {
            inPtr[c] = in[c].data() + start;
            outPtr[c] = out[c].data() + start;
        }
        for (size_t c = 0; c < aux.size(); ++c)
            auxPtr[c] = aux[c].data() + start;
        DSPLib::ProcessBlock block { int32_t (channels), n, inPtr.data(), outPtr.data(),
                                     aux.empty() ? nullptr : auxPtr.data() };
        fx.process (block);
    }
    return out;
}
} // namespace testsupport
