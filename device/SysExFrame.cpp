#include "SysExFrame.h"

namespace qm::device
{
int encode7Bit (uint8_t* out, int outCapacity, const uint8_t* in, int n)
{
    if (n <= 0)
        return 0;
    if (out == nullptr || in == nullptr || outCapacity < packedLength (n))
        return -1;

    int written = 0;
    for (int groupStart = 0; groupStart < n; groupStart += 7)
    {
        const int groupSize = n - groupStart < 7 ? n - groupStart : 7;
        uint8_t flags = 0;
        for (int i = 0; i < groupSize; ++i)
            flags = uint8_t (flags | ((in[groupStart + i] >> 7) << i));
        out[written++] = flags;
        for (int i = 0; i < groupSize; ++i)
            out[written++] = uint8_t (in[groupStart + i] & 0x7F);
    }
    return written;
}

int decode7Bit (const uint8_t* packed, uint8_t* out, int outCapacity, int m)
{
    const int total = unpackedLength (m);
    if (total == 0)
        return 0;
    if (packed == nullptr || out == nullptr || outCapacity < total)
        return -1;

    int written = 0;
    for (int groupStart = 0; m - groupStart >= 2; groupStart += 8)
    {
        const uint8_t flags = packed[groupStart];
        const int groupSize = m - groupStart - 1 < 7 ? m - groupStart - 1 : 7;
        for (int i = 0; i < groupSize; ++i)
            out[written++] = uint8_t (packed[groupStart + 1 + i] | (((flags >> i) & 1) << 7));
    }
    return written;
}

namespace
{
    uint8_t checksumOf (const uint8_t* packed, int m)
    {
        uint8_t sum = 0;
        for (int i = 0; i < m; ++i)
            sum = uint8_t (sum ^ packed[i]);
        return uint8_t (sum & 0x7F);
    }
} // namespace

int buildSysExFrame (uint8_t channel, uint8_t messageClass, uint8_t command, const uint8_t* payload, int n,
                     uint8_t* out, int outCapacity)
{
    const int m = payload != nullptr && n > 0 ? packedLength (n) : 0;
    if (out == nullptr || outCapacity < m + kFrameOverhead)
        return 0;

    out[0] = kFrameStart;
    out[1] = kProtocolMarker;
    out[2] = channel;
    out[3] = 0;
    out[4] = messageClass;
    out[5] = command;
    if (m > 0)
        encode7Bit (out + kFrameHeaderSize, outCapacity - kFrameOverhead, payload, n);
    out[3] = checksumOf (out + kFrameHeaderSize, m);
    out[kFrameHeaderSize + m] = kFrameEnd;
    return m + kFrameOverhead;
}

bool isValidSysExFrame (const uint8_t* bytes, int length)
{
    if (bytes == nullptr || length < kFrameOverhead)
        return false;
    if (bytes[0] != kFrameStart || bytes[length - 1] != kFrameEnd)
        return false;
    return checksumOf (bytes + kFrameHeaderSize, length - kFrameOverhead) == bytes[3];
}

int getFramePayload (const uint8_t* frame, int length, uint8_t* out, int outCapacity)
{
    if (length < kFrameOverhead)
        return -1;
    return decode7Bit (frame + kFrameHeaderSize, out, outCapacity, length - kFrameOverhead);
}
} // namespace qm::device
