#pragma once

#include "ModulatedDelayLine.h"

#include <cstdint>

namespace DSPLib
{
/** A source turning on a circle of 0.18 m, heard through two taps a quarter turn apart: each tap's
    delay is integrated sample by sample from the source's speed over the speed of sound, so a
    speed change keeps both delays continuous. Whatever the speed, tap A swings ±a about 2000
    samples and tap B from 2000 to 2000 + 2a, with a = 0.18 × fs / 345.12 (23 samples at 44.1 kHz).
    One line serves both taps (they would hold the same samples), sized at construction for every
    rate; its reads wrap, and the delays are summed in double and held to their swing so that
    rounding cannot walk them away over hours. Audio thread; no allocation. */
class DopplerRotor
{
public:
    static constexpr float kStartDelay = 2000.0f;
    static constexpr double kRadius = 0.18;
    static constexpr double kSpeedOfSound = 345.12;

    /** Not on the audio thread: a cleared line. */
    DopplerRotor();

    /** Audio thread: one sample in, the sum of the two taps out (a tap may read x itself). */
    float process (float x, float rate, float sampleRate);

    /** Audio thread: silence in the line; phase, delays and write position stay. */
    void clearSamples() { line.clearSamples(); }
    /** Not while processing: silence and the write position at 0 (a rate change). */
    void clear() { line.clear(); }

    float getDelayA() const { return delayA; }
    float getDelayB() const { return delayB; }
    /** The swing a of the taps at a rate, in samples. */
    static float swing (float sampleRate) { return float (kRadius * double (sampleRate) / kSpeedOfSound); }

private:
    /** 2000 samples plus the widest swing (104 samples at 192 kHz), rounded up. */
    static constexpr int32_t kLineLength = 4096;

    ModulatedDelayLine line { kLineLength };
    float phase = 0.0f;
    double moveA = 0.0;
    double moveB = 0.0;
    float delayA = kStartDelay;
    float delayB = kStartDelay;
};
} // namespace DSPLib
