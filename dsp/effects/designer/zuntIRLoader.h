#pragma once

#include "ResponseCuts.h"

#include "framework/FirConvolver.h"
#include "framework/LoadedResponse.h"
#include "framework/WholeBlockFx.h"

#include <array>
#include <string>
#include <vector>

namespace DSPLib
{
/** "zunt.IRLoader": the designer amp's impulse-response loader. Each of two channels is convolved
    with the loaded response (up to 2048 taps), delayed by a smoothed pre-delay of 0 to 20 ms,
    low- and high-cut, mixed with the dry input and scaled by the output gain. One instance takes
    the stereo block.

    The response arrives through loadData (id 0, 32-bit floats, sizes in bytes) and is used as it
    is: neither resampled nor normalised. loadData, on its control thread, hands the response's
    first 2048 samples to both convolvers, which the audio thread picks up at its next block; the
    response length (parameter 7) only tells the convolvers, on the audio thread, how many of those
    taps to use. So no parameter ever locks, waits or allocates, and the audio thread never hears
    a half-built convolver.

    The pre-delay is at most kMaxDelaySamples (20 ms at 192 kHz; at higher rates less than 20 ms),
    so every read of the delay line stays within its last kMaxDelaySamples + 2 samples. reset
    clears the convolvers' histories, the cuts and that part of both delay lines and puts the
    delay glide at its target. A NaN or infinite input sample is taken as 0, and a block whose
    output still ends non-finite is silenced and resets the states itself. */
class zuntIRLoader : public WholeBlockFx
{
public:
    enum Parameter : int32_t
    {
        kMix,
        kLowCut,
        kUnused2,
        kHighCut,
        kUnused4,
        kOutputGain,
        kPreDelay,
        kResponseLength,
        kNumParameters
    };

    /** The laws and texts of the table. */
    static float percent (float x) { return x * 100.0f; }
    /** "off" at 0, "700Hz" at 1, else the low-cut frequency. */
    static std::wstring lowCutText (float x);
    /** "off" at 1, else the high-cut frequency in kHz. */
    static std::wstring highCutText (float x);
    static float outputGainDb (float x) { return 30.0f * x - 24.0f; }
    static float preDelayMs (float x) { return 20.0f * x; }

    /** One row per parameter, in index order. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (1.0f, numberText (L"%1.0f", percent, L"%")), // kMix: share of the convolved signal
        knob (0.0f, wordsText (lowCutText)), // kLowCut
        storedOnly(), // kUnused2
        knob (1.0f, wordsText (highCutText)), // kHighCut
        storedOnly(), // kUnused4
        knob (0.4f, numberText (L"%1.1f", outputGainDb, L"dB")), // kOutputGain
        knob (0.0f, numberText (L"%1.1f", preDelayMs, L"ms")), // kPreDelay: 0 … 20 ms
        knob (1.0f, numberText (L"%1.0f", percent, L"%")), // kResponseLength: 64 … 2048 taps
    };

    static constexpr int32_t kResponseDataId = 0;
    static constexpr int32_t kMinFirLength = 64;
    static constexpr int32_t kMaxFirLength = 2048;
    static constexpr int32_t kDelayLineLength = 265041;
    static constexpr int32_t kMaxDelaySamples = 3840;

    zuntIRLoader();

    /** Not while processing: the cut filters and the delay in samples follow the rate. */
    void onSampleRateChanged() override;

    /** Control thread: a response of size / 4 floats (at least one, at most
        LoadedResponse::kMaxSamples, every sample finite); hands its head to the convolvers. False
        for anything else, which keeps the previous response. */
    bool loadData (int32_t id, const void* source, int32_t size) override;
    int32_t loadedDataSize (int32_t id) override;
    /** Control thread: the whole response, when the destination's size holds it. */
    bool readLoadedData (int32_t id, void* destination, int32_t size) override;
    /** Control thread, while neither processes: the parameters, tempo and the loaded response. */
    void copyStateFrom (IFxCommon& source) override;
    /** Audio thread (or while not processing): every state cleared, the delay at its target. */
    void reset() override;

protected:
    /** Audio thread. */
    void processWholeBlock (const ProcessBlock& block) override;
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    struct Channel
    {
        FirConvolver convolver;
        ResponseCuts cuts;
        std::vector<float> delayLine = std::vector<float> (size_t (kDelayLineLength), 0.0f);
        int32_t writeIndex = 0;
        float smoothedDelay = 0.0f;
    };

    /** Samples per pass through the stages, so the scratch is a fixed member; whole convolver
        blocks, which it computes most cheaply. */
    static constexpr int32_t kChunkSize = FirConvolver::kEngineBlockSize;

    void processChannel (Channel& channel, const float* in, float* out, int32_t numSamples);
    void delayChunk (Channel& channel, float* samples, int32_t numSamples);
    /** Control thread, under the response's lock: the response's first kMaxFirLength samples to
        both convolvers. */
    void handToConvolvers (const float* samples, int32_t count);

    std::array<Channel, 2> channels;

    // Audio thread: derived from the parameters in applyParameter.
    float mix = 1.0f;
    float gain = 1.0f;
    float targetDelay = 0.0f;
    std::array<float, kChunkSize> dry {};
    std::array<float, kChunkSize> wet {};

    // Control threads: the loaded response, kept whole.
    LoadedResponse response;
};
} // namespace DSPLib
