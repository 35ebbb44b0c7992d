#pragma once

#include "DriveChain.h"

#include "framework/FxCommon.h"
#include "framework/SplitterTable.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** What one parameter of a drive pedal does; the pedal lists one per parameter. */
enum class DriveRole
{
    drive, ///< the chain's drive gain
    tone,  ///< the tone splitter's knob
    level, ///< the level taper (the default knob taper, of levelKnobScale · value)
    mix,   ///< the wet share of the dry/wet mix
    own    ///< the pedal's own: applyOwnParameter
};

/** How a drive pedal ends, after its tone: a dry/wet mix, a level taper, a fixed trim, in that
    order, each where the pedal has it. */
struct DriveEnding
{
    bool mix = false;
    bool level = true;
    float levelKnobScale = 1.0f; ///< the level law reads scale · knob (above 1: a level past unity)
    float outputScale = 1.0f;

    constexpr DriveEnding withMix() const { auto e = *this; e.mix = true; return e; }
    constexpr DriveEnding withoutLevel() const { auto e = *this; e.level = false; return e; }
    constexpr DriveEnding withLevelKnobScale (float scale) const { auto e = *this; e.levelKnobScale = scale; return e; }
    constexpr DriveEnding withOutputScale (float scale) const { auto e = *this; e.outputScale = scale; return e; }
};

/** One drive pedal as data plus its own filters: the parameter table, each parameter's role, the
    chain, the tone voicing (null: no splitter) and the ending. */
struct DrivePedalDesign
{
    ParameterTable parameters;
    const DriveRole* roles;
    DriveChainSettings chain;
    const SplitterVoicings* toneVoicing = nullptr;
    DriveEnding ending {};
};

/** The base of the drive pedals: the drive chain, then the pedal's own filters, the tone splitter
    and the ending. A pedal is its design plus, where it has them, filters before the clipper and
    after the chain (beforeClipper, afterChain) and parameters of its own.

    Per block, in chunks of DriveChain::kChunk samples into a member buffer: the dry input is read
    only by the mix, sample by sample before the output sample is written, so one buffer may serve
    as input and output and the mix still has its dry signal. The splitter's table is rebuilt at
    every rate. Mono (one instance per channel). */
class DrivePedal : public FxCommon
{
public:
    /** Not while processing: redesigns the chain, the splitter's table and the pedal's filters for
        the effect's rate, then applies every parameter again. */
    void onSampleRateChanged() override;
    /** Audio thread: clears every filter state; gains jump to their targets. */
    void reset() override;

protected:
    /** Constructor of a pedal: design must outlive the object (static data). The pedal's own
        constructor finishes with onSampleRateChanged() and applyDefaults(). */
    explicit DrivePedal (const DrivePedalDesign& design);

    /** Not while processing: the pedal's fixed filters for its rate. */
    virtual void designForRate (float sampleRate) {}
    /** Audio thread: a parameter whose role is own. */
    virtual void applyOwnParameter (int32_t index, float value) {}
    /** Audio thread: filters between the input stage and the clipper, in place. */
    virtual void beforeClipper (float* y, uint32_t n) {}
    /** Audio thread: filters after the chain, ahead of the splitter, in place. */
    virtual void afterChain (float* y, uint32_t n) {}
    /** Audio thread: the pedal's own filter states. */
    virtual void resetOwnFilters() {}

    /** Audio thread (and onSampleRateChanged): for pedals that move a chain step themselves. */
    DriveChain& getChain() { return chain; }

    /** Audio thread: hands the value to what its role names. */
    void applyParameter (int32_t index, float value) final;
    /** Audio thread: the block through the power stage, in chunks. */
    void processChannels (float** in, float** out, int32_t numSamples) final;

private:
    /** Audio thread: n ≤ DriveChain::kChunk samples. */
    void processChunk (const float* in, float* out, uint32_t n);

    const DrivePedalDesign& design;
    DriveChain chain;
    ThreeBandSplitter toneSplitter;
    ThreeBandSplitter::Table toneTable {};
    KnobTaper levelTaper;
    float mix = 1.0f;
    std::array<float, DriveChain::kChunk> wet {};
};
} // namespace DSPLib
