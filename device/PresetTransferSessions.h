#pragma once

#include "HwPresetBuffer.h"
#include "QMDeviceSession.h"

#include <cstdint>
#include <string>

namespace qm::device
{
/** A preset travels as its record cut into chunks, each the payload of one frame:
    u8 count, u8 index, (chunk 0 only: u8 model, u8 type), u8 length L, L record bytes from
    index x chunk size, and (last chunk only) the byte sum of the whole record. Count, index and
    length are single bytes, so a chunk carries at most 255 bytes and a transfer at most 255
    chunks. */
constexpr int kMaxChunkBytes = 255;
constexpr int kMaxChunkCount = 255;

/** Sends one amp to a preset position of the unit, in chunks with a pause before each; the unit
    acknowledges once, after the last. Load once, then run; a second run sends the same record
    again. Every member runs on the one thread that owns the session; run blocks it for chunk
    count x pause plus one reply time-out. */
class UploadPresetSession final : public QMChannelSession
{
public:
    /** A chunk size of 0 means the record's length (both capped at 255 bytes). */
    UploadPresetSession (int model, int type, uint64_t chunkSize, uint64_t pauseMs);

    /** Reads data.json, meta.json and template.json of the amp folder (UTF-8 path; a file that
        cannot be read is an empty text) and loads them. */
    bool loadFromFolder (const std::string& folderUtf8);

    /** Packs the three texts into the record. False with error 9 when they cannot be packed or
        the record would need more than 255 chunks; the chunk count is then left as it was. */
    bool loadFromJson (const std::string& dataText, const std::string& metaText, const std::string& templateText);

    /** Takes a ready record image. False, changing nothing, for more than 4096 bytes, or for more
        than 255 chunks. */
    bool loadFromBytes (const uint8_t* bytes, uint64_t length);

    /** Writes the next chunk into out (capacity bytes) and moves on: its length, or 0 when the
        record is exhausted, out is absent or the chunk does not fit. */
    int buildChunk (uint8_t* out, int capacity);

    int getChunkCount() const { return chunkCount; }
    uint64_t getChunkSize() const { return chunkSize; }
    const HwPresetBuffer& getRecord() const { return record; }

private:
    bool perform (QMDevice& device, int channel) override;
    /** Fixes the chunk size and count for a record of this length; false beyond 255 chunks. */
    bool planChunks (uint64_t length);

    int model;
    int type;
    uint64_t chunkSize;
    uint64_t pauseMs;
    int chunkCounter = 0;
    int chunkCount = 0;
    HwPresetBuffer record;
};

/** Reads the preset at a position of the unit, reassembling its record from the chunks it
    answers with: the first chunk must name the position (error 4), chunks must come in order,
    within the announced count, fit their payload and the record (error 5), and the byte sum must
    match (error 6). Every member runs on the one thread that owns the session; run blocks it for
    up to one reply time-out per chunk. */
class DownloadPresetSession final : public QMChannelSession
{
public:
    DownloadPresetSession (int model, int type);

    /** The received record: complete only after a successful run. */
    const HwPresetBuffer& getRecord() const { return record; }

private:
    bool perform (QMDevice& device, int channel) override;

    int model;
    int type;
    HwPresetBuffer record;
};
} // namespace qm::device
