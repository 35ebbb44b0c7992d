#pragma once

#include "framework/FirConvolver.h"
#include "framework/FxCommon.h"

#include <array>
#include <vector>

namespace DSPLib
{
/** "zunt.combineFIR": not an audio effect but a calculator behind the effect interface, which
    folds responses into one FIR for the hardware unit's presets. The caller loads one or two
    responses (counts are floats, not bytes), selects a cabinet code and a mode, calls process and
    reads the result back:
    - mode 0 (parameter 1 ≤ 0.5): the first response convolved with the selected cabinet's
      response, cut to the first response's length; without a cabinet (a filter-chain code, or
      none selected yet) the first response unchanged;
    - mode 1: the longer response convolved with the shorter one (the first when both are equally
      long), cut to the longer one's length.

    The cabinet records are CabSim's 44100 Hz responses (stored 944 samples long) of the entries
    that the cabinet block maps each code to; their first 471 samples, the default tap count at
    that rate, are the taps.

    Every process starts the convolution from silence, so a result depends only on the loaded
    responses and settings. Nothing here is for the audio thread: process allocates. One thread
    at a time. */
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

    CombineFIR();

    /** Takes effect at once: 0 the cabinet code, 1 the mode; other indexes are ignored. */
    void setParameter (int32_t index, float value) override;
    /** Values are not stored: always 0. */
    float getParameter (int32_t index) override { return 0.0f; }

    /** Ignores the block and computes the result. */
    void process (ProcessBlock& block) override;

    /** Stores count floats as the first (id 0) or second (id 1) response; other ids store nothing.
        False only for a negative count or missing data. */
    bool loadData (int32_t id, const void* source, int32_t count) override;
    /** The result length in floats, whatever the id. */
    int32_t loadedDataSize (int32_t id) override;
    /** The first count floats of the result; false, with nothing written, when the result holds
        fewer. */
    bool readLoadedData (int32_t id, void* destination, int32_t count) override;

    /** Cabinet code, first response, then mode 0's computation. */
    bool setCabinetAndConvolve (float code, const float* data, int32_t count);
    /** Both responses, then mode 1's computation. */
    bool setResponsesAndConvolve (const float* secondData, int32_t secondCount, const float* firstData, int32_t firstCount);

    void convolveWithCabinet();
    void convolveResponses();

    /** The cabinet response's taps, or null while no cabinet record is selected. */
    const float* getCabinetTaps() const { return hasCabinet ? cabinetTaps.data() : nullptr; }
    bool usesCabinet() const { return useCabinet; }
    int32_t getMode() const { return mode; }

private:
    void selectCabinet (float code);
    /** result = the first signal.size() samples of signal convolved with numTaps taps. */
    void convolve (const std::vector<float>& signal, const float* taps, int32_t numTaps);

    std::vector<float> first = std::vector<float> (2048, 0.0f);
    std::vector<float> second;
    std::vector<float> result = std::vector<float> (512, 0.0f);
    FirConvolver convolver;
    std::array<float, kCabinetTaps> cabinetTaps {};
    bool hasCabinet = false;
    bool useCabinet = true;
    int32_t mode = 0;
};
} // namespace DSPLib
