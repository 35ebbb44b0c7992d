#pragma once

#include "ControlQueue.h"
#include "FloatBuffer.h"
#include "FormatText.h"
#include "IFxCommon.h"
#include "LibCommon.h"
#include "ParameterTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

namespace DSPLib
{
/** Base class of every effect.

    Who owns what:
    - The registry creates effects (constructor without arguments); whoever created one owns it.
    - The engine decides the sample rate, the channel count and the power state, and calls process.
    - The effect owns its DSP state, its parameter values, its own sample rate and its click-free
      power switch. It designs everything with its own rate (getSampleRate); the process-wide rate
      is only the rate it starts with.

    Parameters: each class declares one ParameterTable next to its parameter enum and hands it to
    this constructor. The table gives the count, the defaults, the names, the texts and the range:
    setParameter refuses NaN and holds every other value to the row's range, so no class ever sees
    a value its table does not allow.

    Threads: a control thread only ever writes atomics and the lock-free control queue here
    (parameter writes in call order, a power request, the tempo). The audio thread takes them at the
    start of its next block, before anything else, and from then on all DSP state belongs to it. So
    a class recomputes its coefficients in applyParameter, which runs on the audio thread, and builds
    its texts from the stored values. The constructor and onSampleRateChanged run while no block is
    processed and may apply parameters directly.

    The power switch: an effect starts bypassed. powerOn starts a fade-out of what is heard (3 ms);
    at its end the rest of that block is silent, reset runs once, and the new state fades in over the
    next 3 ms (the input too, when switching on). The input ramp is applied to a copy: inputs are
    read-only to every effect. */
class FxCommon : public LibCommon, public IFxCommon
{
public:
    /** Most parameters any class has; the stored values live in the base so that every class gets
        lock-free parameter writes. */
    static constexpr int32_t kMaxParameters = 64;
    /** Channels the input ramp copies; no effect takes more. */
    static constexpr int32_t kMaxRampChannels = 8;

    /** When a setParameter call writes its trace line: on every call, or only when the value differs
        from what getParameter reports for that index. */
    enum class TraceWhen
    {
        everyCall,
        valueChanged
    };

    /** Constructor: the class's table, which must outlive the object (a static array). */
    explicit FxCommon (ParameterTable table = {});
    ~FxCommon() override;

    FxCommon (const FxCommon&) = delete;
    FxCommon& operator= (const FxCommon&) = delete;

    /** Any thread, lock-free: refuses NaN and indexes the table does not have, holds the value to
        its row's range, stores it and queues it; applyParameter follows at the next block, in call
        order. */
    void setParameter (int32_t index, float value) override;
    /** Any thread: the stored value (after the range check). */
    float getParameter (int32_t index) override;
    /** Control thread: the table's text rule for the stored value. */
    std::wstring getParameterText (int32_t index) override;
    int32_t getNumParameters() override { return table.count; }
    void reset() override {}
    /** The table's name, else the index in text. */
    std::wstring getParameterName (int32_t index) override;
    /** Not while processing: rebuilds the fade and every design for this effect's own rate. */
    void updateSampleRate() override;
    /** Not while processing: sets this effect's own rate (a rate that is not a positive number is
        ignored); follow it with updateSampleRate. */
    void setSampleRate (float rate) override;
    void process (ProcessBlock& block) override;
    /** Any thread, lock-free. */
    void powerOn (bool on) override;
    float getTempo() override;
    /** Any thread, lock-free. */
    void setTempo (float bpm) override;
    void getChannelMode (int32_t* mode) override;
    bool readData (int32_t id, void* destination, int32_t size) override { return false; }
    int32_t readDataSize (int32_t id) override { return 0; }
    bool readLoadedData (int32_t id, void* destination, int32_t size) override { return false; }
    int32_t loadedDataSize (int32_t id) override { return 0; }
    bool loadData (int32_t id, const void* source, int32_t size) override { return false; }
    /** Not while either is processing: every stored value of source, applied, and its tempo.
        Classes with loaded data add their blocks. */
    void copyStateFrom (IFxCommon& source) override;

    /** The rate this effect designs for. */
    float getSampleRate() const { return sampleRate; }
    /** Fade length in samples: floorf(rate * 0.003). */
    float getFadeLength() const { return fadeLength; }
    bool isBypassed() const { return bypassed; }
    const ParameterTable& getParameterTable() const { return table; }

protected:
    /** Audio thread: the per-block DSP of mono classes (mode 1); see processWithPower. */
    virtual void processChannels (float** in, float** out, int32_t numSamples) {}

    /** The caller of setParameter, after a write was accepted and queued: for classes whose setter
        traces more than its own line (a write that re-applies a partner). Must not block. */
    virtual void afterParameterQueued (int32_t index, float value) {}

    /** Recomputes what depends on one parameter. Audio thread, at the start of a block; also from
        applyAllParameters. */
    virtual void applyParameter (int32_t index, float value) {}

    /** Not while processing: applies every stored value now, in index order, and drops queued
        writes (the stored values are their outcome). onSampleRateChanged calls it after
        recomputing rate tables. */
    void applyAllParameters();

    /** Constructor helper: stores every row's default and applies them all in index order. */
    void applyDefaults();

