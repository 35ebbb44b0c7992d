#pragma once

namespace DSPLib
{
/** Root of every DSP object, building block or effect. */
class LibCommon
{
public:
    virtual ~LibCommon() = default;

    /** Effects: recomputes every design for the effect's own sample rate (FxCommon::getSampleRate).
        Building blocks take the rate as an argument of their designs instead. Never called while
        the object is processing: the engine changes rates only while it prepares. */
    virtual void onSampleRateChanged() {}
};
} // namespace DSPLib
