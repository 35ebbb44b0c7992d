#include "BenchSupport.h"

#include "framework/FxRegistry.h"

#include <cstring>
#include <string>

// Every delay at its defaults, stereo (two instances for the mono classes), 48 kHz, 128-sample
// blocks of noise. Registered from the registry, so each delay class is measured once it is built.

namespace
{
bool isDelay (const DSPLib::FxTypeInfo& row)
{
    return row.factory != nullptr && std::strstr (row.className, "Delay") != nullptr && std::strncmp (row.id, "ZPDelay.", 8) != 0;
}

const bool registered = [] {
    for (const auto& row : DSPLib::FxRegistry::getTypeTable())
        if (isDelay (row))
            benchmark::RegisterBenchmark ((std::string ("BM_Delay/") + row.id).c_str(),
                                          [id = std::string (row.id)] (benchmark::State& state) { zuntbench::runEffect (state, id); });
    return true;
}();
} // namespace
