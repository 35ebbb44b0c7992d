#pragma once

#include "FDNReverb.h"

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"
#include "framework/WindowedPeakMeter.h"

#include <array>
#include <string>

namespace DSPLib
{
/** "LIVE.ReverbProRack": a stereo studio reverb with eight algorithm presets. Each channel runs
    through its own network core; a preset loads all 31 core values into both and sets the ranges
    the input, decay and damping controls move within. Around the cores: an input low shelf, a
    two-band output equaliser, a 2 ms decorrelation delay on the right, mid/side width, balance,
    dry/wet mix and an output peak meter. Every buffer is a member: processing never allocates. */
class FxReverbProRack : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kPreset,
        kLowCut,
        kPreDelay,
        kEarlyLevel,
        kPresence,
        kInput,
        kDecay,
        kDamping,
        kWidth,
        kBalance,
        kEq1Freq,
        kEq1Gain,
        kEq2Freq,
        kEq2Gain,
        kMix,
        kNumParameters
    };

    static constexpr int kNumPresets = 8;
    static int presetOf (float x) { return int (10.0f * x); }

    static std::wstring presetWords (float x);
    static std::wstring lowCutWords (float x);
    static std::wstring preDelayWords (float x);
    static std::wstring earlyWords (float x);
    static std::wstring balanceWords (float x);
    static std::wstring eq1FreqWords (float x);
    static std::wstring eqGainWords (float x);
    static float percentLaw (float x) { return 100.0f * x; }
    static float eq2FreqLaw (float x) { return 4000.0f + 4000.0f * x; }

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.3f, wordsText (presetWords)), // kPreset: "Long Plate"
        knob (0.5f, wordsText (lowCutWords)), // kLowCut: 80 Hz shelf, −16 .. 0 dB
        knob (0.25f, wordsText (preDelayWords)), // kPreDelay: 0 .. 100 ms
        knob (0.4f, wordsText (earlyWords)), // kEarlyLevel
        knob (0.5f), // kPresence: 250 .. 1000 Hz
        knob (0.5f), // kInput: within the preset's range
        knob (0.5f), // kDecay: within the preset's range
        knob (0.5f), // kDamping: within the preset's range
        knob (0.5f, numberText (L"%1.0f%%", percentLaw)), // kWidth
        knob (0.5f, wordsText (balanceWords)), // kBalance
        knob (0.5f, wordsText (eq1FreqWords)), // kEq1Freq: 20 .. 2000 Hz
        knob (0.5f, wordsText (eqGainWords)), // kEq1Gain: ±12 dB
        knob (0.5f, numberText (L"%1.0f", eq2FreqLaw, L"Hz")), // kEq2Freq: 4 .. 8 kHz
        knob (0.5f, wordsText (eqGainWords)), // kEq2Gain
        knob (0.25f, numberText (L"%1.0f%%", percentLaw)), // kMix
    };

    static constexpr int32_t kMeterId = 0;
    static constexpr int32_t kDecorrelationLength = 44100;

    FxReverbProRack();

    /** Audio thread: both cores, the filters, the decorrelation line and the meter's window. */
    void reset() override;
    void process (ProcessBlock& block) override;
    /** Not while processing: cores at the new rate, the preset and the user's values again. */
    void onSampleRateChanged() override;
    /** Any thread: one stereo instance (2). */
    void getChannelMode (int32_t* mode) override
    {
        if (mode != nullptr)
            *mode = 2;
    }
    /** Any thread, lock-free: id 0 gives the output level in dB, −20 .. +3. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;

    FDNReverb& getCore (int channel) { return cores[size_t (channel)]; }

protected:
    void applyParameter (int32_t index, float value) override;

private:
    static constexpr int32_t kChunkSize = 512;

    struct Channel
    {
        FiltBiQuad inputShelf;
        FiltBiQuad eq1;
        FiltBiQuad eq2;
        std::array<float, kChunkSize> work {};
    };

    void loadPreset (int preset);
    void setRanged (int32_t index, float value);
    void processChunk (const ProcessBlock& block, int32_t offset, int32_t n);

    std::array<FDNReverb, 2> cores;
    std::array<Channel, 2> channels;
    std::array<float, kDecorrelationLength> decorrelation {};
    int32_t decorrelationWrite = 0;
    int32_t decorrelationDelay = 88;
    int preset = 3;
    float midGain = 1.0f, sideGain = 1.0f, leftGain = 1.0f, rightGain = 1.0f, mix = 0.25f;
    WindowedPeakMeter meter;
};
} // namespace DSPLib
