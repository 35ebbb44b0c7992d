#include "zuntTonestackReorderParameter.h"

#include "zuntTonestack.h"

#include <array>

namespace DSPLib
{
namespace
{
    /** One way of showing the inner parameters: how many, and which inner index each outer index
        1 .. count addresses. */
    struct Row
    {
        int32_t count;
        std::array<int32_t, zuntTonestackReorderParameter::kMaxShown> inner;
    };

    using T = zuntTonestack;
    constexpr Row kRows[] = {
        { 3, { T::kBass, T::kMiddle, T::kTreble } },
        { 3, { T::kBand1Gain, T::kBand2Gain, T::kBand4Gain } },
        { 4, { T::kBand1Gain, T::kBand2Frequency, T::kBand2Gain, T::kBand4Gain } },
        { 4, { T::kBand1Gain, T::kBand2Gain, T::kBand3Gain, T::kBand4Gain } },
        { 6, { T::kBand1Gain, T::kBand1Frequency, T::kBand2Gain, T::kBand2Frequency, T::kBand4Gain, T::kBand4Frequency } },
    };

    constexpr int32_t kRowOfModel[zuntTonestack::kNumModels] = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 0, 1, 1, 4, 0 };

    /** The model number a value rounds to, or −1 outside 0..15 (NaN included). */
    int32_t roundedModel (float value)
    {
        const double rounded = double (value * 1000.0f) + 0.5;
        // int() truncates towards zero, so (−1, 16) is exactly the range that gives 0..15.
        if (rounded > -1.0 && rounded < double (zuntTonestack::kNumModels))
            return int32_t (rounded);
        return -1;
    }
} // namespace

zuntTonestackReorderParameter::zuntTonestackReorderParameter() : DecoratorFx (new zuntTonestack())
{
    takeOwnership();
}

int32_t zuntTonestackReorderParameter::getNumParameters()
{
    return kRows[row.load (std::memory_order_relaxed)].count + 1;
}

int32_t zuntTonestackReorderParameter::innerIndexOf (int32_t outerIndex) const
{
    if (outerIndex == 0)
        return zuntTonestack::kModel;
    const Row& current = kRows[row.load (std::memory_order_relaxed)];
    if (outerIndex < 1 || outerIndex > current.count)
        return -1;
    return current.inner[size_t (outerIndex - 1)];
}

void zuntTonestackReorderParameter::setParameter (int32_t index, float value)
{
    if (index == 0)
    {
        const int32_t model = roundedModel (value);
        if (model >= 0)
            row.store (kRowOfModel[model], std::memory_order_relaxed);
        DecoratorFx::setParameter (zuntTonestack::kModel, value);
        return;
    }
    const int32_t inner = innerIndexOf (index);
    if (inner >= 0)
        DecoratorFx::setParameter (inner, value);
}

float zuntTonestackReorderParameter::getParameter (int32_t index)
{
    const int32_t inner = innerIndexOf (index);
    return inner >= 0 ? DecoratorFx::getParameter (inner) : 0.0f;
}

std::wstring zuntTonestackReorderParameter::getParameterText (int32_t index)
{
    const int32_t inner = innerIndexOf (index);
    return inner >= 0 ? DecoratorFx::getParameterText (inner) : std::wstring();
}
} // namespace DSPLib
