/*
 * Shapes the power stage's output in place through a chain of filters set from a voicing and three
 * knobs. configure keeps a pointer to the voicing, so the voicing must outlive its use here, and
 * it has to run before the knob setters, which read through that pointer. Presence and depth move
 * only the peaks' targets, which step or snap then carries into the filters, while the cut
 * redesigns its filter at once.
 */
#include "AmpOutputSection.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** The speaker-impedance lifts of an output stage without feedback. */
    constexpr float kResonanceLiftDb = 4.0f;
    constexpr float kInductanceLiftDb = 5.0f;
    constexpr float kLowPeakQ = 0.9f;
    constexpr float kHighPeakQ = 0.6f;
    /** A top roll-off from here up leaves the band alone, and the low-pass need not run. */
    constexpr float kAboveTheBandHz = 20000.0f;
} // namespace

AmpOutputSection::AmpOutputSection (const AmpVoicing& v)
{
    if (v.output.cabinet > 0)
        cabinet = std::make_unique<CabSim>();
}

void AmpOutputSection::configure (const AmpVoicing& v, bool panelHasCut, float newRate)
{
    voicing = &v;
    rate = newRate;
    lowPassRuns = panelHasCut || v.output.topHz < kAboveTheBandHz;
    coupling.setDcBlockerFreq (v.output.lowCutHz, rate);
    lowPeak.design (belowNyquist (v.output.depthHz, rate), kLowPeakQ, rate);
    highPeak.design (belowNyquist (v.output.presenceHz, rate), kHighPeakQ, rate);
    voiced = v.output.voiceDb != 0.0f;
    voicePeak.setPeak (v.output.voiceDb, belowNyquist (v.output.voiceHz, rate), v.output.voiceQ, rate);
    // Only the targets change here: the peaks were just designed at their current gains, so they
    // glide to the new voicing unless snap follows.
    updatePeaks();
    setCut (cutKnob);
    if (cabinet != nullptr)
        cabinet->setCabinet (v.output.cabinet, rate);
}

void AmpOutputSection::setPresence (float x)
{
    presenceDb = (x - 0.5f) * voicing->output.presenceSpanDb;
    updatePeaks();
}

void AmpOutputSection::setDepth (float x)
{
    depthDb = (x - 0.5f) * voicing->output.depthSpanDb;
    updatePeaks();
}

void AmpOutputSection::updatePeaks()
{
    // With feedback 0.25, openLoop is 0.75: the low peak aims at 3 dB and the high peak at 3.75
    // dB, before the knobs' offsets.
    const float openLoop = 1.0f - std::clamp (voicing->power.feedback, 0.0f, 1.0f);
    lowPeak.targetDb = openLoop * kResonanceLiftDb + depthDb;
    highPeak.targetDb = openLoop * kInductanceLiftDb + presenceDb;
}

void AmpOutputSection::setCut (float x)
{
    cutKnob = x;
    // The corner falls along a log sweep.
    const float top = voicing->output.topHz;
    // From a top of 8000 Hz and a lowest corner of 2000 Hz, x = 0.5 gives 8000 · 0.25^0.5 = 4000
    // Hz.
    const float hz = top * std::pow (voicing->output.cutLowestHz / top, std::clamp (x, 0.0f, 1.0f));
    cutFilter.setLowpassFreq (belowNyquist (hz, rate), rate);
}

void AmpOutputSection::step()
{
    lowPeak.step();
    highPeak.step();
}

void AmpOutputSection::snap()
{
    lowPeak.snap();
    highPeak.snap();
}

void AmpOutputSection::process (float* x, uint32_t n)
{
    coupling.processDcBlocker (x, x, n);
    lowPeak.filter.process (x, x, n);
    highPeak.filter.process (x, x, n);
    if (voiced)
        voicePeak.process (x, x, n);
    if (lowPassRuns)
        cutFilter.processLowpass (x, x, n);
}

void AmpOutputSection::processCabinet (float* x, uint32_t n)
{
    if (cabinet != nullptr)
        cabinet->process (x, x, n);
}

void AmpOutputSection::reset()
{
    coupling.reset();
    cutFilter.reset();
    lowPeak.filter.reset();
    highPeak.filter.reset();
    voicePeak.reset();
    if (cabinet != nullptr)
        cabinet->reset();
}
} // namespace DSPLib
