#pragma once

#include "AmpVoicing.h"

#include "framework/FiltBiQuad.h"
#include "framework/Tonestack.h"

#include <cstdint>

namespace DSPLib
{
/** The tone section of a voiced amp, in the oversampled stream: either a passive stack (the
    Tonestack building block, its insertion loss at noon made up) or active controls (a low shelf,
    a mid peak and a high shelf, flat at noon), followed by the extras some panels have (a second
    mid peak among the active ones, a deep shelf, a mid contour, a body resonance), each run only
    when the panel has its control.

    Knob positions are 0..1; the active controls take them through AmpPanelRows::eqDb.

    Threads: configure while no block runs; everything else on the audio thread. Nothing here
    allocates. */
class AmpToneSection
{
public:
    /** The controls the panel has besides bass, middle and treble. */
    struct Extras
    {
        bool upperMiddle = false;
        bool deep = false;
        bool contour = false;
        bool body = false;
    };

    /** Designs for the voicing at the oversampled rate; the knobs start at the voicing's fixed
        positions and keep the positions set since. */
    void configure (const AmpVoicing::Tone& voicing, Extras extras, float raisedRate);

    void setBass (float x);
    void setMiddle (float x);
    void setTreble (float x);
    /** Active only: the second mid peak. */
    void setUpperMiddle (float x);
    /** The active mid peak's frequency: one of the voicing's choices. */
    void setMidChoice (int32_t choice);
    void setDeep (bool on);
    void setContour (float x);
    void setBody (float x);

    /** m raised-rate samples in place. */
    void process (float* x, uint32_t m);
    /** Clears every filter history; designs and knobs stay. */
    void reset();

private:
    void updateStack();
    void designBass();
    void designMiddle();
    void designTreble();

    const AmpVoicing::Tone* voicing = nullptr;
    Extras extras;
    float rate = 88200.0f;
    float bass = 0.5f;
    float middle = 0.5f;
    float treble = 0.5f;
    int32_t midChoice = -1; ///< −1: the voicing's own middle frequency

    Tonestack stack;
    float stackMakeup = 1.0f;
    FiltBiQuad lowShelf, midPeak, upperMidPeak, highShelf;
    FiltBiQuad deepShelf, contourPeak, bodyPeak;
};
} // namespace DSPLib
