#pragma once

#include "DividerCore.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** "BassOctaveEBS": the octave divider with the one-octave-down voice only, its octave signal
    through a three-position range EQ: below 0.5 a +12 dB bass shelf at 150 Hz, above 0.5 a +12 dB
    presence peak at 3500 Hz, exactly 0.5 keeps the design it has. The range words keep their
    own thresholds, which differ from the design's: "LOW" only at 0, "MID" below 0.51, else
    "HIGH" (so 0.25 reads "MID" over the shelf, 0.505 "MID" over the peak).
    Mono (channel mode 1). */
class FxBassOctave : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kDryLevel,
        kOctaveLevel,
        kRange,
        kNumParameters
    };

    /** The range EQ's designs. */
    enum class RangeEq
    {
        bassShelf,
        presencePeak
    };

    static std::wstring rangeText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f),
        knob (0.5f),
        knob (1.0f, wordsText (rangeText)),
    };

    FxBassOctave();

    /** Not while processing: redesigns (the range EQ at the new rate too) and restarts the
        divider. */
    void onSampleRateChanged() override;
    /** Audio thread: clears the divider and its filters. */
    void reset() override;

    const DividerCore& getCore() const { return core; }
    RangeEq getRangeEq() const { return rangeEq; }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    void designRangeEq();

    DividerCore core;
    RangeEq rangeEq = RangeEq::presencePeak;
};
} // namespace DSPLib
