#pragma once

#include <cstdint>

namespace DSPLib
{
/** The DSP library's build stamp, shown by the page's "DSP.getInfo". */
struct DspBuildInfo
{
    static constexpr int kTextLength = 1024;

    int32_t version = 0;
    wchar_t date[kTextLength] = {};
    wchar_t time[kTextLength] = {};
    wchar_t revision[kTextLength] = {};
};

void getDspBuildInfo (DspBuildInfo& info);
} // namespace DSPLib
