#include "ChangeOrigin.h"

namespace
{
// Listeners read the byte a sender points to; these are the only bytes they may read.
uint8_t pageOrigin = ChangeOrigin::kPageBit;
uint8_t unitOrigin = ChangeOrigin::kUnitBit;
} // namespace

void* ChangeOrigin::fromPage() { return &pageOrigin; }
void* ChangeOrigin::fromUnit() { return &unitOrigin; }

uint8_t ChangeOrigin::of (const void* sender)
{
    if (sender == &pageOrigin)
        return kPageBit;
    if (sender == &unitOrigin)
        return kUnitBit;
    return 0;
}
