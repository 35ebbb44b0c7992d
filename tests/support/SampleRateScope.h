#pragma once

#include "framework/SampleRate.h"

namespace testsupport
{
/** Sets the process-wide sample rate for one scope and restores the previous rate at its end. */
class SampleRateScope
{
public:
    explicit SampleRateScope (float rate) : previous (DSPLib::getProcessSampleRate())
    {
        DSPLib::setProcessSampleRate (rate);
    }
    ~SampleRateScope() { DSPLib::setProcessSampleRate (previous); }

    SampleRateScope (const SampleRateScope&) = delete;
    SampleRateScope& operator= (const SampleRateScope&) = delete;

private:
    float previous;
};
} // namespace testsupport
