#pragma once

#include "LinearPhaseFilterCore.h"
#include "framework/Convolution.h"

namespace DSPLib
{
/** One band of the linear-phase EQ: its design (LinearPhaseFilterCore) and the running FIR, on
    the convolution engine. Every setter traces, stores and designs again at once; the input history
    carries across redesigns (only reset clears it). Frequencies arrive in cycles per sample.
    Audio thread (or while not processing): a redesign neither allocates nor locks. */
class LinearPhaseFilterProcess
{
public:
    /** May allocate: the convolver for the band's taps and blocks of any size. */
    LinearPhaseFilterProcess();

    void setType (int32_t type);
    void setFreq (float cyclesPerSample);
    /** A Q of 0 or below is refused: the band keeps its design. */
    void setQ (float q);
    void setDBGain (float gainDb);
    /** Traced only: the design does not depend on the rate (frequencies arrive normalised). */
    void setSampleRate (float rate);

    /** n samples; in and out may be the same array. */
    void process (const float* in, float* out, int32_t n) { convolver.process (in, out, n); }
    /** A silent input history. */
    void reset() { convolver.reset(); }

    const LinearPhaseFilterCore& getCore() const { return core; }

private:
    void redesign (int32_t type, float gainDb, float q, float frequency);

    LinearPhaseFilterCore core;
    StreamingConvolver convolver;
};
} // namespace DSPLib
