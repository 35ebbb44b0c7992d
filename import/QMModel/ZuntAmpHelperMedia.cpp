/*
 * Loads WAV files into a fixed block of floats and icons into data URLs. loadWavFile checks the
 * path, the reader and the format in turn, then reads, and sets the caller's outputs only after
 * the read has succeeded. The icon functions report no failure: an unreadable file simply adds
 * nothing after the prefix.
 */
#include "ZuntAmpHelper.h"

#include "ZuntAmpFiles.h"

#include "Log.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <array>
#include <memory>

namespace
{
/** Why the reader's format is refused; null when it is one of those the loader takes. */
const char* refusalOf (const juce::AudioFormatReader& reader)
{
    if (reader.lengthInSamples <= 0)
        return "it holds no samples";
    // Stereo is accepted although only the first channel is delivered.
    if (reader.numChannels < 1 || reader.numChannels > 2)
        return "only mono and stereo files are read";
    // Written as a negated comparison so that a rate that is not a number is refused too; "<= 0.0"
    // would let it through.
    if (! (reader.sampleRate > 0.0) || reader.sampleRate > 1.0e6)
        return "its sample rate is not usable";
    if (reader.usesFloatingPointData)
        return reader.bitsPerSample == 32 ? nullptr : "only 32-bit float samples are read";
    const auto bits = reader.bitsPerSample;
    return bits == 16 || bits == 24 || bits == 32 ? nullptr : "only 16-, 24- and 32-bit integer samples are read";
}
} // namespace

namespace ZuntAmpHelper
{
bool loadWavFile (const std::string& path, float& sampleRate, int& bitDepth, float* samples)
{
    ScopeLogger trace (__FILE__, __LINE__, "ZuntAmpHelper::loadWavFile");
    const auto file = files::fileAt (path);
    if (! file || ! file->existsAsFile() || samples == nullptr)
        return false;
    log (__FILE__, __LINE__, "Load Wav File For IR: filePath= %s", path.c_str());

    juce::WavAudioFormat wav;
    // release gives up the stream: the reader owns it from here, and the true argument has JUCE
    // delete it when no reader can be made.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file->createInputStream().release(), true));
    if (reader == nullptr)
    {
        log (__FILE__, __LINE__, "[ERROR] not a WAV file that can be read: %s", path.c_str());
        return false;
    }
    if (const char* refusal = refusalOf (*reader))
    {
        log (__FILE__, __LINE__, "[ERROR] WAV file refused (%u channels, %u bits%s, %f Hz): %s", reader->numChannels,
             reader->bitsPerSample, reader->usesFloatingPointData ? " float" : "", reader->sampleRate, refusal);
        return false;
    }
    log (__FILE__, __LINE__, "Success to create the AudioFormatReader, format name: %s, sampleRate= %f, bitDepth= %d",
         reader->getFormatName().toRawUTF8(), reader->sampleRate, int (reader->bitsPerSample));

    // Read into a buffer of our own first, so a failed read leaves the caller's samples alone.
    std::array<float, kImpulseLength> first {};
    // The buffer refers to the array's memory instead of allocating, so the read lands directly in
    // first.
    float* channels[] { first.data() };
    juce::AudioBuffer<float> buffer (channels, 1, kImpulseLength);
    // Integer samples are converted to float on the way. From a file of 1000 frames, positions
    // 1000 to 2047 come out as 0; a longer file is cut at 2048.
    if (! reader->read (&buffer, 0, kImpulseLength, 0, true, false))
    {
        log (__FILE__, __LINE__, "[ERROR] cannot read the samples of %s", path.c_str());
        return false;
    }
    // Nothing after this point can fail, so the three outputs are set together.
    std::copy (first.begin(), first.end(), samples);
    sampleRate = float (reader->sampleRate);
    bitDepth = int (reader->bitsPerSample);
    log (__FILE__, __LINE__, "Success to load the wav file: %s, channels= %d, sample_cnt= %d",
         file->getFileName().toRawUTF8(), 1, kImpulseLength);
    return true;
}

std::string iconDataUrl (const std::string& folder)
{
    std::string bytes;
    // Despite its name, readTextFile returns the bytes unchanged, which a PNG needs; readFile
    // would decode them as text. Its result can be ignored because bytes stays empty on failure.
    readTextFile (pathIn (folder, "icon.png"), bytes);
    return kPngDataUrlPrefix + base64Encode (bytes.data(), bytes.size());
}

std::string ampIconDataUrl (const std::string& ampId)
{
    return iconDataUrl (getAmpFolder (ampId));
}
} // namespace ZuntAmpHelper
