#pragma once

#include "FloatBuffer.h"
#include "FormatText.h"
#include "IFxCommon.h"
#include "LibCommon.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>

namespace DSPLib
{
/** Base class of every effect.

    Who owns what:
    - The registry creates effects (constructor without arguments); whoever created one owns it.
    - The engine decides the sample rate, the channel count and the power state, and calls process.
    - The effect owns its DSP state, its parameter values and its click-free power switch.

    Threads: a control thread only ever writes atomics here (parameter values with a pending mask,
    a power request, the tempo). The audio thread picks them up at the start of its next block,
    before anything else, and from then on all DSP state belongs to it. So a class recomputes its
    coefficients in applyParameter, which runs on the audio thread, and builds its texts from the
    raw values. The constructor and onSampleRateChanged run while no block is processed and may
    apply parameters directly.

    The power switch: an effect starts bypassed. powerOn starts a fade-out of what is heard (3 ms);
    at its end the rest of that block is silent, reset runs once, and the new state fades in over the
    next 3 ms (the input too, when switching on). */
class FxCommon : public LibCommon, public IFxCommon
{
public:
    /** Most parameters any class has; the stored values live in the base so that every class gets
        lock-free parameter writes. */
    static constexpr int32_t kMaxParameters = 64;

    FxCommon();
    ~FxCommon() override;

    FxCommon (const FxCommon&) = delete;
    FxCommon& operator= (const FxCommon&) = delete;

    /** Any thread: keeps the raw value; applyParameter follows at the next block. */
    void setParameter (int32_t index, float value) override;
    float getParameter (int32_t index) override;
    std::wstring getParameterText (int32_t index) override;
    void reset() override {}
    std::wstring getParameterName (int32_t index) override;
    void updateSampleRate() override;
    void setSampleRate (float rate) override;
    void process (ProcessBlock& block) override;
    void powerOn (bool on) override;
    float getTempo() override;
    void setTempo (float bpm) override;
    void getChannelMode (int32_t* mode) override;
    bool readData (int32_t id, void* destination, int32_t size) override { return false; }
    int32_t readDataSize (int32_t id) override { return 0; }
    bool readLoadedData (int32_t id, void* destination, int32_t size) override { return false; }
    int32_t loadedDataSize (int32_t id) override { return 0; }
    bool loadData (int32_t id, const void* source, int32_t size) override { return false; }

    /** Fade length in samples: floorf(rate * 0.003). */
    float getFadeLength() const { return fadeLength; }
    bool isBypassed() const { return bypassed; }

protected:
    /** Audio thread: the per-block DSP of mono classes (mode 1); see processWithPower. */
    virtual void processChannels (float** in, float** out, int32_t numSamples) {}

    /** Recomputes what depends on one parameter. Audio thread, at the start of a block; also from
        applyAllParameters. */
    virtual void applyParameter (int32_t index, float value) {}

    /** Not while processing: applies every stored value now, in index order. Constructors call it
        after storing their defaults, onSampleRateChanged after recomputing rate tables. */
    void applyAllParameters();

    /** Any thread: stores a raw value without scheduling it (for defaults before applyAllParameters). */
    void storeParameter (int32_t index, float value);

    /** Constructor helper: stores one default per index and applies them all in index order. */
    void applyDefaults (std::initializer_list<float> defaults);

    /** Audio thread: takes the power request, tempo and parameter values that control threads
        wrote since the last block. The power stage calls it; classes that process without the
        power stage call it themselves. */
    void applyPendingControlChanges();

    /** Runs one block through the power stage. body is the class's DSP for the block, invoked at
        most once, only while not bypassed, after the input ramp, working on in and out. */
    template <typename Body>
    void processWithPower (float** in, float** out, int32_t numSamples, int32_t channels, Body&& body)
    {
        if (beginPoweredBlock (in, out, numSamples, channels))
            body();
        endPoweredBlock (out, numSamples, channels);
    }

    /** The same for a whole block, for classes that override process. */
    template <typename Body>
    void processBlockWithPower (ProcessBlock& block, Body&& body)
    {
        processWithPower (block.in, block.out, block.numSamples, block.numChannels, body);
    }

private:
    /** Picks up what control threads wrote, then bypass copy or input ramp. True: run the body. */
    bool beginPoweredBlock (float** in, float** out, int32_t numSamples, int32_t channels);
    /** Output fades and the reset at the switch point. */
    void endPoweredBlock (float** out, int32_t numSamples, int32_t channels);
    void startPowerChange (bool on);
    void applyInputRamp (float** in, int32_t numSamples, int32_t channels);
    void applyOutputFades (float** out, int32_t numSamples, int32_t channels);

    // Written by control threads, taken by the audio thread.
    static constexpr int kNoPowerRequest = -1;
    std::atomic<int> powerRequest { kNoPowerRequest };
    std::atomic<float> tempo { 60.0f };
    std::atomic<bool> tempoPending { false };
    std::array<std::atomic<float>, kMaxParameters> parameterValues {};
    std::atomic<uint64_t> pendingParameters { 0 };

    // Power stage state: audio thread only (and updateSampleRate while not processing).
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
};
} // namespace DSPLib
