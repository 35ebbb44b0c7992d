#pragma once

// The reliability sweep's assertions, shared by every host's test program.

#include "PluginSweep.h"

namespace hostsupport
{
/** The rates every host sweeps. */
inline constexpr double kSweepRates[] { 44100.0, 48000.0, 96000.0 };

/** 1,000 random block sizes (0 and 1 among them) render what 512-sample blocks render, within 1e-5;
    both renders are finite, free of subnormals and not silent. */
void checkRandomBlocks (const PluginFactory& factory, double rate);

/** Fixed block sizes from 1 to 4096 render what 512-sample blocks render, within 1e-5. */
void checkFixedBlocks (const PluginFactory& factory, double rate);

/** Automation every 32 samples: finite, free of subnormals, no allocation after the first block,
    and no lock but the one the format wrapper holds around the processor's block and, when the
    host changes parameters, those of JUCE's parameter objects. */
void checkAutomation (const PluginFactory& factory, double rate);
} // namespace hostsupport
