#pragma once

#include "GlidingPreDelay.h"
#include "effects/reverb/ReverbKit.h"
#include "framework/EarlyReflectionLine.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"
#include "framework/revmodel.h"

#include <array>
#include <atomic>

namespace DSPLib
{
/** "mastering.Reverb": per channel a gliding pre-delay (0 to 100 ms), the six-tap early-reflection
    line with feedback 0.3 and the reverb core for the tail, each through a high shelf, mixed (tail at
    0.7), band-limited by a high cut and a low cut (both in Hz) and added to the dry signal. Three
    modes set the room-size and damping ranges, the tail's wet gain and the shelves. Dry and wet
    start at 0.5, as their parameters read.

    Meters: 12 the dry peak and 13 the wet peak in dB since the last read of each; reading takes
    and resets the peak in one exchange. One instance per channel. */
class fxReverbMS : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kPreDelay,
        kDamping,
        kEarlyLevel,
        kSize,
        kDry,
        kWet,
        kSpare6,
        kDryOff,
        kMode,
        kLowCut,
        kHighCut,
        kSpare11,
        kDryMeter,
        kWetMeter,
        kNumParameters
    };

    static constexpr float kMaxCutHz = 96000.0f;

    static const ParameterSpec kParameters[kNumParameters];

    /** What a mode sets. */
    struct Mode
    {
        float sizeMin, sizeMax;
        float dampingMin, dampingMax;
        float wetGain;
        ShelfSetting earlyShelf;
        ShelfSetting tailShelf;
    };
    static const Mode kModes[3];

    fxReverbMS();
    /** Not while processing: the core's lines and every design for the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread: every memory and filter state silent; settings and meters stay. */
    void reset() override;
    /** Any thread, lock-free. */
    void powerOn (bool on) override;
    void process (ProcessBlock& block) override;
    /** Any thread, lock-free: ids 12 and 13 take their peak and reset it. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;

    /** Audio thread (tests). */
    const GlidingPreDelay& getPreDelay() const { return preDelay; }
    int32_t getMode() const { return mode; }

protected:
    void applyParameter (int32_t index, float value) override;

private:
    void applyMode (int32_t newMode);
    void updateCore();
    void processChunk (const float* in, float* out, int32_t n);
    static void raisePeak (std::atomic<float>& peak, float value);

    GlidingPreDelay preDelay;
    EarlyReflectionLine earlyLine;
    revmodel core;
    FiltBiQuad earlyShelf;
    FiltBiQuad tailShelf;
    FiltBiQuad highCut;
    FiltBiQuad lowCut;
    std::array<float, reverbkit::kChunkSize> dry {};
    std::array<float, reverbkit::kChunkSize> delayed {};
    std::array<float, reverbkit::kChunkSize> early {};

    int32_t mode = 2;
    float size = 0.5f;
    float damping = 0.0f;
    float earlyGain = 1.0f;
    float dryLevel = 0.5f;
    float wetLevel = 0.5f;
    bool dryOff = false;
    std::atomic<float> dryPeak { 0.0f };
    std::atomic<float> wetPeak { 0.0f };
};
} // namespace DSPLib
