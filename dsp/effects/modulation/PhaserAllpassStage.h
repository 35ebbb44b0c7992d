#pragma once

namespace DSPLib
{
/** One first-order allpass section, y = c·x + x[n-1] - c·y[n-1], held in double precision with the
    previous output rounded to float. Phasers and vibes chain several and sweep the coefficient.
    Audio thread. */
class PhaserAllpassStage
{
public:
    void setCoefficient (float c) { coefficient = double (c); }
    /** Clears the previous input and output; the coefficient stays. */
    void clear()
    {
        previousInput = 0.0;
        previousOutput = 0.0;
    }
    float process (float x)
    {
        const double y = coefficient * double (x) + previousInput - coefficient * previousOutput;
        previousInput = double (x);
        previousOutput = double (float (y));
        return float (y);
    }

private:
    double coefficient = 1.0;
    double previousInput = 0.0;
    double previousOutput = 0.0;
};
} // namespace DSPLib
