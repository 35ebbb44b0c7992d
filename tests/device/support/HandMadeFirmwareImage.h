#pragma once

// A firmware image whose sums are worked out by hand, for the tests of the fitness check and of
// the updates that refuse an unfit image.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::device::testing
{
/** size bytes (a multiple of four, past the record copy at 1024) whose word sum without the copy
    is 0x80000201 by construction: word 0 holds 1, word 1 holds 0x200, the last word 0x80000000,
    every other byte 0. That sum is written into the copy's sum field, so the image is fit. */
inline std::vector<uint8_t> handMadeFirmwareImage (std::size_t size)
{
    std::vector<uint8_t> image (size, 0);
    image[0] = 0x01;
    image[5] = 0x02;
    image[size - 1] = 0x80;
    const uint8_t sum[4] = { 0x01, 0x02, 0x00, 0x80 };
    std::copy (sum, sum + 4, image.begin() + 1024 + 16);
    return image;
}
} // namespace qm::device::testing
