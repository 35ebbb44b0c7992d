#pragma once

#include "SweptFilter.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** "QTron": an envelope filter on the whole signal, its detector on the input itself. The level
    sweeps the centre between 400 and 2200 Hz (or 300 and 1400 Hz), up or down with the level, in
    one of four modes; the band design peaks at +18 dB with -18 dB skirts. Mono (channel mode 1). */
class FxQtron : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kMode,
        kDirection,
        kRange,
        kPeak,
        kGain,
        kSpare, ///< stored and read back only
        kNumParameters
    };

    static std::wstring modeText (float value);
    static std::wstring directionText (float value);
    static std::wstring rangeText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.9f, wordsText (modeText)),
        knob (0.4f, wordsText (directionText)), // below 0.5 the centre rises with the level
        knob (0.4f, wordsText (rangeText)),     // below 0.5: 400..2200 Hz, else 300..1400 Hz
        knob (0.5f),                            // Q 0.7..8
        knob (0.5f),                            // detector gain -12..+18 dB
        knob (0.4f),
    };

    FxQtron();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread: clears the follower and the filter. */
    void reset() override;

    const EnvelopeSweep& getSweep() const { return sweep; }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    EnvelopeSweep sweep;
};
} // namespace DSPLib
