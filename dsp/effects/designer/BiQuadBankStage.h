#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>
#include <cstdint>
#include <string>

namespace DSPLib
{
/** The base of the designers' EQ stages (the amp designer's parametric EQ and the distortion
    designer's): up to kMaxSections biquads in series on a copy of the input, then
    out = ((1 − mix)·dry + mix·wet)·level. A section runs on a block only while its switch is on (a
    skipped section keeps its state). Band frequencies are designed within kMinFrequencyHz .. 0.49 ×
    the rate and Q within kMinQ .. kMaxQ, so no stored value makes a section unstable at any rate. The wet copy is a fixed member worked
    in chunks: the dry input stays readable also in place. Mono (one instance per channel). */
class BiQuadBankStage : public FxCommon
{
public:
    static constexpr int32_t kMaxSections = 8;
    static constexpr float kMinFrequencyHz = 10.0f;
    static constexpr float kMinQ = 0.1f;
    static constexpr float kMaxQ = 40.0f;

    /** Not while processing: every parameter applied again, every section redesigned. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing): clears every section's state. */
    void reset() override;

    /** Any thread: the designer's gain text of g dB: "+%1.1fdB" from +10, "+%1.2fdB" from 0,
        "%1.2fdB" above −10, "%1.1fdB" from −10 down. */
    static std::wstring gainText (double gainDb);

protected:
    /** table must outlive the object (static data). */
    BiQuadBankStage (ParameterTable table, int32_t numSections);

    enum class Shape
    {
        peak,
        lowShelf,
        highShelf,
        highpass,
        lowpass
    };

    /** Audio thread (and not processing): designs one section from its values, with the guard. */
    void designSection (int32_t section, Shape shape, float gainDb, float frequencyHz, float q);
    /** Audio thread: switches a section on or off. */
    void setSectionOn (int32_t section, bool on) { sectionOn[size_t (section)] = on; }
    /** Audio thread: the wet share and the linear output level. */
    void setMix (float wetShare) { mix = wetShare; }
    void setLevel (float gain) { level = gain; }

    void processChannels (float** in, float** out, int32_t numSamples) final;

private:
    static constexpr uint32_t kChunk = 256;

    const int32_t numSections;
    std::array<FiltBiQuad, kMaxSections> sections;
    std::array<bool, kMaxSections> sectionOn {};
    float mix = 1.0f;
    float level = 1.0f;
    std::array<float, kChunk> wet {};
};
} // namespace DSPLib
