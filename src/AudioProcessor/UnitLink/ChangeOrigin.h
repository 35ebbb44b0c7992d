#pragma once

#include <cstdint>

/** Who made a change of a block model, passed as the change's sender. Only the addresses of the
    shared values below count: any other sender, and no sender, is neither (0), so an unrelated
    pointer a caller passes can never mute the page or the unit by accident.

    Any thread: constants. */
namespace ChangeOrigin
{
constexpr uint8_t kPageBit = 1; // made by the page: the page is not told again
constexpr uint8_t kUnitBit = 2; // came from the unit: not sent back to it

/** The senders to pass. */
void* fromPage();
void* fromUnit();

/** The bits a sender carries: 1, 2, or 0 for anything that is not one of the shared values. */
uint8_t of (const void* sender);
} // namespace ChangeOrigin
