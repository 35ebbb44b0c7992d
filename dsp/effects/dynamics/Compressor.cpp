/*
 * Passes each 0..1 knob to the band engine, then writes to the shared trace sink what the engine
 * made of it. The values are read back after the set call, so a trace shows the settings in force.
 * Attack and release become coefficients of the stored rate, so the rate has to be set before
 * them.
 */
#include "Compressor.h"

#include "framework/TraceSink.h"

namespace DSPLib
{
Compressor::Compressor() : engine (kMasteringRange) { TraceSink::instance().startPrinting(); }

void Compressor::setAttack (float knob)
{
    engine.setAttack (knob);
    TraceSink::instance().write ("Compressor setAttack attack_time:%f, attack_amount:%f\n",
                                 double (engine.getAttackSeconds()), double (engine.getAttackCoefficient()));
}

void Compressor::setRelease (float knob)
{
    engine.setRelease (knob);
    TraceSink::instance().write ("Compressor setRelease release_time:%f, release_amount:%f\n",
                                 double (engine.getReleaseSeconds()), double (engine.getReleaseCoefficient()));
}

void Compressor::setThreshold (float knob)
{
    // With the -60 dB floor and 60 dB span, knob 0.5 gives -30 dB, about 0.0316 linear.
    engine.setThreshold (knob);
    TraceSink::instance().write ("Compressor setThreshold threshold:%f, logthresh:%f\n",
                                 double (engine.getThresholdLinear()), double (engine.getThresholdDb()));
}

void Compressor::setRatio (float knob)
{
    engine.setRatio (knob);
    TraceSink::instance().write ("Compressor setRatio ratioValue:%f, comp_ratio:%f\n", double (knob),
                                 double (engine.getRatio()));
}

void Compressor::setGain (float knob)
{
    engine.setGain (knob);
    TraceSink::instance().write ("Compressor setGain output_gain:%f\n", double (engine.getMakeUpGain()));
}
} // namespace DSPLib
