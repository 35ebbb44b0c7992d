#pragma once

#include "ThreeBandEq.h"

#include "framework/Convolution.h"
#include "framework/ToneMatchEngine.h"
#include "framework/TripleBuffer.h"
#include "framework/WholeBlockFx.h"

#include <array>
#include <cstdint>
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
    300, 400. Commands are parameter writes like any other: they run on the audio thread at the
    next block, in call order, and none of them allocates, locks or waits. The curve's design (300)
    is spread over that block and the three processed blocks after it; an apply (400) given while
    it runs takes effect when it is done. The block processes only what it is given: routing the
    target to its input during the captures is the engine's business.

    Threads: the state machine, the engine, the convolvers and the filters belong to the audio
    thread. A loaded curve reaches it through a triple buffer; the spectra and the curve come back
    to the control threads through another, which they read under a lock of their own that the
    audio thread never takes.

    A matched block whose output ends non-finite is silenced and resets the matched path itself. */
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

    /** Not while processing: the three bands follow the rate; the last command is not run again. */
    void onSampleRateChanged() override;

    /** Control thread: 2048 floats in dB of the source, target or ratio spectrum as of the last
        block that changed them, when the destination's size holds them. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;
    /** Control thread: a match curve of exactly 2048 finite floats; it sounds from the next 400
        on. False for anything else, which changes nothing. */
    bool loadData (int32_t id, const void* source, int32_t size) override;
    int32_t loadedDataSize (int32_t id) override;
    /** Control thread: the newest match curve, once one was computed or loaded. */
    bool readLoadedData (int32_t id, void* destination, int32_t size) override;
    /** Control thread, while neither processes: the curve, then the parameters and tempo (a stored
        400 applies the copied curve). */
    void copyStateFrom (IFxCommon& source) override;
    /** Audio thread (or while not processing): the convolvers' histories and the bands' states
        cleared; the captures, the curve and the state machine stay. */
    void reset() override;

protected:
    /** Audio thread. */
    void processWholeBlock (const ProcessBlock& block) override;
    /** Audio thread: index 0 runs the command (the state machine below). */
    void applyParameter (int32_t index, float value) override;

private:
    struct Channel
    {
        StreamingConvolver convolver;
        ThreeBandEq bands;
    };

    /** What the audio thread shows the control threads. */
    struct Published
    {
        std::vector<float> source, target, ratio; // divided by the window sum
        std::vector<float> curve;
        bool curveReady = false;
        uint32_t loadsTaken = 0; // loads of the control side that curve already reflects
    };

    /** A curve loadData hands to the audio thread; generation counts the loads. */
    struct LoadedCurve
    {
        std::vector<float> taps;
        uint32_t generation = 0;
    };

    /** Samples per pass through the stages, so the scratch is a fixed member. */
    static constexpr int32_t kChunkSize = 256;

    // Audio thread.
    void runCommand (int32_t code);
    void startDesign();
    void finishDesign();
    void takeLoadedCurve();
    void applyCurveToConvolvers();
    void publish();
    void processCapture (State current, const ProcessBlock& block);
    void processMatched (Channel& channel, const float* in, float* out, int32_t numSamples);

    std::unique_ptr<ToneMatchEngine> engine;
    std::array<Channel, 2> channels;

    // Audio thread: the state machine and what the parameters derive.
    State state = kSourceCapture;
    bool sourceTaken = false;
    bool targetTaken = false;
    bool curveReady = false; // matchCurve holds a computed or loaded curve
    bool curveApplied = false; // the convolvers hold it
    bool applyWhenDesigned = false;
    std::vector<float> matchCurve;
    uint32_t loadsTaken = 0;
    float captureLevel = 1.0f;
    float mix = 1.0f;
    float outputLevel = 1.0f;
    std::array<float, kChunkSize> scratch {};

    // Between the threads.
    TripleBuffer<Published> published; // the audio thread writes, control threads read
    TripleBuffer<LoadedCurve> loadedCurves; // control threads write, the audio thread reads

    // Control threads, under controlLock (never taken by the audio thread).
    std::mutex controlLock;
    std::vector<float> lastLoaded;
    uint32_t loadsIssued = 0;
};
} // namespace DSPLib
