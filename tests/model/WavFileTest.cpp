/*
 * Tests ZuntAmpHelper::loadWavFile() with WAV files assembled byte by byte in memory. A WavSpec
 * describes a file, wavBytes() turns it into bytes, and the fixture writes them below the
 * temporary user folder. For accepted formats the loaded samples are compared with
 * expectedSample(), which starts from the same ramp as the writer. Refused files must log a reason
 * and leave the rate, the bit depth and the buffer as they were.
 */
#include "EngineModelSupport.h"
#include "UserDataSupport.h"

#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace modeltest;
namespace fs = std::filesystem;

namespace
{
/** The bytes of a WAV file written by hand, field by field, so the reader is checked against the
    file format itself and not against a writer of the same library. */
struct WavSpec
{
    // The tables below fill these fields by position, so their order must not change.
    uint16_t formatTag = 1; // 1 PCM, 3 IEEE float, 0xFFFE extensible
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    bool floatSubFormat = false; // of an extensible file
    uint32_t frames = 100;
};

// Low byte first, as RIFF files store numbers: 0xFFFE becomes FE FF. Bits above the sixteenth are
// dropped.
void put16 (std::string& out, uint32_t v)
{
    out += char (v & 0xff);
    out += char ((v >> 8) & 0xff);
}

// The low half goes first too, so 44100, or 0xAC44, is written as 44 AC 00 00.
void put32 (std::string& out, uint32_t v)
{
    put16 (out, v & 0xffff);
    put16 (out, v >> 16);
}

/** Sample k of channel c: a ramp that uses the whole range of every format. */
double sampleValue (uint32_t k, uint16_t c)
{
    // The left channel climbs from -0.999 at k = 0 through 0 at 32 to about 0.968 at 63, then
    // starts over. The other channel has the opposite sign, so reading the wrong one shows at
    // once. The factor keeps the values just inside full scale.
    return (c == 0 ? 1.0 : -1.0) * (double (k % 64) / 32.0 - 1.0) * 0.999;
}

std::string wavBytes (const WavSpec& spec)
{
    std::string fmt;
    put16 (fmt, spec.formatTag);
    put16 (fmt, spec.channels);
    put32 (fmt, spec.rate);
    // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4, and at 44100 frames a second a byte
    // rate of 176400.
    const uint32_t blockAlign = uint32_t (spec.channels) * spec.bits / 8;
    put32 (fmt, spec.rate * blockAlign);
    put16 (fmt, blockAlign);
    put16 (fmt, spec.bits);
    if (spec.formatTag == 0xFFFE)
    {
        // The size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16
        // of sub-format, the last written as 4 + 12.
        put16 (fmt, 22);
        put16 (fmt, spec.bits);
        put32 (fmt, spec.channels == 1 ? 0x4 : 0x3);
        put32 (fmt, spec.floatSubFormat ? 3 : 1);
        // The length is given because the text contains zero bytes and would otherwise end at the
        // first.
        fmt += std::string ("\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 12);
    }

    std::string samples;
    const bool isFloat = spec.formatTag == 3 || (spec.formatTag == 0xFFFE && spec.floatSubFormat);
    for (uint32_t k = 0; k < spec.frames; ++k)
        for (uint16_t c = 0; c < spec.channels; ++c)
        {
            const double v = sampleValue (k, c);
            if (isFloat && spec.bits == 32)
            {
                const float f = float (v);
                uint32_t raw;
                // Copies the bit pattern; a cast would convert the value instead.
                std::memcpy (&raw, &f, 4);
                put32 (samples, raw);
            }
            else if (isFloat && spec.bits == 64)
            {
                uint64_t raw;
                std::memcpy (&raw, &v, 8);
                put32 (samples, uint32_t (raw));
                put32 (samples, uint32_t (raw >> 32));
            }
            else if (spec.bits == 8)
                samples += char (uint8_t (std::lround (v * 127.0) + 128));
            else
            {
                // For 16 bits full is 32768, so the first sample becomes round(-0.999 * 32767) =
                // -32734. Shifting it as unsigned yields its two's complement bytes, lowest first.
                // The 16-bit float row also lands here, which does no harm as that file is to be
                // refused for its format.
                const int64_t full = int64_t (1) << (spec.bits - 1);
                const int64_t q = std::llround (v * double (full - 1));
                for (int byte = 0; byte < spec.bits / 8; ++byte)
                    samples += char ((uint64_t (q) >> (8 * byte)) & 0xff);
            }
        }

    std::string out = "RIFF";
    // Counts all that follows this field: "WAVE", two chunk headers of 8 bytes and both chunk
    // bodies. For 100 frames of 16-bit mono that is 4 + 8 + 16 + 8 + 200 = 236.
    put32 (out, uint32_t (4 + 8 + fmt.size() + 8 + samples.size()));
    out += "WAVEfmt ";
    put32 (out, uint32_t (fmt.size()));
    out += fmt;
    out += "data";
    put32 (out, uint32_t (samples.size()));
    out += samples;
    return out;
}

/** What the file's first channel holds at frame k, as its format quantises it. */
float expectedSample (const WavSpec& spec, uint32_t k)
{
    const double v = sampleValue (k, 0);
    const bool isFloat = spec.formatTag == 3 || (spec.formatTag == 0xFFFE && spec.floatSubFormat);
    if (isFloat)
        return float (v);
    // The writer scales by full - 1 but a full scale of one means dividing by full, so the first
    // 16-bit sample is expected as -32734 / 32768, about -0.99896.
    const double full = double (int64_t (1) << (spec.bits - 1));
    return float (double (std::llround (v * (full - 1.0))) / full);
}

struct WavFiles : ::testing::Test
{
    ScopedUserData data;

    // Creates the folders on the way and returns the path as the string that loadWavFile() takes.
    std::string write (const std::string& name, const std::string& bytes)
    {
        const fs::path path = data.user() / "ImpulseResponseLib" / name;
        writeText (path, bytes);
        return path.string();
    }
};
} // namespace

TEST_F (WavFiles, EveryAcceptedFormatGivesTheFirstChannelAtFullScaleOne)
{
    struct Row
    {
        const char* label;
        WavSpec spec;
        // Zero where a float holds the stored sample exactly. 32-bit integers have more digits
        // than a float keeps, so that row allows for rounding.
        float tolerance;
    };
    const Row table[] {
        { "16-bit mono 44100", { 1, 1, 44100, 16, false, 100 }, 0.0f },
        { "16-bit stereo 48000", { 1, 2, 48000, 16, false, 3000 }, 0.0f },
        { "24-bit mono 96000", { 1, 1, 96000, 24, false, 2048 }, 0.0f },
        { "32-bit integer stereo 88200", { 1, 2, 88200, 32, false, 500 }, 1.0e-7f },
        { "32-bit float mono 22050", { 3, 1, 22050, 32, false, 2100 }, 0.0f },
        { "extensible 24-bit stereo 44100", { 0xFFFE, 2, 44100, 24, false, 700 }, 0.0f },
        { "extensible float stereo 192000", { 0xFFFE, 2, 192000, 32, true, 2048 }, 0.0f },
        { "16-bit mono 8000", { 1, 1, 8000, 16, false, 1 }, 0.0f },
    };
    for (const Row& row : table)
    {
        SCOPED_TRACE (row.label);
        const std::string path = write (std::string (row.label) + ".wav", wavBytes (row.spec));
        // 99 lies far outside the sample range, so a slot the loader fails to write cannot pass
        // for a sample or for the zeros after the last frame.
        std::vector<float> samples (ZuntAmpHelper::kImpulseLength, 99.0f);
        float rate = 0.0f;
        int bits = 0;
        ASSERT_TRUE (ZuntAmpHelper::loadWavFile (path, rate, bits, samples.data()));
        EXPECT_EQ (rate, float (row.spec.rate));
        EXPECT_EQ (bits, row.spec.bits);
        for (uint32_t k = 0; k < uint32_t (ZuntAmpHelper::kImpulseLength); ++k)
        {
            const float expected = k < row.spec.frames ? expectedSample (row.spec, k) : 0.0f;
            ASSERT_NEAR (samples[k], expected, row.tolerance) << "frame " << k;
        }
    }
}

TEST_F (WavFiles, AStereoFileOfAThousandFramesGivesItsLeftChannelThenZeros)
{
    const WavSpec spec { 1, 2, 44100, 16, false, 1000 };
    std::vector<float> samples (ZuntAmpHelper::kImpulseLength, 99.0f);
    float rate = 0.0f;
    int bits = 0;
    ASSERT_TRUE (ZuntAmpHelper::loadWavFile (write ("stereo.wav", wavBytes (spec)), rate, bits, samples.data()));
    EXPECT_EQ (rate, 44100.0f);
    EXPECT_EQ (bits, 16);
    EXPECT_FLOAT_EQ (samples[0], float (std::llround (-0.999 * 32767.0)) / 32768.0f);
    // Frame 63 is the top of the left ramp, about 0.968; the right channel would give about
    // -0.968.
    EXPECT_GT (samples[63], 0.9f); // the left ramp rises, the right one falls
    for (size_t k = 1000; k < samples.size(); ++k)
        ASSERT_EQ (samples[k], 0.0f);
}

TEST_F (WavFiles, EveryOtherFileIsRefusedWithAReasonAndTheOutputsUntouched)
{
    struct Row
    {
        const char* label;
        std::string bytes;
        const char* logged;
    };
    // Thirty bytes hold the 12-byte RIFF header, the 8-byte chunk header and just 10 of the 16
    // format bytes.
    std::string truncated = wavBytes ({ 1, 1, 44100, 16, false, 100 }).substr (0, 30);
    // The expected message tells two groups apart: files whose header can be read but whose format
    // is not accepted, and files that cannot be read as WAV at all.
    const Row table[] {
        { "8-bit", wavBytes ({ 1, 1, 44100, 8, false, 100 }), "integer samples" },
        { "three channels", wavBytes ({ 1, 3, 44100, 16, false, 100 }), "mono and stereo" },
        { "16-bit float", wavBytes ({ 3, 1, 44100, 16, false, 100 }), "32-bit float" },
        { "no frames", wavBytes ({ 1, 1, 44100, 16, false, 0 }), "no samples" },
        { "a-law", wavBytes ({ 6, 1, 44100, 8, false, 100 }), "not a WAV file that can be read" },
        { "64-bit float", wavBytes ({ 3, 1, 44100, 64, false, 10 }), "not a WAV file that can be read" },
        { "text", "just some text, not a RIFF file", "not a WAV file that can be read" },
        { "truncated header", truncated, "not a WAV file that can be read" },
        { "empty", "", "not a WAV file that can be read" },
    };
    for (const Row& row : table)
    {
        SCOPED_TRACE (row.label);
        LogCapture::instance().clear();
        std::vector<float> samples (ZuntAmpHelper::kImpulseLength, 99.0f);
        // These start values differ from those in the files, so a changed output shows even though
        // the call failed.
        float rate = 1.0f;
        int bits = 2;
        EXPECT_FALSE (ZuntAmpHelper::loadWavFile (write (std::string (row.label) + ".wav", row.bytes), rate, bits, samples.data()));
        EXPECT_EQ (LogCapture::instance().count (row.logged), 1);
        EXPECT_EQ (rate, 1.0f);
        EXPECT_EQ (bits, 2);
        EXPECT_EQ (std::count (samples.begin(), samples.end(), 99.0f), ZuntAmpHelper::kImpulseLength);
    }

    float rate = 1.0f;
    int bits = 2;
    // One float is enough as a buffer, since both calls have to fail before a sample is written.
    float sample = 99.0f;
    EXPECT_FALSE (ZuntAmpHelper::loadWavFile ((data.user() / "none.wav").string(), rate, bits, &sample));
    // A folder instead of a file; it exists by now because the rows above wrote their files below
    // it.
    EXPECT_FALSE (ZuntAmpHelper::loadWavFile ((data.user()).string(), rate, bits, &sample));
    EXPECT_EQ (sample, 99.0f);
}
