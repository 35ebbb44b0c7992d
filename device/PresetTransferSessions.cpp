#include "PresetTransferSessions.h"

#include "PresetRecordJson.h"
#include "QMDevice.h"
#include "UnitCommands.h"
#include "UnitPayload.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace qm::device
{
namespace
{
    /** The whole file as bytes; empty when it cannot be read. juce::File takes the UTF-8 path
        as it is, and reading shares the file with other readers and writers. */
    std::string readWholeFile (const juce::File& file)
    {
        juce::MemoryBlock block;
        if (! file.existsAsFile() || ! file.loadFileAsData (block))
            return {};
        return std::string (static_cast<const char*> (block.getData()), block.getSize());
    }

    uint64_t cappedChunkSize (uint64_t size) { return std::min<uint64_t> (size, kMaxChunkBytes); }
} // namespace

UploadPresetSession::UploadPresetSession (int model, int type, uint64_t chunkSize, uint64_t pauseMs)
    : model (model), type (type), chunkSize (cappedChunkSize (chunkSize)), pauseMs (pauseMs)
{
}

bool UploadPresetSession::loadFromFolder (const std::string& folderUtf8)
{
    const juce::File folder (juce::String::fromUTF8 (folderUtf8.c_str()));
    return loadFromJson (readWholeFile (folder.getChildFile ("data.json")),
                         readWholeFile (folder.getChildFile ("meta.json")),
                         readWholeFile (folder.getChildFile ("template.json")));
}

bool UploadPresetSession::loadFromJson (const std::string& dataText, const std::string& metaText,
                                        const std::string& templateText)
{
    HwPresetBuffer packed;
    if (! packPresetRecord (packed, dataText, metaText, templateText) || ! planChunks (packed.length))
        return fail (UnitError::kPresetNotPackable);
    record = packed;
    return true;
}

bool UploadPresetSession::loadFromBytes (const uint8_t* bytes, uint64_t length)
{
    if (bytes == nullptr || length > HwPresetBuffer::kCapacity || ! planChunks (length))
        return false;
    record.assign (bytes, std::size_t (length));
    return true;
}

bool UploadPresetSession::planChunks (uint64_t length)
{
    const uint64_t size = chunkSize == 0 ? cappedChunkSize (length) : chunkSize;
    const uint64_t count = size == 0 ? 0 : (length + size - 1) / size;
    if (count > kMaxChunkCount)
        return false;
    chunkSize = size;
    chunkCount = int (count);
    return true;
}

int UploadPresetSession::buildChunk (uint8_t* out, int capacity)
{
    if (out == nullptr || chunkSize == 0)
        return 0;
    const uint64_t offset = uint64_t (chunkCounter) * chunkSize;
    if (offset >= record.length)
        return 0;
    const uint64_t length = std::min (chunkSize, record.length - offset);
    RecordWriter chunk (out, std::size_t (capacity < 0 ? 0 : capacity));
    chunk.u8 (uint8_t (chunkCount));
    chunk.u8 (uint8_t (chunkCounter));
    if (chunkCounter == 0)
    {
        chunk.u8 (uint8_t (model));
        chunk.u8 (uint8_t (type));
    }
    chunk.u8 (uint8_t (length));
    chunk.bytesFrom (record.bytes.data() + offset, std::size_t (length));
    if (chunkCounter + 1 == chunkCount)
        chunk.u8 (record.byteSum());
    if (! chunk.ok())
        return 0;
    ++chunkCounter;
    return int (chunk.tell());
}

bool UploadPresetSession::perform (QMDevice& device, int channel)
{
    chunkCounter = 0;
    for (int i = 0; i < chunkCount; ++i)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (pauseMs));
        UnitPayloadWriter payload;
        const int length = buildChunk (payload.data(), payload.capacity());
        sendRequest (device, channel, MessageClass::kSet, Command::kPreset, payload.data(), length);
    }
    UnitReply reply;
    return awaitReply (device, channel, MessageClass::kAck, Command::kPreset, reply);
}

DownloadPresetSession::DownloadPresetSession (int model, int type) : model (model), type (type) {}

bool DownloadPresetSession::perform (QMDevice& device, int channel)
{
    record.clear();
    const uint8_t position[] = { uint8_t (model), uint8_t (type) };
    sendRequest (device, channel, MessageClass::kGet, Command::kPreset, position, int (sizeof (position)));

    int total = 0;
    for (int i = 1;; ++i)
    {
        UnitReply reply;
        if (! awaitReply (device, channel, MessageClass::kData, Command::kPreset, reply))
            return false;
        RecordReader chunk = readCarriedBytes (reply.payload, reply.payloadLength);
        const int count = chunk.u8();
        const int index = chunk.u8();
        if (index == 0)
        {
            const uint8_t chunkModel = chunk.u8();
            const uint8_t chunkType = chunk.u8();
            if (i == 1 && chunk.ok() && (chunkModel != uint8_t (model) || chunkType != uint8_t (type)))
                return fail (UnitError::kWrongPresetPosition);
        }
        const uint8_t length = chunk.u8();
        if (i == 1)
            total = count;
        // A chunk shorter than its own header or length byte, or one that would pass the record,
        // is as unusable as one out of order.
        if (! chunk.ok() || index + 1 != i || total < i || length > chunk.remaining()
            || ! record.append (reply.payload.data() + chunk.tell(), length))
            return fail (UnitError::kChunkOutOfOrder);
        chunk.skip (length);
        if (i < total)
            continue;
        const uint8_t sum = chunk.u8();
        if (! chunk.ok())
            return fail (UnitError::kChunkOutOfOrder);
        return sum == record.byteSum() ? true : fail (UnitError::kPresetSumMismatch);
    }
}
} // namespace qm::device
