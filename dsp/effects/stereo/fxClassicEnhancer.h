#pragma once

#include "framework/WholeBlockFx.h"

#include <array>

namespace DSPLib
{
/** "LIVE.ClassicEnhancer": widens a stereo signal. The right channel is delayed by up to 20 ms,
    either side's polarity can be inverted, each side is fed into the other by its own amount
    (both at 1 swap the channels), and a balance of ±15 dB tilts left against right. At the
    defaults the outputs are the inputs. One instance takes the whole block; a block of one channel
    passes unchanged. */
class fxClassicEnhancer : public WholeBlockFx
{
public:
    enum Parameter : int32_t
    {
        kDelay,
        kPolarity,
        kLeftToRight,
        kRightToLeft,
        kBalance,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f), // kDelay: 0 … 20 ms
        knob (0.0f), // kPolarity: n × 0.001: none, left, right, both inverted
        knob (0.0f), // kLeftToRight
        knob (0.0f), // kRightToLeft
        knob (0.5f), // kBalance: 30·x − 15 dB
    };

    static constexpr double kMaxDelaySeconds = 0.02;
    /** The line holds the longest delay at the highest engine rate. */
    static constexpr int32_t kLineLength = int32_t (kMaxDelaySeconds * 192000.0) + 1;

    /** Control thread: designs every default at the process-wide rate. */
    fxClassicEnhancer();

    /** Not while processing: the delay in samples follows the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing): clears the delay line. */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processWholeBlock (const ProcessBlock& block) override;

private:
    float delaySeconds = 0.0f;
    int32_t delaySamples = 0;
    float leftPolarity = 1.0f;
    float rightPolarity = 1.0f;
    float leftToRight = 0.0f;
    float rightToLeft = 0.0f;
    float leftBalance = 1.0f;
    float rightBalance = 1.0f;
    std::array<float, kLineLength> line {};
    int32_t writeIndex = 0;
};
} // namespace DSPLib
