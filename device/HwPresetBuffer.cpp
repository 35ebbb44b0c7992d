#include "HwPresetBuffer.h"

#include <cstring>

namespace qm::device
{
bool HwPresetBuffer::append (const void* source, std::size_t count)
{
    if (length > kCapacity || count > kCapacity - length || (source == nullptr && count > 0))
        return false;
    if (count > 0)
        std::memcpy (bytes.data() + length, source, count);
    length += count;
    return true;
}

bool HwPresetBuffer::assign (const void* source, std::size_t count)
{
    if (source == nullptr)
        return true;
    if (count > kCapacity)
        return false;
    std::memcpy (bytes.data(), source, count);
    length = count;
    return true;
}

uint8_t HwPresetBuffer::byteSum() const
{
    const std::size_t valid = length < kCapacity ? std::size_t (length) : kCapacity;
    uint8_t sum = 0;
    for (std::size_t i = 0; i < valid; ++i)
        sum = uint8_t (sum + bytes[i]);
    return sum;
}
} // namespace qm::device
