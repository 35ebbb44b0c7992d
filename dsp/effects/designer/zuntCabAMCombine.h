#pragma once

#include "CabinetBlock.h"
#include "ResponseCuts.h"
#include "ThreeBandEq.h"

#include "framework/FirConvolver.h"
#include "framework/LoadedResponse.h"

#include <array>

namespace DSPLib
{
/** "zunt.CabAMCombine": a mono cabinet block that carries a loaded FIR, typically a response that
    already folds a cabinet with a tone-matching curve. Two paths, then a three-band EQ and a final
    mix of the EQ'd signal with the signal before it:
    - cabinet simulation (parameter 11 ≤ 0.5): the cabinet block's processing without its built-in
      convolution (a filter-chain cabinet or the plain input, then the shared cabinet voicing),
      followed by the loaded FIR;
    - response: the loaded FIR with low cut, high cut, dry/wet mix and gain.

    The FIR arrives through loadData (id 0, 32-bit floats, sizes in bytes) on a control thread and
    is handed to the audio thread by the convolver without a lock; the audio thread switches at its
    next block and never hears a half-built tap set. Parameter 18 (pre-delay) is only stored: the
    signal is never delayed.

    reset clears the voicing's, the convolver's and the filters' states; a block whose output ends
    non-finite is silenced and resets them itself. One instance per channel. The base's parameter names and texts. */
class zuntCabAMCombine : public CabinetBlock
{
public:
    /** The shared cabinet parameters (kCabinet … kBlend), then these. */
    enum Parameter : int32_t
    {
        kFinalMix = kNumCabinetParameters,
        kFinalLevel,
        kLowBand,
        kMidBand,
        kHighBand,
        kPath,
        kResponseMix,
        kResponseLowCut,
        kUnused14,
        kResponseHighCut,
        kUnused16,
        kResponseGain,
        kPreDelay,
        kNumParameters
    };

    /** One row per parameter, in index order; every text is the base's value × 10. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f), // kCabinet: code n × 0.001
        knob (0.0f), // kMicrophone: exactly 0 "SM57", else "C 414B"
        knob (0.4f), // kLevel: −15 … +15 dB
        knob (0.0f), // kPositionX
        knob (0.0f), // kPositionY
        knob (0.0f), // kBlend
        knob (1.0f), // kFinalMix: share of the EQ'd signal
        knob (0.0f), // kFinalLevel: −15 … +15 dB
        knob (0.0f), // kLowBand: −15 … +15 dB
        knob (0.0f), // kMidBand
        knob (0.0f), // kHighBand
        knob (0.0f), // kPath: ≤ 0.5 cabinet simulation, else the response path
        knob (0.0f), // kResponseMix: share of the convolved signal
        knob (0.0f), // kResponseLowCut: 0 is off
        storedOnly(), // kUnused14
        knob (1.0f), // kResponseHighCut: 1 is off
        storedOnly(), // kUnused16
        knob (0.0f), // kResponseGain: −24 … +6 dB
        knob (0.0f), // kPreDelay: stored only
    };

    static constexpr int32_t kResponseDataId = 0;
    static constexpr int32_t kInitialResponseLength = 512;

    zuntCabAMCombine();

    /** Control thread: a FIR of size / 4 floats (at least one, at most LoadedResponse::kMaxSamples,
        every sample finite); false for anything else, which keeps the previous one. */
    bool loadData (int32_t id, const void* source, int32_t size) override;
    int32_t loadedDataSize (int32_t id) override;
    /** Control thread: the whole FIR, when size bytes hold it. */
    bool readLoadedData (int32_t id, void* destination, int32_t size) override;
    /** Control thread, while neither processes: the parameters, tempo and the loaded FIR. */
    void copyStateFrom (IFxCommon& source) override;
    /** Audio thread (or while not processing): every filter and convolution state cleared. */
    void reset() override;

protected:
    /** Audio thread: kFinalMix … kPreDelay. */
    void applyOwnParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    static constexpr int32_t kChunkSize = CabinetVoicing::kChunkSize;
    /** Taps the convolver holds room for from the start: a tone-matching fold of 2048 taps is
        handed over without building a new engine. */
    static constexpr int32_t kReservedTaps = 2048;

    void processChannel (const float* in, float* out, int32_t numSamples);
    void cabinetChunk (const float* in, float* out, uint32_t n);
    void responseChunk (const float* in, float* out, uint32_t n);
    /** The three bands, then the final mix of their output with finalStage. */
    void finishChunk (float* out, uint32_t n);
    /** Control thread, under the response's lock: hands the whole response to the convolver. */
    void publishResponse (const float* samples, int32_t count);

    // Audio thread: derived from the parameters in applyParameter.
    bool cabinetPath = true;
    ResponseCuts responseCuts;
    float responseMix = 0.0f;
    float responseGain = 1.0f;
    ThreeBandEq bands;
    float finalMix = 1.0f;
    float finalLevel = 1.0f;
    /** What the final mix blends the EQ'd signal with: the signal before the FIR (cabinet path)
        or before the EQ (response path). */
    std::array<float, kChunkSize> finalStage {};
    std::array<float, kChunkSize> wet {};

    FirConvolver convolver;

    // Control threads: the loaded FIR, kept whole.
    LoadedResponse response;
};
} // namespace DSPLib
