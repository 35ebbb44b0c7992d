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
        // What the inner block stored (held to its range, NaN refused) is what it will run.
        DecoratorFx::setParameter (zuntTonestack::kModel, value);
        const int32_t model = zuntTonestack::modelOf (DecoratorFx::getParameter (zuntTonestack::kModel));
        if (model >= 0)
            row.store (kRowOfModel[model], std::memory_order_relaxed);
        return;
    }
    const int32_t inner = innerIndexOf (index);
    if (inner >= 0)
        DecoratorFx::setParameter (inner, value);
}

void zuntTonestackReorderParameter::copyStateFrom (IFxCommon& source)
{
    DecoratorFx::copyStateFrom (source);
    // The rows are history (a value naming no model keeps them), so they travel as they are.
    if (auto* other = dynamic_cast<zuntTonestackReorderParameter*> (&source))
        row.store (other->row.load (std::memory_order_relaxed), std::memory_order_relaxed);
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
