#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** What one parameter of a four-band parametric EQ drives. */
enum class FourBandRole
{
    bassGain,
    mid1Gain,
    mid1Frequency,
    mid2Gain,
    mid2Frequency,
    trebleGain,
    level
};

/** One four-band model as data: its laws (shared with its parameter texts), fixed shelf
    frequencies and the role of each parameter index. */
struct FourBandLayout
{
    DisplayLaw bandDb;
    DisplayLaw levelDb;
    DisplayLaw mid1Hz;
    DisplayLaw mid2Hz;
    float bassHz;
    float trebleHz;
    std::array<FourBandRole, 7> roles;
};

/** Base of the four-band parametric EQs: a bass low shelf and a treble high shelf (cookbook
    S = 1) at fixed frequencies, two peaks (Q 0.7) with sweepable centres, in that order, then an
    output level. Flat at the defaults. One instance per channel; reset clears the four states. */
class FourBandEq : public FxCommon
{
public:
    static constexpr int32_t kNumParameters = 7;

    /** Not while processing: the four sections designed again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

protected:
    /** layout must outlive the object (a static of the class). */
    FourBandEq (ParameterTable table, const FourBandLayout& layout);

    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    enum Section
    {
        kBass,
        kMid1,
        kMid2,
        kTreble,
        kNumSections
    };

    void design (Section section);

    const FourBandLayout& layout;
    std::array<FiltBiQuad, kNumSections> sections;
    std::array<float, kNumSections> gainsDb {};
    float mid1Hz = 300.0f;
    float mid2Hz = 1500.0f;
    float level = 1.0f;
};
} // namespace DSPLib
