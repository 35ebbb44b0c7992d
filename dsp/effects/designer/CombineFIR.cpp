#include "CombineFIR.h"

#include "CabinetCode.h"

#include "framework/tables/CabSimTables.h"

#include <algorithm>

namespace DSPLib
{
CombineFIR::CombineFIR() = default;

void CombineFIR::setParameter (int32_t index, float value)
{
    if (index == kCabinetCode)
        selectCabinet (value);
    else if (index == kMode)
        mode = value > 0.5f ? 1 : 0;
}

void CombineFIR::selectCabinet (float code)
{
    const CabinetChoice choice = CabinetChoice::forCode (code);
    switch (choice.kind)
    {
        case CabinetChoice::Kind::none: useCabinet = true; break; // the selected record stays
        case CabinetChoice::Kind::response:
        {
            // 44100 Hz holds every entry, at most 942 samples long; shorter ones end in zeros.
            const CabSimTables::Entry& entry = CabSimTables::kEntries44100[choice.index];
            const int32_t copied = std::min (entry.length, kCabinetTaps);
            std::copy (entry.samples, entry.samples + copied, cabinetTaps.begin());
            std::fill (cabinetTaps.begin() + copied, cabinetTaps.end(), 0.0f);
            hasCabinet = true;
            useCabinet = true;
            break;
        }
        case CabinetChoice::Kind::filterChain: useCabinet = false; break;
        case CabinetChoice::Kind::unknown: break;
    }
}

void CombineFIR::process (ProcessBlock&)
{
    if (mode == 1)
        convolveResponses();
    else
        convolveWithCabinet();
}

bool CombineFIR::loadData (int32_t id, const void* source, int32_t count)
{
    if (count < 0 || (source == nullptr && count > 0))
        return false;
    if (id != kFirstResponse && id != kSecondResponse)
        return true;
    const auto* samples = static_cast<const float*> (source);
    (id == kFirstResponse ? first : second).assign (samples, samples + count);
    return true;
}

int32_t CombineFIR::loadedDataSize (int32_t)
{
    return int32_t (result.size());
}

bool CombineFIR::readLoadedData (int32_t, void* destination, int32_t count)
{
    if (count < 0 || size_t (count) > result.size() || (destination == nullptr && count > 0))
        return false;
    std::copy (result.begin(), result.begin() + count, static_cast<float*> (destination));
    return true;
}

bool CombineFIR::setCabinetAndConvolve (float code, const float* data, int32_t count)
{
    setParameter (kCabinetCode, code);
    if (! loadData (kFirstResponse, data, count))
        return false;
    convolveWithCabinet();
    return true;
}

bool CombineFIR::setResponsesAndConvolve (const float* secondData, int32_t secondCount, const float* firstData,
                                          int32_t firstCount)
{
    if (! loadData (kSecondResponse, secondData, secondCount) || ! loadData (kFirstResponse, firstData, firstCount))
        return false;
    convolveResponses();
    return true;
}

void CombineFIR::convolveWithCabinet()
{
    if (useCabinet && hasCabinet)
        convolve (first, cabinetTaps.data(), kCabinetTaps);
    else
        result = first;
}

void CombineFIR::convolveResponses()
{
    // The longer response is the signal; with equal lengths the first one.
    const bool secondIsSignal = first.size() < second.size();
    const std::vector<float>& signal = secondIsSignal ? second : first;
    const std::vector<float>& taps = secondIsSignal ? first : second;
    convolve (signal, taps.data(), int32_t (taps.size()));
}

void CombineFIR::convolve (const std::vector<float>& signal, const float* taps, int32_t numTaps)
{
    result.assign (signal.size(), 0.0f);
    if (numTaps == 0 || signal.empty())
        return; // convolving with nothing gives silence
    convolver.setLength (numTaps);
    convolver.setTaps (taps);
    convolver.reset();
    convolver.process (signal.data(), result.data(), int32_t (signal.size()));
}
} // namespace DSPLib
