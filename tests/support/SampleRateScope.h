#pragma once

#include "framework/SampleRate.h"

namespace testsupport
{
/** Sets the process-wide sample rate, the rate a new effect starts with, for one scope and
    restores the previous rate at its end. Effects that exist already keep their own rate. */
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
