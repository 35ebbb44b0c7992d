#pragma once

#include "framework/Convolution.h"
#include "framework/FxCommon.h"
#include "framework/tables/CabSimTables.h"

#include <vector>

namespace DSPLib
{
/** "zunt.combineFIR": not an audio effect but a calculator behind the effect interface, which
    folds responses into one FIR for the hardware unit's presets. The caller loads one or two
    responses (32-bit floats; every size is in bytes, as at every data call), selects a cabinet
    code and a mode, calls process and reads the result back:
    - mode 0 (parameter 1 > 0.5 selects mode 1): the first response convolved with the selected
      cabinet's response, cut to the first response's length; without a cabinet (a filter-chain
      code, or none selected yet) the first response unchanged;
    - mode 1: the longer response convolved with the shorter one (the first when both are equally
      long), cut to the longer one's length.

    The cabinet records are CabSim's 44100 Hz responses (stored 944 samples long) of the entries
    that the cabinet block maps each code to; their first 471 samples, the default tap count at
    that rate, are the taps.

    Every computation starts the convolution from silence, so a result depends only on the loaded
    responses and settings. loadData sizes everything a computation needs, so process passes its
    block through, computes when something changed since the last result, and allocates nothing;
    setParameter only records a choice. One thread at a time. */
class CombineFIR : public FxCommon
{
public:
    /** The two controls are commands to the calculator, taking effect at once; they are not
        stored parameters, so the class shows none. */
    enum Parameter : int32_t
    {
        kCabinetCode,
        kMode
    };
    static constexpr int32_t kNumParameters = 0;

    enum DataId : int32_t
    {
        kFirstResponse,
        kSecondResponse
    };

    static constexpr int32_t kCabinetTaps = 471;
    /** Longest response loaded: about 22 s at 48 kHz. */
    static constexpr int32_t kMaxResponseLength = 1 << 20;

    CombineFIR();

    /** Takes effect at once: 0 the cabinet code, 1 the mode; other indexes are ignored. Never
        allocates. */
    void setParameter (int32_t index, float value) override;
    /** Values are not stored: always 0. */
    float getParameter (int32_t index) override { return 0.0f; }

    /** Passes the block through and brings the result up to date. */
    void process (ProcessBlock& block) override;

    /** Stores size / 4 floats as the first (id 0) or second (id 1) response; other ids store
        nothing and answer true. False, storing nothing, unless the bytes are a whole number of
        finite floats (at most kMaxResponseLength; none is an empty response). */
    bool loadData (int32_t id, const void* source, int32_t size) override;
    /** The result's size in bytes, whatever the id. */
    int32_t loadedDataSize (int32_t id) override;
    /** The first size bytes of the result; false, with nothing written, when the result holds
        fewer. */
    bool readLoadedData (int32_t id, void* destination, int32_t size) override;

    /** Cabinet code, first response (count floats), then mode 0's computation. */
    bool setCabinetAndConvolve (float code, const float* data, int32_t count);
    /** Both responses (counts in floats), then mode 1's computation. */
    bool setResponsesAndConvolve (const float* secondData, int32_t secondCount, const float* firstData, int32_t firstCount);

    void convolveWithCabinet();
    void convolveResponses();

    /** The cabinet response's taps, or null while no cabinet record is selected. */
    const float* getCabinetTaps() const { return cabinet != nullptr ? cabinet->samples : nullptr; }
    bool usesCabinet() const { return useCabinet; }
    int32_t getMode() const { return mode; }

private:
    void selectCabinet (float code);
    /** Room for any computation of the responses now loaded. */
    void prepareComputation();
    /** result = the first signal.size() samples of signal convolved with numTaps taps. */
    void convolve (const std::vector<float>& signal, const float* taps, int32_t numTaps);

    std::vector<float> first = std::vector<float> (2048, 0.0f);
    std::vector<float> second;
    std::vector<float> result = std::vector<float> (512, 0.0f);
    StreamingConvolver convolver;
    int32_t preparedTaps = 0;
    const CabSimTables::Entry* cabinet = nullptr;
    bool useCabinet = true;
    int32_t mode = 0;
    bool resultStale = true;
};
} // namespace DSPLib
