/*
 * Times four preamp types in two settings each, through one shared runner. Each benchmark passes a
 * type id and a list of parameter index and value pairs; the runner builds a wrapper from them and
 * hands its processing to runBlocks, which feeds the noise and reports the cost. The indices come
 * from each preamp's own class, so a list belongs only with the id of that class.
 */
#include "BenchSupport.h"

#include "effects/designer/zuntPreamp.h"
#include "effects/designer/zuntPreampCrunch.h"
#include "effects/designer/zuntPreampGlassy.h"
#include "effects/designer/zuntPreampMetal.h"

#include <utility>
#include <vector>

// The designer preamps: 48 kHz, 128-sample blocks, one stereo wrapper (a mono instance per
// channel), at their defaults and at their highest gain (tube stage 5 and full drive; the
// glassy's stage 2 with all its drive, the metal's stage 6), where the tube section clips hardest.

namespace
{
using Settings = std::vector<std::pair<int32_t, float>>;

void runPreamp (benchmark::State& state, const char* id, const Settings& settings)
{
    // Google Benchmark may call this several times while settling the iteration count, so a fresh
    // wrapper keeps one run's state out of the next.
    DSPLib::MultiChannelFx fx (id);
    fx.setNumChannels (2);
    fx.setSampleRate (float (zuntbench::kRate));
    // Applied before the timed loop, so the cost of setting parameters stays out of the figure.
    for (const auto& [index, value] : settings)
        fx.setParameter (index, value);
    fx.powerOn (true);
    zuntbench::runBlocks (state, [&] (DSPLib::ProcessBlock& block) { fx.process (block); });
}

using DSPLib::zuntPreamp, DSPLib::zuntPreampGlassy, DSPLib::zuntPreampCrunch, DSPLib::zuntPreampMetal;
const Settings kPreampHigh { { zuntPreamp::kTubeStage, 1.0f }, { zuntPreamp::kDrive, 1.0f } };
// Here the high-gain end is 0.0 for both parameters, not 1.0 as in the other lists.
const Settings kGlassyHigh { { zuntPreampGlassy::kTubeStage, 0.0f }, { zuntPreampGlassy::kDriveBalance, 0.0f } };
const Settings kCrunchHigh { { zuntPreampCrunch::kTubeStage, 1.0f }, { zuntPreampCrunch::kDrive, 1.0f } };
// Sets the stage alone; every other parameter keeps its default.
const Settings kMetalHigh { { zuntPreampMetal::kTubeStage, 1.0f } };
} // namespace

// An empty list makes the settings loop run zero times, leaving the defaults.
static void BM_Preamp (benchmark::State& state) { runPreamp (state, "zunt.preamp", {}); }
static void BM_PreampGlassy (benchmark::State& state) { runPreamp (state, "zunt.glassypreamp", {}); }
static void BM_PreampCrunch (benchmark::State& state) { runPreamp (state, "zunt.crunchpreamp", {}); }
static void BM_PreampMetal (benchmark::State& state) { runPreamp (state, "zunt.metalpreamp", {}); }
static void BM_PreampHighGain (benchmark::State& state) { runPreamp (state, "zunt.preamp", kPreampHigh); }
static void BM_PreampGlassyHighGain (benchmark::State& state) { runPreamp (state, "zunt.glassypreamp", kGlassyHigh); }
static void BM_PreampCrunchHighGain (benchmark::State& state) { runPreamp (state, "zunt.crunchpreamp", kCrunchHigh); }
static void BM_PreampMetalHighGain (benchmark::State& state) { runPreamp (state, "zunt.metalpreamp", kMetalHigh); }

BENCHMARK (BM_Preamp);
BENCHMARK (BM_PreampGlassy);
BENCHMARK (BM_PreampCrunch);
BENCHMARK (BM_PreampMetal);
BENCHMARK (BM_PreampHighGain);
BENCHMARK (BM_PreampGlassyHighGain);
BENCHMARK (BM_PreampCrunchHighGain);
BENCHMARK (BM_PreampMetalHighGain);
