/*
 * Adds tracing of the stored parameter values to a drive pedal, at construction and after each
 * rate change.
 */
#include "TracedFuzzPedal.h"

#include "framework/TraceSink.h"

namespace DSPLib
{
TracedFuzzPedal::TracedFuzzPedal (const DrivePedalDesign& design) : DrivePedal (design)
{
    // The qualified call bypasses the override below, which would trace the values before the
    // defaults are applied.
    DrivePedal::onSampleRateChanged();
    applyDefaults();
    traceSetParameter (kTraceFormat);
    traceStoredValues();
}

void TracedFuzzPedal::onSampleRateChanged()
{
    DrivePedal::onSampleRateChanged();
    traceStoredValues();
}

void TracedFuzzPedal::traceStoredValues()
{
    for (int32_t index : { kDrive, kTone, kLevel })
        TraceSink::instance().write (kTraceFormat, index, double (getParameter (index)));
}
} // namespace DSPLib
