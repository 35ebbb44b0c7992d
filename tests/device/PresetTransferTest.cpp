// Preset uploads and downloads against the fake unit: the chunks as the unit receives them, an
// upload read back by a download, the unit's spoiled answers, and the bounds of a transfer.

#include "PresetRecordJson.h"
#include "PresetTransferSessions.h"
#include "TemporaryFolder.h"
#include "support/UnitRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <random>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
// The same seed and length give the same bytes on every run, so a failing transfer can be
// repeated.
Bytes randomRecord (std::size_t length, unsigned seed)
{
    std::mt19937 random (seed);
    Bytes bytes (length);
    for (auto& b : bytes)
        b = uint8_t (random() & 0xFF);
    return bytes;
}

// Adds the bytes from from up to but not including to, modulo 256. The default end is clipped to
// the size, so a call with just the bytes sums the whole record.
uint8_t sumOf (const Bytes& bytes, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    uint8_t sum = 0;
    for (std::size_t i = from; i < std::min (to, bytes.size()); ++i)
        sum = uint8_t (sum + bytes[i]);
    return sum;
}

/** One chunk as the unit received it, read field by field from the frame's payload. */
struct ReceivedChunk
{
    int count = 0;
    int index = 0;
    // Present on chunk 0 alone, as model and then type. An empty value is different from position
    // 0, 0, which is a real place on the unit.
    std::optional<std::pair<int, int>> position;
    Bytes bytes;
    // Present when a byte is left after the chunk's data, which the upload test expects on the
    // last chunk alone.
    std::optional<uint8_t> sum;
};

/** The preset chunks among what the unit received. The header carries the model and type exactly
    when the payload is that much longer than count, index, length, the bytes and an optional sum. */
std::vector<ReceivedChunk> receivedChunks (const FakeUnit& unit)
{
    std::vector<ReceivedChunk> chunks;
    for (const auto& frame : unit.received())
    {
        // The size test has to come first, since the class and command are read from fixed places
        // in the frame. Frames of other kinds are skipped, so the list holds preset chunks in the
        // order they arrived.
        if (frame.size() < std::size_t (kFrameOverhead) || frame[4] != MessageClass::kSet || frame[5] != Command::kPreset)
            continue;
        Bytes payload (kPayloadCapacity);
        // The buffer starts at full capacity for the decoder to write into and is then cut to the
        // length it returns, so that payload.size() below means the real payload.
        payload.resize (std::size_t (getFramePayload (frame.data(), int (frame.size()), payload.data(), int (payload.size()))));
        ReceivedChunk chunk;
        chunk.count = payload.at (0);
        chunk.index = payload.at (1);
        std::size_t at = 2;
        if (chunk.index == 0)
        {
            chunk.position = std::make_pair (int (payload.at (2)), int (payload.at (3)));
            at = 4;
        }
        // The length byte is at index 2, or at 4 in chunk 0 behind the model and type. The chunk's
        // data starts right after it.
        const std::size_t length = payload.at (at++);
        chunk.bytes.assign (payload.begin() + long (at), payload.begin() + long (at + length));
        at += length;
        // Whatever follows the data is taken as the sum. The check below then fails if more than
        // that one byte was left.
        if (at < payload.size())
            chunk.sum = payload.at (at++);
        EXPECT_EQ (at, payload.size()) << "chunk " << chunk.index << " carries stray bytes";
        chunks.push_back (chunk);
    }
    return chunks;
}

// Ignores the result of assign, so the bytes must fit a record; the tests store at most 4096.
HwPresetBuffer recordOf (const Bytes& bytes)
{
    HwPresetBuffer record;
    record.assign (bytes.data(), bytes.size());
    return record;
}

// Copies just the valid bytes, so two records compare equal even when their unused tails differ.
Bytes bytesOf (const HwPresetBuffer& record)
{
    return Bytes (record.bytes.begin(), record.bytes.begin() + long (record.length));
}

// The unit keeps five models for each type in one flat list: model 2 of type 4 is slot 4 * 5 + 2 =
// 22. presetOnUnit must use the same formula.
void storePreset (FakeUnit& unit, int model, int type, const Bytes& bytes)
{
    unit.withState ([&] (FakeUnitState& s) { s.presets[std::size_t (type * 5 + model)] = recordOf (bytes); });
}

