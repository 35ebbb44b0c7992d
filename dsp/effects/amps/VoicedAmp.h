#pragma once

#include "AmpGlide.h"
#include "AmpOutputSection.h"
#include "AmpPanel.h"
#include "AmpPowerSection.h"
#include "AmpPreamp.h"
#include "AmpToneSection.h"
#include "AmpVoicing.h"

#include "framework/AudioUpDn.h"
#include "framework/ControlGrid.h"
#include "framework/FiltAliasing.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"

#include <array>
#include <cstdint>
#include <string>

namespace DSPLib
{
/** The engine every amp model runs: one class per amp gives only its front panel (an AmpPanel:
    names, defaults, texts and what each control drives) and its voicing (an AmpVoicing).

    Signal chain, per mono block, in steps of the control grid (ControlGrid::kStep samples counted
    across blocks, so that every glide gives the same samples whatever the host's block sizes):
        input coupling → bright shelf (main input) → gain, plus the unbrightened second input
        → ×2 oversampled: anti-alias
          → at the curve rate: the preamp stages before the tone section
          → the tone section
          → at the curve rate: the rest of the stages → diodes → power stage (phase inverter,
            sag, power tubes)
          → anti-alias
        → output coupling → speaker-interaction peaks (depth, presence) → cut → level
    and over the whole block the built-in speaker, when the amp has one.

    The curve rate: a clipping stage makes harmonics far above the doubled stream's Nyquist, so
    the curves run in two cascades (AudioUpDnCascade) that raise the doubled stream to at least
    kMinCurveRate and lower it back, one on each side of the tone section, which stays in the
    doubled stream where its low shelves keep their precision. The curves' anti-derivative kinds
    damp the rest.

    Glides: the gain, the second input, the power drive, the output level and the two peaks move
    AmpGlide::kFraction of the way per control step; everything else applies at the next block.

    reset clears every state and puts the glides at their targets; the framework's power stage
    silences a block that ends non-finite and resets the amp, so one bad input sample costs at most
    the block it came in.

    Threads: control threads only reach the framework's lock-free parameter entry; applyParameter
    and processing run on the audio thread and never allocate or lock; construction and
    onSampleRateChanged run while no block is processed. */
class VoicedAmp : public FxCommon
{
public:
    static constexpr uint32_t kOversampling = 2;
    /** The lowest rate the curves run at: 176.4 kHz at 44100 Hz, 192 kHz at 48000 and 96000 Hz. */
    static constexpr double kMinCurveRate = 170000.0;

    /** Control thread: the panel's name, "Knob" for an index the panel does not have. */
    std::wstring getParameterName (int32_t index) override;
    /** Audio thread, or while not processing. */
    void reset() override;
    /** Not while processing: designs every part for the amp's own rate, then re-applies every
        parameter. */
    void onSampleRateChanged() override;

    const AmpVoicing& getVoicing() const { return voicing; }

protected:
    /** The class's panel and voicing, both static constants. */
    template <std::size_t N>
    VoicedAmp (const AmpPanel<N>& panel, const AmpVoicing& ampVoicing)
        : VoicedAmp (ParameterTable (panel.specs), panel.rows.data(), ampVoicing)
    {
    }

    /** Audio thread: what the row of index drives. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    VoicedAmp (ParameterTable table, const AmpRow* rows, const AmpVoicing& voicing);

    bool panelHas (AmpControl control) const;
    void design();
    void designBrightShelf();
    void updateGain();
    void stepGlides();
    /** One step of the grid: at most ControlGrid::kStep samples. */
    void processStep (const float* in, float* out, uint32_t n);
    void processOversampled (float* x, uint32_t n);
    /** The cascade levels that raise the doubled stream of a rate to kMinCurveRate. */
    static int32_t curveLevels (float sampleRate);
    void snapGlides();

    const AmpRow* const rows;
    const AmpVoicing& voicing;
    bool hasSecondInput = false;

    ControlGrid grid;
    FiltOnePole inputCoupling;
    FiltBiQuad brightShelf;
    bool brightOn = false;
    float gainDb = 0.0f;
    bool boostOn = false;
    AmpGlide::Gain gain;
    AmpGlide::Gain secondGain;
    AmpGlide::Gain drive;
    AmpGlide::Gain level;

    FiltAliasing antiAliasUp;
    FiltAliasing antiAliasDown;
    AudioUpDnCascade curvesBeforeTone { kOversampling * ControlGrid::kStep, AliasingTaps::kHalfBandFirstStep,
                                        AliasingTaps::kSteepFirstStep };
    AudioUpDnCascade curvesAfterTone { kOversampling * ControlGrid::kStep, AliasingTaps::kHalfBandFirstStep,
                                       AliasingTaps::kSteepFirstStep };
    int32_t toneAfterStage = 0;
    AmpPreamp preamp;
    AmpToneSection tone;
    AmpPowerSection power;
    AmpOutputSection output;
    float trim = 1.0f;

    std::array<float, ControlGrid::kStep> secondInput {};
    std::array<float, kOversampling * ControlGrid::kStep> raised {};
};
} // namespace DSPLib
