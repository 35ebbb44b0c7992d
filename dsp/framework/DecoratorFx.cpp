/*
 * Destruction frees the inner effect only if owned; otherwise it outlives the decorator.
 */
#include "DecoratorFx.h"

namespace DSPLib
{
DecoratorFx::~DecoratorFx()
{
    if (ownsInner)
        delete inner;
}
} // namespace DSPLib
