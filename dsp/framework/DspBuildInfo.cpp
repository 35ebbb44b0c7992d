#include "DspBuildInfo.h"

#include <cwchar>

namespace DSPLib
{
namespace
{
    // Fixed stamp of this library release, as the page shows it.
    constexpr int32_t kVersion = 2;
    constexpr const char* kDate = "Mar 15 2016";
    constexpr const char* kTime = "17:09:32";
    constexpr const char* kRevision = "858";

    void writeNarrow (wchar_t (&to)[DspBuildInfo::kTextLength], const char* text)
    {
        // In glibc's wide formats "%s" is the narrow-text conversion.
        std::swprintf (to, DspBuildInfo::kTextLength, L"%s", text);
    }
} // namespace

void getDspBuildInfo (DspBuildInfo& info)
{
    info.version = kVersion;
    writeNarrow (info.date, kDate);
    writeNarrow (info.time, kTime);
    writeNarrow (info.revision, kRevision);
}
} // namespace DSPLib
