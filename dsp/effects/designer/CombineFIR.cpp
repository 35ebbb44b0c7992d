/*
 * Convolves loaded responses with a cabinet record or with each other and keeps the result for
 * reading back. Setters and loads mark the result stale, and process recomputes it only then, so a
 * result read before process is still the previous one. The two combined calls load and compute in
 * one go and need no process. Memory is sized when responses are loaded, which lets the
 * computation run without allocating.
 */
#include "CombineFIR.h"

#include "CabinetCode.h"

#include "framework/LoadedResponse.h"

#include <algorithm>
#include <cstring>

namespace DSPLib
{
namespace
{
    /** The convolver's block: the calculator runs whole responses through it. */
    constexpr int32_t kConvolutionBlock = 256;
} // namespace

CombineFIR::CombineFIR()
{
    // Sizes the convolver for the cabinet's taps, so process can compute before anything has been
    // loaded.
    prepareComputation();
}

void CombineFIR::setParameter (int32_t index, float value)
{
    if (index == kCabinetCode)
        selectCabinet (value);
    else if (index == kMode)
        mode = value > 0.5f ? 1 : 0;
    // Set for every index, so an ignored one also costs a recomputation.
    resultStale = true;
}

void CombineFIR::selectCabinet (float code)
{
    const CabinetChoice choice = CabinetChoice::forCode (code);
    switch (choice.kind)
    {
        // After code 0.005 (entry 30), code 0 still convolves with entry 30. Code 0 also brings
        // that record back after a filter-chain code.
        case CabinetChoice::Kind::none: useCabinet = true; break; // the selected record stays
        case CabinetChoice::Kind::response:
            // 44100 Hz holds every entry, at least 471 samples long.
            cabinet = &CabSimTables::kEntries44100[choice.index];
            useCabinet = true;
            break;
        case CabinetChoice::Kind::filterChain: useCabinet = false; break;
        case CabinetChoice::Kind::unknown: break;
    }
}

void CombineFIR::process (ProcessBlock& block)
{
    for (int32_t c = 0; c < block.numChannels && block.numSamples > 0; ++c)
        if (block.in[c] != block.out[c])
            std::memmove (block.out[c], block.in[c], sizeof (float) * size_t (block.numSamples));
    // Reached with an empty block too, so a call with zero samples is enough to update the result.
    if (! resultStale)
        return;
    if (mode == 1)
        convolveResponses();
    else
        convolveWithCabinet();
}

bool CombineFIR::loadData (int32_t id, const void* source, int32_t size)
{
    // The data is checked before the id, so bad bytes answer false even for an id that stores
    // nothing.
    if (! isFloatBlock (source, size, kMaxResponseLength))
        return false;
    if (id != kFirstResponse && id != kSecondResponse)
        return true;
    auto& response = id == kFirstResponse ? first : second;
    response.resize (size_t (size) / sizeof (float));
    if (size > 0)
        std::memcpy (response.data(), source, size_t (size));
    // Has to follow the resize, since the room needed depends on both stored lengths.
    prepareComputation();
    resultStale = true;
    return true;
}

int32_t CombineFIR::loadedDataSize (int32_t)
{
    return int32_t (result.size() * sizeof (float));
}

bool CombineFIR::readLoadedData (int32_t, void* destination, int32_t size)
{
    // The negative test comes first because the cast to size_t would turn a negative size into a
    // huge one.
    if (size < 0 || size_t (size) > result.size() * sizeof (float) || (destination == nullptr && size > 0))
        return false;
    if (size > 0)
        std::memcpy (destination, result.data(), size_t (size));
    return true;
}

// Computes as mode 0 whatever mode is set, and leaves that setting alone: with mode 1 stored, the
// next stale process convolves the two responses again. The count is limited before it is
// multiplied, so the byte size stays within int32_t.
bool CombineFIR::setCabinetAndConvolve (float code, const float* data, int32_t count)
{
    setParameter (kCabinetCode, code);
    if (count < 0 || count > kMaxResponseLength || ! loadData (kFirstResponse, data, count * int32_t (sizeof (float))))
        return false;
    convolveWithCabinet();
    return true;
}

bool CombineFIR::setResponsesAndConvolve (const float* secondData, int32_t secondCount, const float* firstData,
                                          int32_t firstCount)
{
    const auto bytes = [] (int32_t count) { return count * int32_t (sizeof (float)); };
    if (secondCount < 0 || secondCount > kMaxResponseLength || firstCount < 0 || firstCount > kMaxResponseLength
        || ! loadData (kSecondResponse, secondData, bytes (secondCount))
        || ! loadData (kFirstResponse, firstData, bytes (firstCount)))
        return false;
    convolveResponses();
    return true;
}

void CombineFIR::prepareComputation()
{
    // Mode 0 convolves with the cabinet's taps, mode 1 with the shorter response.
    const auto taps = int32_t (std::max (size_t (kCabinetTaps), std::min (first.size(), second.size())));
    // Only ever grows. Responses of 2048 and 1000 floats need 1000 taps; with an empty second
    // response the cabinet's 471 decide.
    if (taps > preparedTaps)
    {
        convolver.prepare (taps, kConvolutionBlock);
        preparedTaps = taps;
    }
    result.reserve (std::max (first.size(), second.size()));
}

void CombineFIR::convolveWithCabinet()
{
    if (useCabinet && cabinet != nullptr)
        convolve (first, cabinet->samples, kCabinetTaps);
    else
        result.assign (first.begin(), first.end());
    resultStale = false;
}

void CombineFIR::convolveResponses()
{
    // The longer response is the signal; with equal lengths the first one.
    const bool secondIsSignal = first.size() < second.size();
    // The result takes the signal's length, and the shorter response as taps keeps the tap count
    // within what prepareComputation allowed for.
    const std::vector<float>& signal = secondIsSignal ? second : first;
    const std::vector<float>& taps = secondIsSignal ? first : second;
    convolve (signal, taps.data(), int32_t (taps.size()));
    resultStale = false;
}

void CombineFIR::convolve (const std::vector<float>& signal, const float* taps, int32_t numTaps)
{
    // Stays within the capacity reserved at loading, so it does not allocate. In mode 1 an empty
    // second response leaves first.size() zeros here.
    result.assign (signal.size(), 0.0f);
    if (numTaps == 0 || signal.empty())
        return; // convolving with nothing gives silence
    convolver.setTaps (taps, numTaps);
    // Clears the history of the previous computation, which would otherwise leak into the first
    // samples of this one.
    convolver.reset();
    convolver.process (signal.data(), result.data(), int32_t (signal.size()));
}
} // namespace DSPLib
