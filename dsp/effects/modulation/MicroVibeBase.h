#pragma once

#include "SweptAllpassFx.h"
#include "VibeVoicingEq.h"

namespace DSPLib
{
/** Base of the two micro vibes: the four-stage sine sweep with a tapered speed knob (0.1 to 4 Hz),
    then the vibe voicing EQ, designed at each rate change. Reset keeps the stages and the EQ (a
    bypass and re-enable starts with the old state). Mono (one instance per channel). */
class MicroVibeBase : public SweptAllpassFx
{
public:
    /** The speed law: 3.9·t(v) + 0.1 Hz with the default taper (0.6724 Hz at 0.3). */
    static float speedFor (float v);

protected:
    explicit MicroVibeBase (ParameterTable table) : SweptAllpassFx (table, { false, false, false }) {}

    void backStage (int32_t channel, float* out, int32_t n) override { voicing.process (out, out, n); }
    void clearOwnStates() override { voicing.reset(); }
    void redesign() override { voicing.design (getSampleRate()); }

private:
    VibeVoicingEq voicing;
};
} // namespace DSPLib
