#pragma once

#include "AmpGlide.h"
#include "AmpVoicing.h"

#include "framework/CabSim.h"
#include "framework/FiltOnePole.h"

#include <cstdint>
#include <memory>

namespace DSPLib
{
/** What follows the power stage of a voiced amp, at the amp's own rate: the output coupling, the
    low and high peaks of the output stage's interaction with its speaker (depth and presence on
    the panel), the fixed voice of the amp's own speaker and box where it has one, the top roll-off
    of the output transformer (which a cut knob moves down), and the built-in speaker of a combo.

    The peaks: an output stage without negative feedback follows the speaker's impedance, so it
    lifts the speaker's resonance and the top where the voice coil's inductance rises; feedback
    flattens both, and presence and depth controls take feedback away in their band. So each peak
    is the voicing's impedance lift times (1 − feedback) plus its knob. Their gains glide on the
    owner's control grid.

    Threads: construction and configure while no block runs (construction may allocate the
    cabinet); everything else on the audio thread, without allocation. */
class AmpOutputSection
{
public:
    /** Builds the cabinet's convolution when the voicing has one. */
    explicit AmpOutputSection (const AmpVoicing& voicing);

    /** Designs for rate (the amp's own); the knobs keep their positions. */
    void configure (const AmpVoicing& voicing, bool hasCut, float rate);

    /** Presence and depth: 0 dB at noon, ± half the voicing's span. */
    void setPresence (float x);
    void setDepth (float x);
    /** The cut's corner, from the voicing's top roll-off at 0 to its lowest corner at 1. */
    void setCut (float x);

    /** Once per control step: the peak glides. */
    void step();
    /** The glides at their targets. */
    void snap();

    /** Coupling, peaks and cut on n samples in place. */
    void process (float* x, uint32_t n);
    /** The built-in speaker, in place on any n, when there is one. */
    void processCabinet (float* x, uint32_t n);

    /** Clears every history, the cabinet's too. */
    void reset();

private:
    void updatePeaks();

    const AmpVoicing* voicing = nullptr;
    float rate = 44100.0f;
    float presenceDb = 0.0f;
    float depthDb = 0.0f;
    float cutKnob = 0.0f;
    /** A cut knob, or a top roll-off within the band: the low-pass runs. */
    bool lowPassRuns = false;

    FiltOnePole coupling;
    AmpGlide::Peak lowPeak;
    AmpGlide::Peak highPeak;
    FiltBiQuad voicePeak;
    bool voiced = false;
    FiltOnePole cutFilter;
    std::unique_ptr<CabSim> cabinet;
};
} // namespace DSPLib
