#include "BenchSupport.h"

#include "framework/FxRegistry.h"

#include <string>

// Every compressor, gate, hum and hiss filter at its defaults, stereo, 48 kHz, 128-sample blocks of
// noise. Ids still unbuilt in the registry are skipped, so each class is measured once it lands.

namespace
{
const char* const kDynamicsIds[] {
    "LIVE.ThreeBandComp", "LIVE.RedComp",     "Compressor",     "LIVE.BBEOpticalComp", "LIVE.Compressor",
    "LIVE.BlueComp",      "LIVE.KeeleyComp",  "LA2AComp",       "BlueComp",            "LIVE.CompRack",
    "LIVE.BassComp",      "LIVE.LA2A",        "LIVE.NoiseGate", "NoisegateVelst",      "LIVE.ISPDecimator",
    "LIVE.HumReduct",     "LIVE.NoiseFilter", "NoiseFilter",
};

const bool registered = [] {
    for (const char* id : kDynamicsIds)
    {
        const DSPLib::FxTypeInfo* row = DSPLib::FxRegistry::findType (id);
        if (row != nullptr && row->factory != nullptr)
            benchmark::RegisterBenchmark ((std::string ("BM_Dynamics/") + id).c_str(),
                                          [name = std::string (id)] (benchmark::State& state) { zuntbench::runEffect (state, name); });
    }
    return true;
}();
} // namespace
