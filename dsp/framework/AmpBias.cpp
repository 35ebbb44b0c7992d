/*
 * Prepares a tube stage's bias values: the constructor fixes the DC blocker, and setup derives the
 * rest.
 */
#include "AmpBias.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    float coefficientFor (double seconds, float sampleRate)
    {
        return float (1.0 - std::exp (-1.0 / (seconds * double (sampleRate))));
    }
} // namespace

AmpBias::AmpBias()
{
    dcBlocker.setDcBlockerPole (0.995f);
}

void AmpBias::setup (float p1, float p2, float p3, float p4, float p5, float sampleRate)
{
    // p5 divides two of the entries, so it must not be 0.
    shift = { p1, p2, 2.0f * p3 / p5, 2.0f * p4 / p5 + 1.0f, p5 };
    setUp = true;
    attack = coefficientFor (0.001, sampleRate);
    release = coefficientFor (0.0025, sampleRate);
}
} // namespace DSPLib
