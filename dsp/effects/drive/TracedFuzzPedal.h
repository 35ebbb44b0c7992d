#pragma once

#include "DrivePedal.h"

namespace DSPLib
{
/** The base of the two fuzz pedals that trace their setter: every setParameter call writes
    "fxBigMuff::setParameter, idx:%d, value:%f\n" (from the calling thread, through the trace sink,
    which prints off the audio thread), and construction and every rate change write the line for
    each stored value, indices 2, 1, 0. Parameters: level (0), tone (1), drive (2). */
class TracedFuzzPedal : public DrivePedal
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kTone,
        kDrive,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.5f), knob (0.5f), knob (0.6f) };
    static constexpr DriveRole kRoles[kNumParameters] { DriveRole::level, DriveRole::tone, DriveRole::drive };
    static constexpr const char* kTraceFormat = "fxBigMuff::setParameter, idx:%d, value:%f\n";

    /** Not while processing (a control thread): redesigns, then traces the stored values. */
    void onSampleRateChanged() override;

protected:
    /** design must outlive the object (static data). */
    explicit TracedFuzzPedal (const DrivePedalDesign& design);

private:
    void traceStoredValues();
};
} // namespace DSPLib
