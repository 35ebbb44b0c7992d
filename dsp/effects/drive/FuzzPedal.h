#pragma once

#include "AsymmetricFuzzShaper.h"
#include "FuzzKit.h"
#include "OctaveBlend.h"

#include "framework/AudioNonLinearCurve.h"
#include "framework/FiltAliasing.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"
#include "framework/KnobTaper.h"
#include "framework/ThreeBandSplitter.h"

#include <array>
#include <cstdint>
#include <memory>

namespace DSPLib
{
/** What one parameter of a fuzz pedal does. */
enum class FuzzRole
{
    fuzzLevel,   ///< the fuzzed signal's gain, by fuzzLevelTaper
    volume,      ///< a default knob taper (type 3) on the output, smoothed per sample
    tone,        ///< the fuzz tone splitter's knob (some pedals sweep their gain voicing with it)
    gain,        ///< a default knob taper (type 3) in front of the shaper, smoothed per sample
    shelfTone,   ///< the tone shelf's gain, 12·v dB above the design's lowest
    directLevel, ///< the dry input's gain, by fuzzLevelTaper, added at the end
    mix,         ///< the wet share of a dry/wet mix in front of the volume
    octaveLevel  ///< the octave's gain in the octave blend
};

/** A shelving tone control at the end, where a pedal has one: a low shelf at 800 Hz after the
    volume, or a high shelf at 1500 Hz before it (shelf slope 0.175 either way). */
enum class ToneShelf
{
    none,
    lowAfterVolume,
    highBeforeVolume
};

/** The shaper at the heart of a fuzz pedal. */
enum class FuzzShaper
{
    fuzzCurve,      ///< FuzzKit::makeFuzzCurve in its anti-derivative form, behind a clip to ±1
    asymmetricFuzz  ///< AsymmetricFuzzShaper at gain 1, in its anti-derivative form
};

/** One fuzz pedal as data. A frequency or gain of 0 leaves the step out. */
struct FuzzPedalDesign
{
    ParameterTable parameters;
    const FuzzRole* roles;
    FuzzShaper shaper;
    float inputHighpassHz = 0.0f;
    float outputHighpassHz = 0.0f;
    float outputLowpassHz = 0.0f;
    float lowShelfDb = 0.0f; ///< a low shelf at 200 Hz (shelf slope 1) after the output filters
    float outputTrim = 1.0f;
    ToneShelf toneShelf = ToneShelf::none;
    float toneShelfLowestDb = -9.0f; ///< the tone shelf's gain at 0
    bool octaveBlend = false;        ///< an octave-up copy of the tone blended in front of the shaper
};

/** The base of the fuzz pedals: input high-pass, fuzz tone, octave blend, gain taper, then the shaper
    at twice the rate (each sample held twice, anti-alias filtered before and after the shaper, every
    second sample kept), output high-pass and low-pass, low shelf, dry/wet mix, volume, trim, fuzz
    level and the dry input at its own level. The tone table is built for the running
    rate. In chunks into member buffers, so in and out may be one buffer. Mono. */
class FuzzPedal : public FxCommon
{
public:
    /** Not while processing: redesigns for the effect's rate, then applies every parameter. */
    void onSampleRateChanged() override;
    /** Audio thread: clears every filter state; the tapers jump to their targets. */
    void reset() override;

    /** The most samples one pass of the chain takes. */
    static constexpr uint32_t kChunkFrames = 256;

protected:
    /** design must outlive the object (static data). */
    explicit FuzzPedal (const FuzzPedalDesign& design);

    /** Audio thread. */
    void applyParameter (int32_t index, float value) final;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) final;

private:
    static constexpr uint32_t kChunk = kChunkFrames;
    static constexpr uint32_t kFactor = 2;

    bool hasRole (FuzzRole role) const;
    /** Not while processing: everything no parameter moves. */
    void designForRate();
    void processChunk (const float* in, float* y, uint32_t n);
    void shape (float* x, uint32_t n);
    /** Audio thread: the tone shelf at 12·value dB above the design's lowest. */
    void designToneShelf (float value);

    const FuzzPedalDesign& design;
    bool hasFuzzLevel, hasVolume, hasDirect, hasTone, hasGain, hasMix;
    FiltOnePole inputHighpass, outputHighpass, outputLowpass;
    ThreeBandSplitter toneSplitter;
    ThreeBandSplitter::Table toneTable {};
    FiltAliasing beforeShaper, afterShaper;
    AudioNonLinearCurve fuzzCurve;
    float curvePreviousInput = 0.0f;
    AsymmetricFuzzShaper asymmetricShaper;
    FiltBiQuad lowShelf, toneShelf;
    KnobTaper gain, volume;
    float fuzzGain = 1.0f;
    float directGain = 0.0f;
    float wetShare = 1.0f;
    float octaveLevel = 0.0f;
    std::unique_ptr<OctaveBlend> octave;
    std::array<float, kChunk * kFactor> raised {};
    std::array<float, kChunk> direct {};
};
} // namespace DSPLib
