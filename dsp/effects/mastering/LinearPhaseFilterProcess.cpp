/*
 * Runs one EQ band by joining the filter design to the convolver. A setter combines its new value
 * with the other three settings read back from the core, which is their sole holder. A refused
 * value is therefore not remembered, and the next setter starts from the last accepted set.
 */
#include "LinearPhaseFilterProcess.h"

#include "framework/TraceSink.h"

namespace DSPLib
{
namespace
{
    constexpr int kMaxBlock = 512;
} // namespace

LinearPhaseFilterProcess::LinearPhaseFilterProcess()
{
    TraceSink::instance().startPrinting();
    convolver.prepare (LinearPhaseFilterCore::kTaps, kMaxBlock);
    // A new core has all-zero taps, so the band gives silence until a known type has been
    // designed.
    convolver.setTaps (core.getTaps().data(), LinearPhaseFilterCore::kTaps);
}

void LinearPhaseFilterProcess::redesign (int32_t type, float gainDb, float q, float frequency)
{
    // After a refusal the core still has its old taps, which the convolver was given earlier, so
    // there is nothing to reload.
    if (core.design (type, gainDb, q, frequency))
        convolver.setTaps (core.getTaps().data(), LinearPhaseFilterCore::kTaps);
}

void LinearPhaseFilterProcess::setType (int32_t type)
{
    TraceSink::instance().write ("LinearPhaseFilterProcess::SetType >> type:%d \n", type);
    redesign (type, core.getGainDb(), core.getQ(), core.getFrequency());
}

void LinearPhaseFilterProcess::setFreq (float cyclesPerSample)
{
    TraceSink::instance().write ("LinearPhaseFilterProcess::SetFreq >> cent_freq:%f \n", double (cyclesPerSample));
    redesign (core.getType(), core.getGainDb(), core.getQ(), cyclesPerSample);
}

void LinearPhaseFilterProcess::setQ (float q)
{
    TraceSink::instance().write ("LinearPhaseFilterProcess::SetQ >> Q:%f \n", double (q));
    redesign (core.getType(), core.getGainDb(), q, core.getFrequency());
}

void LinearPhaseFilterProcess::setDBGain (float gainDb)
{
    TraceSink::instance().write ("LinearPhaseFilterProcess::SetDBGain >> db_Gain:%f \n", double (gainDb));
    redesign (core.getType(), gainDb, core.getQ(), core.getFrequency());
}

void LinearPhaseFilterProcess::setSampleRate (float rate)
{
    TraceSink::instance().write ("LinearPhaseFilterProcess::SetSampleRate >> sample_rate:%f \n", double (rate));
}
} // namespace DSPLib
