#pragma once

// A registered effect made ready to measure: built at a rate, knobs set, switched on and past
// its fades.

#include "FxHarness.h"
#include "SampleRateScope.h"

#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport
{
/** Parameter index and value pairs, set in order. */
using FxSettings = std::vector<std::pair<int32_t, float>>;

/** Every parameter of the effect id at value, in index order. */
inline FxSettings everyKnobAt (const std::string& id, float value)
{
    const std::unique_ptr<DSPLib::IFxCommon> probe (DSPLib::FxRegistry::createFx (id));
    FxSettings settings;
    for (int32_t i = 0; i < probe->getNumParameters(); ++i)
        settings.push_back ({ i, value });
    return settings;
}

/** The effect id made at the process-wide rate with settings applied, switched on and settled
    (mono); null for an id the registry does not know. */
inline std::unique_ptr<DSPLib::IFxCommon> makeSettledAtProcessRate (const std::string& id, const FxSettings& settings = {})
{
    std::unique_ptr<DSPLib::IFxCommon> fx (DSPLib::FxRegistry::createFx (id));
    if (fx == nullptr)
        return fx;
    for (const auto& [index, value] : settings)
        fx->setParameter (index, value);
    powerOnAndSettle (*fx, 1);
    return fx;
}

/** The effect id made at rate with settings applied, switched on and settled (mono); null for an
    id the registry does not know. */
inline std::unique_ptr<DSPLib::IFxCommon> makeSettledFx (const std::string& id, float rate,
                                                         const FxSettings& settings = {})
{
    SampleRateScope scope (rate);
    return makeSettledAtProcessRate (id, settings);
}

/** The effect id made at the process-wide rate and given rate as its own (setSampleRate and
    updateSampleRate); null for an id the registry does not know. */
inline std::unique_ptr<DSPLib::IFxCommon> makeAtOwnRate (const std::string& id, float rate)
{
    std::unique_ptr<DSPLib::IFxCommon> fx (DSPLib::FxRegistry::createFx (id));
    if (fx != nullptr)
    {
        fx->setSampleRate (rate);
        fx->updateSampleRate();
    }
    return fx;
}

/** makeAtOwnRate switched on and settled over channels; expects the registry to know id. */
inline std::unique_ptr<DSPLib::IFxCommon> makeSettledAtOwnRate (const std::string& id, float rate, int channels)
{
    auto fx = makeAtOwnRate (id, rate);
    EXPECT_NE (fx, nullptr) << id;
    powerOnAndSettle (*fx, channels);
    return fx;
}

/** The effect id made at 44.1 kHz with settings applied, then moved to rate (setSampleRate and
    updateSampleRate), switched on and settled: what makeSettledFx (id, rate, settings) makes, if
    the rate change leaves nothing behind. */
inline std::unique_ptr<DSPLib::IFxCommon> makeSwitchedToRate (const std::string& id, float rate,
                                                              const FxSettings& settings = {})
{
    std::unique_ptr<DSPLib::IFxCommon> fx;
    {
        SampleRateScope scope (44100.0f);
        fx.reset (DSPLib::FxRegistry::createFx (id));
    }
    for (const auto& [index, value] : settings)
        fx->setParameter (index, value);
    fx->setSampleRate (rate);
    fx->updateSampleRate();
    powerOnAndSettle (*fx, 1);
    return fx;
}

/** Expects id moved to rate (makeSwitchedToRate) to render input, mono in 128-sample blocks,
    exactly as one built at that rate (makeSettledFx), both with settings. */
inline void expectRateSwitchLikeBuilt (const std::string& id, float rate, const FxSettings& settings,
                                       const std::vector<float>& input)
{
    auto switched = makeSwitchedToRate (id, rate, settings);
    auto built = makeSettledFx (id, rate, settings);
    EXPECT_EQ (processMono (*switched, input, 128), processMono (*built, input, 128));
}
} // namespace testsupport
