#pragma once

// A registered effect made ready to measure: built at a rate, knobs set, switched on and past
// its fades.

#include "FxHarness.h"
#include "SampleRateScope.h"

#include "framework/FxRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport
{
/** Parameter index and value pairs, set in order. */
using FxSettings = std::vector<std::pair<int32_t, float>>;

/** The effect id made at rate with settings applied, switched on and settled (mono); null for an
    id the registry does not know. */
inline std::unique_ptr<DSPLib::IFxCommon> makeSettledFx (const std::string& id, float rate,
                                                         const FxSettings& settings = {})
{
    SampleRateScope scope (rate);
    std::unique_ptr<DSPLib::IFxCommon> fx (DSPLib::FxRegistry::createFx (id));
    if (fx == nullptr)
        return fx;
    for (const auto& [index, value] : settings)
        fx->setParameter (index, value);
    powerOnAndSettle (*fx, 1);
    return fx;
}
} // namespace testsupport
