#pragma once

#include "BlueCompKnobs.h"
#include "PeakFollower.h"

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"
#include "framework/KnobTaper.h"

namespace DSPLib
{
/** "BlueComp": a compressor whose law works on linear amplitudes. Above the threshold the gain is
    (threshold / envelope + 0.25) × 0.8, so the output is 0.8 × threshold + 0.2 × envelope and the
    gain never falls below 0.2. A make-up that grows as sustain lowers the threshold, a fixed
    +3 dB, the tone shelf and a level taper follow. Sustain sets a −10 to −30 dB threshold. One
    instance per channel. */
class FxBlueComp : public FxCommon, public BlueCompKnobs
{
public:
    /** The make-up that keeps a sustain setting about as loud as another, for linear threshold d. */
    static float makeUpFor (float threshold);

    FxBlueComp();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;

    /** Audio thread (tests). */
    float getMakeUp() const { return makeUp; }
    float getThreshold() const { return threshold; }
    float getReleaseCoefficient() const { return follower.getReleaseCoefficient(); }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    float coefficientFor (float seconds) const { return PeakFollower::coefficientFor (seconds, getSampleRate()); }

    FiltBiQuad toneShelf;
    KnobTaper levelTaper;
    float threshold = 1.0f;
    PeakFollower follower;
    float makeUp = 1.0f;
    float smoothedThreshold = 0.0f;
};
} // namespace DSPLib
