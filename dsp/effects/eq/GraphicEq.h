#pragma once

#include "EqBand.h"

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** Base of the fixed-band graphic EQs: one gain knob per band (−15 … +15 dB, 0 dB at 0.5) over a
    table of bands run in series, then an optional output level knob, then the output gain.

    Parameters 0 … bands − 1 are the band gains; when the class has a level, the next index is it
    (levelSpanDb · x − levelSpanDb / 2 dB). A class may add stages after the bands
    (processAfterBands) and parameters of its own (applyParameter, after the base's). One instance
    per channel; reset clears every filter state. */
class GraphicEq : public FxCommon
{
public:
    static constexpr int32_t kMaxBands = 10;
    /** Span of every band gain knob. */
    static constexpr float kBandSpanDb = 30.0f;

    /** The band gain text of a knob: graphicGainText (30·x − 15). */
    static std::wstring bandGainText (float x);

    /** Not while processing: every band and the level designed again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

protected:
    /** bands: the class's static band table. levelSpanDb 0: no level knob. */
    template <std::size_t N>
    GraphicEq (ParameterTable table, const EqBand (&bands)[N], float levelSpanDb)
        : FxCommon (table), bandTable (bands), numBands (int32_t (N)), levelSpanDb (levelSpanDb)
    {
        static_assert (N <= kMaxBands, "too many bands");
    }

    /** Audio thread: band gains and the level; false for an index the base does not own. */
    bool applyBaseParameter (int32_t index, float value);
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override { applyBaseParameter (index, value); }
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

    /** Audio thread: stages between the bands and the output gain, in place on out. */
    virtual void processAfterBands (float* out, uint32_t n) {}
    /** Audio thread: clears what processAfterBands keeps. */
    virtual void resetAfterBands() {}

private:
    const EqBand* bandTable;
    const int32_t numBands;
    const float levelSpanDb;
    float outputGain = 1.0f;
    std::array<FiltBiQuad, kMaxBands> sections;
};
} // namespace DSPLib
