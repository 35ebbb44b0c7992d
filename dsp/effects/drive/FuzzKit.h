#pragma once

#include "framework/AudioNonLinearCurve.h"
#include "framework/SplitterTable.h"

#include <cstdint>

namespace DSPLib
{
/** The pieces the fuzz family shares: its tone voicing, its level law and its two shapers. */
struct FuzzKit
{
    /** The fuzz tone: dark and quiet at 0 (mids and lows only, −27.5 dB), a scooped middle,
        full and bright at 1 (unity mids and highs). */
    static const SplitterVoicings kToneVoicing;

    /** Any thread: the quintic level law, 0 at 0, 0.3 at 0.5, 0.9990003 at 1 (double, stored as
        float). */
    static float fuzzLevelTaper (float v);

    /** The symmetric rational fuzz curve, y = sign(x)·493.386932·a/(1 + 1053.32898·a − 11.5603256·a²),
        a = |x|: small-signal gain 493, 0.473151 at |x| = 1. */
    static AudioNonLinearCurve makeFuzzCurve();

    /** Any thread: the inverting asymmetric shaper at gain 1 (AsymmetricFuzzShaper::shape): silence
        maps to −0.82714, a small positive input towards −1.5115, a small negative one towards
        +0.9615. The pedals run it anti-aliased through an AsymmetricFuzzShaper. */
    static float asymmetricFuzzShape (float x);
};
} // namespace DSPLib