    /** Audio thread (from applyParameter): stores value, held to its row's range, as the value of
        another parameter that this write drives (a linked partner), so that getParameter and the
        texts show it. It is not queued: the class applies the partner itself. */
    void storeLinkedValue (int32_t index, float value);

    /** Constructor helper, for classes that trace their setter: every setParameter call then queues
        format (a literal taking the index as %d and the value as %f) to the trace sink before
        anything else, for any index, and the sink prints it off the audio thread. */
    void traceSetParameter (const char* format, TraceWhen when = TraceWhen::everyCall);

    /** Audio thread: takes the power request, tempo and parameter writes that control threads made
        since the last block. The power stage calls it; classes that process without the power
        stage call it themselves. */
    void applyPendingControlChanges();

    /** Runs one block through the power stage. body (in, out, numSamples) is the class's DSP,
        invoked only while not bypassed, on read-only inputs. While the input ramp runs, body is
        invoked twice: first for the ramped samples (from a ramped copy), then for the rest of the
        block, so every class must process split blocks exactly as whole ones. */
    template <typename Body>
    void processWithPower (float** in, float** out, int32_t numSamples, int32_t channels, Body&& body)
    {
        if (beginPoweredBlock (in, out, numSamples, channels))
        {
            const int32_t ramped = rampInput (in, numSamples, channels);
            if (ramped > 0)
                body (rampPointers.data(), out, ramped);
            if (ramped < numSamples)
                runOffset (in, out, channels, ramped, numSamples - ramped, body);
            silenceIfNonFinite (out, numSamples, channels);
        }
        endPoweredBlock (out, numSamples, channels);
    }

    /** The same for a whole block, for classes that override process: body (const ProcessBlock&). */
    template <typename Body>
    void processBlockWithPower (ProcessBlock& block, Body&& body)
    {
        processWithPower (block.in, block.out, block.numSamples, block.numChannels,
                          [&] (float** in, float** out, int32_t n) {
                              const int32_t offset = in == rampPointers.data() ? 0 : block.numSamples - n;
                              std::array<float*, kMaxRampChannels> aux {};
                              const int32_t channels = std::min (block.numChannels, kMaxRampChannels);
                              for (int32_t c = 0; c < channels && block.aux != nullptr; ++c)
                                  aux[size_t (c)] = block.aux[c] + offset;
                              ProcessBlock part { channels, n, in, out, block.aux != nullptr ? aux.data() : nullptr };
                              body (static_cast<const ProcessBlock&> (part));
                          });
    }

private:
    /** Picks up what control threads wrote, then the bypass copy. True: run the body. */
    bool beginPoweredBlock (float** in, float** out, int32_t numSamples, int32_t channels);
    /** Output fades and the reset at the switch point. */
    void endPoweredBlock (float** out, int32_t numSamples, int32_t channels);
    void startPowerChange (bool on);
    /** One non-finite input sample can stay in a class's filters, smoothers or delay lines for
        good: when a processed block ends non-finite, the block is silenced and the class reset,
        so every class recovers within one block. The check is one sample per channel. */
    void silenceIfNonFinite (float** out, int32_t numSamples, int32_t channels);
    /** While the input ramp runs: copies the ramped head of the input into the ramp buffers and
        points rampPointers at them. Returns how many samples it covers (0 when no ramp runs). */
    int32_t rampInput (float** in, int32_t numSamples, int32_t channels);
    void applyOutputFades (float** out, int32_t numSamples, int32_t channels);

    template <typename Body>
    void runOffset (float** in, float** out, int32_t channels, int32_t offset, int32_t n, Body& body)
    {
        if (offset == 0)
        {
            body (in, out, n);
            return;
        }
        std::array<float*, kMaxRampChannels> inPart {}, outPart {};
        channels = std::min (channels, kMaxRampChannels);
        for (int32_t c = 0; c < channels; ++c)
        {
            inPart[size_t (c)] = in[c] + offset;
            outPart[size_t (c)] = out[c] + offset;
        }
        body (inPart.data(), outPart.data(), n);
    }

    const ParameterTable table;

    // Written by control threads, taken by the audio thread.
    static constexpr int kNoPowerRequest = -1;
    std::atomic<int> powerRequest { kNoPowerRequest };
    std::atomic<float> tempo { 60.0f };
    std::atomic<bool> tempoPending { false };
    std::array<std::atomic<float>, kMaxParameters> parameterValues {};
    ControlQueue controlQueue;
    const char* setParameterTrace = nullptr;
    TraceWhen setParameterTraceWhen = TraceWhen::everyCall;
    /** Writes that found the queue full: applied after it, from the stored values. */
    std::atomic<uint64_t> overflowedParameters { 0 };

    // Power stage state: audio thread only (and updateSampleRate while not processing).
    float sampleRate;
    bool powerTarget = false;
    bool bypassed = true;
    bool outputFadeIn = false;
    bool outputFadeOut = false;
    int32_t fadeCounter = 0;
    bool inputRampActive = false;
    int32_t inputRampPos = 0;
    bool resetPending = false;
    float fadeLength = 0.0f;
    FloatBuffer fadeRamp;
    std::array<FloatBuffer, kMaxRampChannels> rampBuffers;
    std::array<float*, kMaxRampChannels> rampPointers {};
};
} // namespace DSPLib
