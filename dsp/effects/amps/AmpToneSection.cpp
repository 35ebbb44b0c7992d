/*
 * Shapes the tone of the oversampled signal, either through one passive stack with a fixed makeup
 * gain or through separate shelves and peaks, then through the optional extras. configure has to
 * run before any setter or process, since they all read the voicing through the pointer it stores;
 * that voicing must outlive this object. Bass, middle, treble and the mid choice are remembered
 * across a later configure, while the other controls return to flat and have to be set again by
 * the caller. Setters redesign filters immediately and leave their histories alone.
 */
#include "AmpToneSection.h"

#include "AmpPanel.h"

#include "framework/SampleRate.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    constexpr float kShelfSlope = 2.0f; // S = 0.5: the gentle shelves of active tone controls
}

void AmpToneSection::configure (const AmpVoicing::Tone& tone, Extras panelExtras, float raisedRate)
{
    // A null pointer marks the first call, the only one that takes knob positions from the
    // voicing; a later call, for a new rate say, must not overwrite what the player has set.
    const bool first = voicing == nullptr;
    voicing = &tone;
    extras = panelExtras;
    rate = raisedRate;
    if (first)
    {
        bass = tone.bass;
        middle = tone.middle;
        treble = tone.treble;
    }

    if (tone.passive)
    {
        // The loss of the stack with every knob at noon is made up, so that the stages after it
        // see the level the voicing's gains were set for.
        stack.setType (int32_t (tone.stack), rate);
        // Noon is set only to measure the gains; updateStack below puts the real knob positions
        // back.
        stack.setKnobs (0.5f, 0.5f, 0.5f);
        // The loudest of the three bands is brought to unity: gains of 0.2, 0.1 and 0.25 give a
        // makeup of 4. The 1e-3 floor avoids a division by zero and limits the makeup to 1000.
        stackMakeup = 1.0f / std::max ({ stack.getLowGain(), stack.getMidGain(), stack.getHighGain(), 1e-3f });
        updateStack();
    }
    else
    {
        designBass();
        designMiddle();
        designTreble();
    }
    setUpperMiddle (0.5f);
    deepShelf.setLowShelf (0.0f, belowNyquist (tone.deepHz, rate), 4.0f, rate);
    setContour (0.0f);
    setBody (0.0f);
}

void AmpToneSection::updateStack()
{
    // The stack takes its three knobs together, so a change to one passes the stored values of the
    // other two as well.
    stack.setKnobs (bass, middle, treble);
}

void AmpToneSection::designBass()
{
    lowShelf.setLowShelf (AmpPanelRows::eqDb (bass), belowNyquist (voicing->bassHz, rate), kShelfSlope, rate);
}

void AmpToneSection::designMiddle()
{
    const float hz = midChoice >= 0 ? voicing->midChoices[size_t (midChoice)] : voicing->middleHz;
    midPeak.setPeak (AmpPanelRows::eqDb (middle), belowNyquist (hz, rate), voicing->middleQ, rate);
}

void AmpToneSection::designTreble()
{
    highShelf.setHighShelf (AmpPanelRows::eqDb (treble), belowNyquist (voicing->trebleHz, rate), kShelfSlope, rate);
}

void AmpToneSection::setBass (float x)
{
    bass = x;
    voicing->passive ? updateStack() : designBass();
}

void AmpToneSection::setMiddle (float x)
{
    middle = x;
    voicing->passive ? updateStack() : designMiddle();
}

void AmpToneSection::setTreble (float x)
{
    treble = x;
    voicing->passive ? updateStack() : designTreble();
}

void AmpToneSection::setUpperMiddle (float x)
{
    upperMidPeak.setPeak (AmpPanelRows::eqDb (x), belowNyquist (voicing->upperMiddleHz, rate), voicing->upperMiddleQ, rate);
}

void AmpToneSection::setMidChoice (int32_t choice)
{
    // Once a choice is made, midChoice stays at 0 or above, so the voicing's own middle frequency
    // is no longer used.
    midChoice = std::clamp (choice, int32_t (0), AmpVoicing::kMidChoices - 1);
    if (! voicing->passive)
        designMiddle();
}

void AmpToneSection::setDeep (bool on)
{
    // Off is a 0 dB shelf, not a bypass, so the filter keeps running across the switch.
    deepShelf.setLowShelf (on ? voicing->deepDb : 0.0f, belowNyquist (voicing->deepHz, rate), 4.0f, rate);
}

void AmpToneSection::setContour (float x)
{
    // The maximum may be negative: with −12 dB, x = 0.5 cuts by 6 dB and x = 0 is flat.
    contourPeak.setPeak (x * voicing->contourMaxDb, belowNyquist (voicing->contourHz, rate), 0.8f, rate);
}

void AmpToneSection::setBody (float x)
{
    bodyPeak.setPeak (x * voicing->bodyMaxDb, belowNyquist (voicing->bodyHz, rate), 1.2f, rate);
}

void AmpToneSection::process (float* x, uint32_t m)
{
    if (voicing->passive)
    {
        stack.process (x, x, m);
        // The makeup stays at its noon value while the knobs move, so the level changes of the
        // stack itself remain audible.
        for (uint32_t i = 0; i < m; ++i)
            x[i] *= stackMakeup;
    }
    else
    {
        lowShelf.process (x, x, m);
        midPeak.process (x, x, m);
        if (extras.upperMiddle)
            upperMidPeak.process (x, x, m);
        highShelf.process (x, x, m);
    }
    if (extras.deep)
        deepShelf.process (x, x, m);
    if (extras.contour)
        contourPeak.process (x, x, m);
    if (extras.body)
        bodyPeak.process (x, x, m);
}

void AmpToneSection::reset()
{
    stack.reset();
    // Filters the current panel does not run are cleared too.
    for (FiltBiQuad* filter : { &lowShelf, &midPeak, &upperMidPeak, &highShelf, &deepShelf, &contourPeak, &bodyPeak })
        filter->reset();
}
} // namespace DSPLib
