#pragma once

#include "FiltOnePole.h"

#include <array>

namespace DSPLib
{
/** The operating-point shift of a tube stage: a DC blocker (pole 0.995), five shift parameters
    and the attack and release coefficients (1 ms, 2.5 ms) of an envelope. */
class AmpBias : public LibCommon
{
public:
    AmpBias();

    /** Stores p1, p2, 2·p3/p5, 2·p4/p5 + 1 and p5, marks the shift as set up, and computes the
        envelope coefficients at sampleRate. */
    void setup (float p1, float p2, float p3, float p4, float p5, float sampleRate);

    const std::array<float, 5>& getShift() const { return shift; }
    bool isSetUp() const { return setUp; }
    float getAttack() const { return attack; }
    float getRelease() const { return release; }
    float getEnvelope() const { return envelope; }
    const FiltOnePole& getDcBlocker() const { return dcBlocker; }

private:
    FiltOnePole dcBlocker;
    std::array<float, 5> shift {};
    bool setUp = false;
    float attack = 0.0f;
    float release = 0.0f;
    float envelope = 0.0f;
};
} // namespace DSPLib
