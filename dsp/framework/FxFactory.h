#pragma once

#include "IFxCommon.h"

#include <cstddef>

namespace DSPLib
{
/** One registry entry: makes effects of one class. Factories live for the whole process. */
class IFxFactory
{
public:
    /** Any thread: a new, bypassed effect that the caller owns and deletes through IFxCommon. */
    virtual IFxCommon* create() = 0;
    virtual ~IFxFactory() = default;
    /** Byte size of the effect class. */
    virtual size_t objectSize() = 0;
};

template <typename T>
class FxFactory final : public IFxFactory
{
public:
    IFxCommon* create() override { return new T(); }
    size_t objectSize() override { return sizeof (T); }
};
} // namespace DSPLib
