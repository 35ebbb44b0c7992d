#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FirConvolver.h"
#include "framework/WholeBlockFx.h"
#include "framework/ToneMatchEngine.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace DSPLib
{
/** "zunt.toneMatching": makes the amp sound like a target. It captures the spectrum of the amp's
    own sound (the source) and of the sound to match (the target), has ToneMatchEngine design a
    2048-tap correction FIR (the match curve, target / source), and then convolves both channels
    with it, followed by a three-band EQ, a dry/wet mix and an output level. One instance takes
    the stereo block.

    The whole procedure is driven by parameter 0, whose value × 1000 is a command code; a full run
    is 0, 100, 101 (after the amp's own sound has played), 200, 201 (after the target has played),
    300, 400. Commands run on the thread that sets the parameter, the computation included; the
    audio thread reads only the state, and the curve reaches it through the convolvers' lock-free
    hand-over. The block processes only what it is given: routing the target to its input during
    the captures is the engine's business. */
class ToneMatching : public WholeBlockFx
{
public:
    enum Parameter : int32_t
    {
        kCommand,
        kSourceStored,
        kTargetStored,
        kCaptureLevel,
        kMatchMix,
        kOutputLevel,
        kLowBand,
        kMidBand,
        kHighBand,
        kNumParameters
    };

    /** One row per parameter, in index order; every text is the base's value × 10. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f), // kCommand: code × 0.001
        knob (0.0f), // kSourceStored: a flag for the model layer
        knob (0.0f), // kTargetStored
        knob (0.5f), // kCaptureLevel: −15 … +15 dB
        knob (1.0f), // kMatchMix: share of the matched signal
        knob (0.5f), // kOutputLevel: −15 … +15 dB
        knob (0.5f), // kLowBand: −15 … +15 dB
        knob (0.5f), // kMidBand
        knob (0.5f), // kHighBand
    };

    enum State : int32_t
    {
        kSourceCapture,
        kTargetCapture,
        kTargetHold,
        kComputed,
        kMatched,
        kIdle
    };

    enum Command : int32_t
    {
        kCommandIdle = 0,
        kCommandStartSource = 100,
        kCommandTakeSource = 101,
        kCommandStartTarget = 200,
        kCommandTakeTarget = 201,
        kCommandHoldTarget = 202,
        kCommandCompute = 300,
        kCommandApply = 400
    };

    /** readData ids. */
    enum SpectrumId : int32_t
    {
        kSourceSpectrum,
        kTargetSpectrum,
        kRatioSpectrum
    };

    static constexpr int32_t kCurveDataId = 0;
    static constexpr int32_t kCurveLength = ToneMatchEngine::kCurveLength;
    static constexpr int32_t kCurveBytes = kCurveLength * int32_t (sizeof (float));
    static constexpr int32_t kSpectrumBytes = ToneMatchEngine::kNumBins * int32_t (sizeof (float));

    ToneMatching();
    ~ToneMatching() override;

    /** Any thread but audio. Index 0 runs a command to its end before returning (300 computes
        the curve). */
    void setParameter (int32_t index, float value) override;
    void onSampleRateChanged() override;

    /** Control thread: 2048 floats in dB of the source, target or ratio spectrum, when the
        destination's size holds them. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;
    /** Control thread: a match curve of exactly 2048 floats; it sounds from the next 400 on. */
    bool loadData (int32_t id, const void* source, int32_t size) override;
    int32_t loadedDataSize (int32_t id) override;
    /** Control thread: the match curve, once one was computed or loaded. */
    bool readLoadedData (int32_t id, void* destination, int32_t size) override;

protected:
    void processWholeBlock (const ProcessBlock& block) override;
    void applyParameter (int32_t index, float value) override;

private:
    struct Channel
    {
        FirConvolver convolver;
        FiltBiQuad lowShelf;
        FiltBiQuad peak;
        FiltBiQuad highShelf;
    };

    /** Samples per pass through the stages, so the scratch is a fixed member; whole convolver
        blocks, which it computes most cheaply. */
    static constexpr int32_t kChunkSize = FirConvolver::kEngineBlockSize;

    /** Control thread, under commandLock. */
    void runCommand (int32_t code);
    void applyCurveToConvolvers();

    void processCapture (State current, const ProcessBlock& block);
    void processMatched (Channel& channel, const float* in, float* out, int32_t numSamples);

    std::unique_ptr<ToneMatchEngine> engine;
    std::array<Channel, 2> channels;

    // Written by commands, read by the audio thread once per block.
    std::atomic<int32_t> state { kSourceCapture };
    std::atomic<bool> curveApplied { false }; // the convolvers hold a computed or loaded curve

    // Control threads, under commandLock.
    std::mutex commandLock;
    bool sourceTaken = false;
    bool targetTaken = false;
    bool curveReady = false;
    std::vector<float> matchCurve;

    // Audio thread: derived from the parameters in applyParameter.
    float captureLevel = 1.0f;
    float mix = 1.0f;
    float outputLevel = 1.0f;
    std::array<float, kChunkSize> scratch {};
};
} // namespace DSPLib
