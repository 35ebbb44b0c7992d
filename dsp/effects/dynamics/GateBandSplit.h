#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"

namespace DSPLib
{
/** A signal's two low-passes at the gate's band edges: what lies below 1 kHz and below 300 Hz. */
struct GateSplitSample
{
    float below1000;
    float below300;
};

/** The band split of a gate with two one-pole low-passes (6 dB per octave). */
class OnePoleBandSplit
{
public:
    /** Not while processing (or audio thread on a rate change). */
    void design (float sampleRate);
    /** Audio thread. */
    void reset();
    /** Audio thread. */
    GateSplitSample split (float x) { return { below1000.lowpassSample (x), below300.lowpassSample (x) }; }
    /** Audio thread: false once a non-finite sample has entered the state. */
    bool isFinite() const;

private:
    FiltOnePole below1000;
    FiltOnePole below300;
};

/** The band split of a gate with two second-order low-passes (Q 0.7). */
class BiQuadBandSplit
{
public:
    void design (float sampleRate);
    void reset();
    GateSplitSample split (float x) { return { below1000.tick (x), below300.tick (x) }; }
    bool isFinite() const;

private:
    FiltBiQuad below1000;
    FiltBiQuad below300;
};
} // namespace DSPLib
