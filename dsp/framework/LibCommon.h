#pragma once

namespace DSPLib
{
/** Root of every DSP object, building block or effect. */
class LibCommon
{
public:
    virtual ~LibCommon() = default;

    /** Recomputes coefficients from the process-wide sample rate. Never called while the object
        is processing: the engine changes rates only while it prepares. */
    virtual void onSampleRateChanged() {}
};
} // namespace DSPLib
