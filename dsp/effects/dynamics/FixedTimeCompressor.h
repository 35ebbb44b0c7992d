#pragma once

#include "BandCompressor.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** What sets one fixed-time compressor apart from the others. */
struct FixedTimeVoicing
{
    float attackSeconds;
    float releaseSeconds;
    /** Make-up in dB = output knob × makeUpSpanDb + makeUpFloorDb. */
    float makeUpSpanDb;
    float makeUpFloorDb;
    /** True: turning compression up lowers the threshold (-36 dB at full); false: raises it. */
    bool compressionLowersThreshold;
    /** ratio = 10^((0.9 x + 0.1) × ratioExponent). */
    float ratioExponent;
};

/** A band compressor with fixed attack and release and one compression knob that moves threshold
    (over 36 dB) and ratio together, then an output (make-up) knob; an optional input pad comes
    first. The voicing table of each class gives the rest. One instance per channel. */
class FixedTimeCompressor : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kOutput,
        kCompression,
        kPad
    };

    /** The output and compression knobs every member has, in index order; the members without a
        pad take these rows as their whole table. */
    static constexpr ParameterSpec kKnobRows[kPad] {
        knob (0.5f), // kOutput
        knob (0.5f), // kCompression
    };

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;

    /** Audio thread (tests): the engine as the knobs set it. */
    const BandCompressor& getEngine() const { return engine; }

protected:
    /** Not while processing; the derived constructor then applies its defaults. */
    FixedTimeCompressor (ParameterTable table, const FixedTimeVoicing& voicing);

    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    const FixedTimeVoicing& voicing;
    BandCompressor engine;
    float padGain = 1.0f;
};
} // namespace DSPLib