Bytes presetOnUnit (FakeUnit& unit, int model, int type)
{
    // Returns a copy, so the caller can compare it after withState has returned and the unit has
    // moved on.
    return unit.withState ([&] (FakeUnitState& s) { return bytesOf (s.presets[std::size_t (type * 5 + model)]); });
}

// Packs to 96 bytes with the meta and template below: 56 bytes of sections, then blocks of 16, 12
// and 12.
const std::string kFixtureData = R"({"sigPath":{"blocks":{"items":[
    {"id":"zunt.preamp","isActive":true,"params":[{"id":0,"value":0.25},{"id":1,"value":0.5},{"id":2,"value":0.75}]},
    {"id":"zunt.tonestack","isActive":true,"params":[{"id":0,"value":0.009},{"id":1,"value":0.4}]},
    {"id":"zunt.cab","isActive":false,"params":[{"id":0,"value":0.5},{"id":1,"value":1.0}]}]}}})";
const std::string kFixtureMeta = R"({"displayName":"Round Trip"})";
const std::string kFixtureTemplate = R"({"case_material":"case_material_5153.png","cover":"cover_Red.png",
    "panel":"panel_none.png","elements":{"items":[{"res":"Mesa"}]}})";
} // namespace

// Checks the chunks as received and then the record the unit put together from them. A record of
// 256 bytes at 128 must give two chunks and no empty third one. The one-chunk cases matter because
// that chunk is both first and last, so it carries the position and the sum.
TEST (PresetUpload, CutsTheRecordIntoTheChunksTheUnitReceives)
{
    struct Case
    {
        const char* label;
        std::size_t recordLength;
        uint64_t chunkSize;
        std::vector<std::size_t> chunkLengths;
    };
    const Case cases[] {
        { "300 bytes at 128", 300, 128, { 128, 128, 44 } },
        { "exactly two chunks", 256, 128, { 128, 128 } },
        { "size 0 is the record's length", 200, 0, { 200 } },
        { "size 0 is capped at 255", 300, 0, { 255, 45 } },
        { "a size beyond one length byte is capped", 600, 300, { 255, 255, 90 } },
        { "one byte", 1, 128, { 1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // A new unit for each case starts with an empty log, so the chunks counted below belong to
        // this upload alone.
        UnitRig rig;
        const Bytes record = randomRecord (c.recordLength, 7);
        UploadPresetSession upload (3, 2, c.chunkSize, 0);
        ASSERT_TRUE (upload.loadFromBytes (record.data(), record.size()));
        ASSERT_TRUE (upload.run (rig.device.get())) << upload.getErrorCode();

        // The unit acknowledges before it logs the last chunk as handled.
        ASSERT_TRUE (rig.unit.waitForHandled (c.chunkLengths.size()));
        const auto chunks = receivedChunks (rig.unit);
        ASSERT_EQ (chunks.size(), c.chunkLengths.size());
        std::size_t offset = 0;
        for (std::size_t i = 0; i < chunks.size(); ++i)
        {
            SCOPED_TRACE ("chunk " + std::to_string (i));
            const bool last = i + 1 == chunks.size();
            EXPECT_EQ (chunks[i].count, int (chunks.size()));
            EXPECT_EQ (chunks[i].index, int (i));
            EXPECT_EQ (chunks[i].position, i == 0 ? std::optional (std::make_pair (3, 2)) : std::nullopt);
            EXPECT_EQ (chunks[i].bytes, Bytes (record.begin() + long (offset), record.begin() + long (offset + c.chunkLengths[i])));
            // The sum covers the whole record, not just the chunk that carries it, so the unit can
            // check it once all the bytes are in.
            EXPECT_EQ (chunks[i].sum, last ? std::optional (sumOf (record)) : std::nullopt);
            offset += c.chunkLengths[i];
        }
        EXPECT_EQ (presetOnUnit (rig.unit, 3, 2), record);
    }
}

// Takes the amp from JSON files on disk to the unit and back. Upload and download use different
// chunk sizes, 20 and 16, so the chunk borders fall in different places and the record still has
// to match.
TEST (PresetUpload, AnAmpFolderSentUpComesBackDownAsTheSameRecord)
{
    testsupport::TemporaryFolder home;
    const std::string folder = home / "Ämp – ünïcode";
    // The folder name is UTF-8, and u8path says so; a plain narrow string would be read in the
    // local code page on Windows.
    std::filesystem::create_directory (std::filesystem::u8path (folder));
    const auto write = [&] (const char* name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the session reads it. Binary mode keeps the text byte for byte.
        std::ofstream (std::filesystem::u8path (folder + "/" + name), std::ios::binary) << text;
    };
    write ("data.json", kFixtureData);
    write ("meta.json", kFixtureMeta);
    write ("template.json", kFixtureTemplate);

    HwPresetBuffer expected;
    ASSERT_TRUE (packPresetRecord (expected, kFixtureData, kFixtureMeta, kFixtureTemplate));
    // Makes sure that the upload below needs more than one chunk.
    ASSERT_GT (expected.length, 20u);

    UnitRig rig;
    UploadPresetSession upload (4, 1, 20, 0);
    ASSERT_TRUE (upload.loadFromFolder (folder));
    // Rounds up: 96 bytes at 20 give (96 + 19) / 20 = 5 chunks, the last with 16 bytes.
    EXPECT_EQ (upload.getChunkCount(), int ((expected.length + 19) / 20));
    ASSERT_TRUE (upload.run (rig.device.get())) << upload.getErrorCode();
    EXPECT_EQ (presetOnUnit (rig.unit, 4, 1), bytesOf (expected));

    rig.unit.setDownloadChunkSize (16);
    DownloadPresetSession download (4, 1);
    ASSERT_TRUE (download.run (rig.device.get())) << download.getErrorCode();
    EXPECT_EQ (bytesOf (download.getRecord()), bytesOf (expected));
    EXPECT_EQ (unpackPresetData (download.getRecord()), unpackPresetData (expected));
}

// A transfer is limited by the record's capacity and by the chunk count, which travels in one
// byte. A refused first load leaves the session with no chunks.
TEST (PresetUpload, LoadsRefuseWhatOneTransferCannotCarry)
{
    const Bytes full = randomRecord (HwPresetBuffer::kCapacity, 3);
    const Bytes tooLong = randomRecord (HwPresetBuffer::kCapacity + 1, 3);

    UploadPresetSession oversize (0, 0, 128, 0);
    EXPECT_FALSE (oversize.loadFromBytes (tooLong.data(), tooLong.size()));
    EXPECT_EQ (oversize.getChunkCount(), 0);

    UploadPresetSession fullAt128 (0, 0, 128, 0);
    EXPECT_TRUE (fullAt128.loadFromBytes (full.data(), full.size()));
    // A record of 4096 bytes is still allowed and divides evenly into 32 chunks of 128.
    EXPECT_EQ (fullAt128.getChunkCount(), 32);

    // 4096 one-byte chunks would need a count byte beyond 255.
    UploadPresetSession tiny (0, 0, 1, 0);
    EXPECT_FALSE (tiny.loadFromBytes (full.data(), full.size()));
    EXPECT_EQ (tiny.getChunkCount(), 0);

    UploadPresetSession unpackable (0, 0, 128, 0);
    // Loads 300 bytes first, so that the failed JSON load below has something to lose. The count
    // of 3 afterwards shows that the earlier record is kept.
    ASSERT_TRUE (unpackable.loadFromBytes (full.data(), 300));
    EXPECT_FALSE (unpackable.loadFromJson ("{ not json", kFixtureMeta, kFixtureTemplate));
    EXPECT_EQ (unpackable.getErrorCode(), UnitError::kPresetNotPackable);
    EXPECT_EQ (unpackable.getChunkCount(), 3);

    uint8_t out[kPayloadCapacity];
    EXPECT_EQ (fullAt128.buildChunk (nullptr, kPayloadCapacity), 0);
    // The first chunk needs 4 + 1 + 128 = 133 bytes, so 100 are too few. The same chunk is built
    // in full by the next call, so a refused attempt does not use it up. It has no sum byte
    // because it is not the last of the 32.
    EXPECT_EQ (fullAt128.buildChunk (out, 100), 0) << "a chunk that does not fit its buffer is not written";
    EXPECT_EQ (fullAt128.buildChunk (out, kPayloadCapacity), 4 + 1 + 128);
}

// Running without a record fails by waiting for an answer to something that was not sent, so a
// caller sees the same error as from a silent unit.
TEST (PresetUpload, WithoutALoadNothingIsSentAndTheSilenceIsNoReply)
{
    UnitRig rig;
    UploadPresetSession upload (0, 0, 128, 0);
    EXPECT_FALSE (upload.run (rig.device.get()));
    EXPECT_EQ (upload.getErrorCode(), UnitError::kNoReply);
    EXPECT_TRUE (receivedChunks (rig.unit).empty());
}

TEST (PresetUpload, PausesBeforeEachChunk)
{
    // The one exchange here that waits as a real caller does: 50 ms before each of 4 chunks.
    UnitRig rig;
    // 500 bytes at 128 make three full chunks and one of 116, which gives the four pauses counted
    // below.
    const Bytes record = randomRecord (500, 11);
    UploadPresetSession upload (1, 1, 128, 50);
    ASSERT_TRUE (upload.loadFromBytes (record.data(), record.size()));
    ASSERT_EQ (upload.getChunkCount(), 4);
    // A steady clock cannot be set back during the test. Just the lower bound of 200 ms is
    // checked, because a busy machine may take longer.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE (upload.run (rig.device.get())) << upload.getErrorCode();
    EXPECT_GE (std::chrono::steady_clock::now() - start, std::chrono::milliseconds (4 * 50));
    EXPECT_EQ (presetOnUnit (rig.unit, 1, 1), record);
}

// The unit decides how a download is cut, so the session has to follow whatever chunk sizes
// arrive. A full record at 200 bytes does not divide evenly and must still fill all 4096 bytes
// exactly.
TEST (PresetDownload, ReassemblesOneChunkOrMany)
{
    struct Case
    {
        const char* label;
        std::size_t recordLength;
        int unitChunkSize;
    };
    const Case cases[] {
        { "a single chunk", 90, 128 },
        { "many chunks", 1000, 128 },
        { "a full record", HwPresetBuffer::kCapacity, 200 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UnitRig rig;
        const Bytes record = randomRecord (c.recordLength, 5);
        storePreset (rig.unit, 2, 4, record);
        rig.unit.setDownloadChunkSize (c.unitChunkSize);
        DownloadPresetSession download (2, 4);
        ASSERT_TRUE (download.run (rig.device.get())) << download.getErrorCode();
        EXPECT_EQ (bytesOf (download.getRecord()), record);
    }
}

// Each fault must end the download with its own reason, except that a wrong index, too many bytes
// and an overlong length byte share kChunkOutOfOrder.
TEST (PresetDownload, FailsOnEverySpoiledAnswer)
{
    struct Case
    {
        const char* label;
        Fault fault;
        int error;
    };
    const Case cases[] {
        { "no answer", Fault::dropReply, UnitError::kNoReply },
        { "another class", Fault::wrongClass, UnitError::kWrongClass },
        { "another command", Fault::wrongCommand, UnitError::kWrongCommand },
        { "first chunk names another model", Fault::badChunkPosition, UnitError::kWrongPresetPosition },
        { "second chunk carries index 2", Fault::badChunkOrder, UnitError::kChunkOutOfOrder },
        { "byte sum one off", Fault::badChunkSum, UnitError::kPresetSumMismatch },
        { "chunks past 4096 bytes", Fault::chunkPastRecord, UnitError::kChunkOutOfOrder },
        { "length byte past its payload", Fault::chunkLengthOverrun, UnitError::kChunkOutOfOrder },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UnitRig rig;
        // The record is full size so that there is a second chunk to put out of order, since one
        // length byte can describe at most 255 bytes.
        storePreset (rig.unit, 0, 0, randomRecord (HwPresetBuffer::kCapacity, 9));
        // The fault has to be set before run, which performs the whole exchange.
        rig.unit.injectFault (c.fault);
        DownloadPresetSession download (0, 0);
        EXPECT_FALSE (download.run (rig.device.get()));
        EXPECT_EQ (download.getErrorCode(), c.error);
    }
}
