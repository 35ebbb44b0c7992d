#pragma once

#include <cstdint>

namespace qm::device
{
/** The unit's framed SysEx message and the 7-bit packing of its payload.

    Layout: F0, protocol marker 01, channel, checksum, class, command, packed payload, F7. The
    checksum is the XOR of the packed payload bytes, masked to 7 bits. The payload travels in
    groups of up to 7 bytes, each preceded by a flag byte holding the groups' bit 7s.

    Free functions over caller-owned buffers: none allocates, none keeps state, any thread.
    Every writer is told its destination's capacity and refuses (writing nothing) what would not
    fit, so a long message from the unit is never written past a buffer nor silently cut. */

constexpr uint8_t kFrameStart = 0xF0;
constexpr uint8_t kFrameEnd = 0xF7;
constexpr uint8_t kProtocolMarker = 0x01;
constexpr int kFrameHeaderSize = 6;
/** Header and end byte: the length of a frame with an empty payload. */
constexpr int kFrameOverhead = kFrameHeaderSize + 1;

/** The buffers every exchange uses: payloads before packing, whole frames, firmware replies. */
constexpr int kPayloadCapacity = 768;
constexpr int kFrameCapacity = 1024;
constexpr int kFirmwareReplyCapacity = 512;

/** Channels 0-63 belong to exchanges the application starts; the unit sends on its own above. */
constexpr int kChannelCount = 64;

/** Packed length of n payload bytes: n + ceil (n / 7). */
constexpr int packedLength (int n) { return n <= 0 ? 0 : n + (n + 6) / 7; }

/** Unpacked length of m packed bytes; a lone trailing flag byte yields nothing. */
constexpr int unpackedLength (int m)
{
    if (m <= 0)
        return 0;
    const int rest = m % 8;
    return 7 * (m / 8) + (rest > 1 ? rest - 1 : 0);
}

/** Packs n bytes into out. Returns the packed length, 0 for n <= 0, or -1 (nothing written) when
    out is absent or holds fewer than packedLength (n) bytes. */
int encode7Bit (uint8_t* out, int outCapacity, const uint8_t* in, int n);

/** Unpacks m packed bytes into out. Returns the unpacked length, or -1 (nothing written) when out
    is absent or holds fewer than unpackedLength (m) bytes. */
int decode7Bit (const uint8_t* packed, uint8_t* out, int outCapacity, int m);

/** Builds a frame of the payload (which may be absent or empty). Channel, class and command are
    written as given. Returns the frame length, or 0 when out is absent or too small. */
int buildSysExFrame (uint8_t channel, uint8_t messageClass, uint8_t command, const uint8_t* payload, int n,
                     uint8_t* out, int outCapacity);

/** True for at least 7 bytes from F0 to F7 whose checksum byte matches the packed payload. The
    marker, channel, class and command are not examined. */
bool isValidSysExFrame (const uint8_t* bytes, int length);

/** Header fields; only for messages that passed isValidSysExFrame. */
inline uint8_t getFrameChannel (const uint8_t* frame, int) { return frame[2]; }
inline uint8_t getFrameChecksum (const uint8_t* frame, int) { return frame[3]; }
inline uint8_t getFrameClass (const uint8_t* frame, int) { return frame[4]; }
inline uint8_t getFrameCommand (const uint8_t* frame, int) { return frame[5]; }

/** Unpacks the payload of a frame of length L into out: the unpacked length, or -1 (nothing
    written) when it would not fit or the frame is shorter than its overhead. */
int getFramePayload (const uint8_t* frame, int length, uint8_t* out, int outCapacity);
} // namespace qm::device
