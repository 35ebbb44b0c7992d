#pragma once

#include <cstdint>
#include <string>

namespace DSPLib
{
/** The mastering processors take their choices as n × 0.001 and accept only the exact float
    values 0.0f, 0.001f, 0.002f ...: returns n for a value equal to one of the first count of them,
    else -1 (the caller keeps or falls back to its own default). */
int32_t exactChoice (float value, int32_t count);

/** The text of the parameters the mastering panels draw themselves: empty. */
inline std::wstring emptyText (float) { return {}; }
} // namespace DSPLib
