/*
 * Wraps one effect of the effect library as a chain node that control threads can edit and read.
 * Audio passes through process, which picks the normal or the dry signal as input, runs the effect
 * on up to two channels, copies further ones and at intervals captures the first output channel
 * for readSpectrum. Control calls check parameter indexes here, convert sizes to the library's
 * int32 and forward to the effect. Two kinds of data stay on this side: the output snapshot and
 * the two stored captures, which capturesLock guards.
 */
#include "BlockImpl.h"

#include "AmpMatchingRouting.h"
#include "BlockSpectrum.h"
#include "ChannelBuffers.h"
#include "Log.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace qm::zunt
{
namespace
{
    /** The effect library's display texts as UTF-8, one character at a time. */
    std::string toUtf8 (const std::wstring& text)
    {
        std::string result;
        result.reserve (text.size());
        for (const wchar_t character : text)
        {
            const auto u = static_cast<uint32_t> (character);
            if (u < 0x80)
            {
                result += static_cast<char> (u);
            }
            else if (u < 0x800)
            {
                // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
                result += static_cast<char> (0xC0 | (u >> 6));
                result += static_cast<char> (0x80 | (u & 0x3F));
            }
            else if (u < 0x10000)
            {
                result += static_cast<char> (0xE0 | (u >> 12));
                result += static_cast<char> (0x80 | ((u >> 6) & 0x3F));
                result += static_cast<char> (0x80 | (u & 0x3F));
            }
            else
            {
                // wchar_t is 32 bits here, so a character beyond the 16-bit range arrives whole.
                result += static_cast<char> (0xF0 | ((u >> 18) & 0x07));
                result += static_cast<char> (0x80 | ((u >> 12) & 0x3F));
                result += static_cast<char> (0x80 | ((u >> 6) & 0x3F));
                result += static_cast<char> (0x80 | (u & 0x3F));
            }
        }
        return result;
    }

    /** The effect library counts data in int32. */
    int32_t toEffectSize (unsigned size)
    {
        // Capped so that a size above INT32_MAX cannot turn negative in the cast.
        return static_cast<int32_t> (std::min<unsigned> (size, INT32_MAX));
    }

    /** A page may send any index: a negative one is as far out of range as one past the end. */
    bool isParameterIndex (int index, int count) { return index >= 0 && index < count; }

    // A negative count reads as 0; cast directly, -1 would become 4294967295.
    unsigned fromEffectSize (int32_t size)
    {
        return static_cast<unsigned> (std::max (size, 0));
    }
} // namespace

BlockImpl* BlockImpl::create (const std::string& fxid, const audioprocessor::ProcessSpec* spec)
{
    return new BlockImpl (fxid, spec);
}

BlockImpl::BlockImpl (const std::string& id, const audioprocessor::ProcessSpec* spec) : fxid (id)
{
    ScopeLogger scope (__FILE__, __LINE__, "qm::zunt::BlockImpl::BlockImpl");
    log (__FILE__, __LINE__, "create block of id %s", fxid.c_str());

    if (spec != nullptr)
        configure (*spec); // prepares nothing yet: there is no effect

    // The effect starts at the rate every new effect starts with; only a spec's rate changes it.
    effect = std::make_unique<DSPLib::MultiChannelFx> (fxid);
    // Two channels whatever the spec says; a later prepare with another count changes it.
    effect->setNumChannels (2);
    if (getSpec().sampleRate > 0)
        effect->setSampleRate (static_cast<float> (getSpec().sampleRate));
}

BlockImpl::~BlockImpl() = default;

void BlockImpl::prepare (const audioprocessor::ProcessSpec& spec)
{
    // Reserved before the effect check, so a spec passed to the constructor sizes the snapshot
    // although the effect does not exist yet.
    if (spec.bufferSize > 0)
        snapshot.reserve (spec.bufferSize);
    if (effect == nullptr)
        return;
    if (effect->getNumChannels() != spec.channels)
    {
        log (__FILE__, __LINE__, "Change fx %s channel to %d", fxid.c_str(), spec.channels);
        effect->setNumChannels (spec.channels);
    }
    // A spec without a rate says nothing about it: a rate of 0 would break every filter design.
    if (spec.sampleRate > 0)
        effect->setSampleRate (static_cast<float> (spec.sampleRate));
}

int BlockImpl::getNumParameters()
{
    return effect->getNumParameters();
}

void BlockImpl::setParameter (int index, float value)
{
    const int count = getNumParameters();
    if (! isParameterIndex (index, count))
    {
        log (__FILE__, __LINE__, "try set parameter index %d out of bound (%d)", index, count);
        return;
    }
    effect->setParameter (index, value);
    applyToneMatchingRule (index, value);
}

float BlockImpl::getParameter (int index)
{
    const int count = getNumParameters();
    if (! isParameterIndex (index, count))
    {
        log (__FILE__, __LINE__, "try get parameter value of index %d out of bound (%d)", index, count);
        return 0.0f;
    }
    return effect->getParameter (index);
}

std::string BlockImpl::getParameterText (int index)
{
    if (! isParameterIndex (index, getNumParameters()))
    {
        log (__FILE__, __LINE__, "try get param value string, index %d out of bound", index);
        return "!!!";
    }
    return toUtf8 (effect->getParameterText (index));
}

int BlockImpl::toneMatchingStageCode (float value)
{
    const float scaled = value * 1000.0f;
    return static_cast<int> (scaled);
}

bool BlockImpl::toneMatchingAuxInput (float value, bool current)
{
    const auto v = static_cast<double> (value);
    // Compared with a margin because 0.3 is not exact in single precision: 0.3f widens to about
    // 0.30000001.
    if (v > 0.2999 && v < 0.3001)
        return current;
    // 0.2f and 0.202f fall inside and give true; 0.203f is above 0.2021 and gives false.
    return v > 0.1999 && v < 0.2021;
}

void BlockImpl::applyToneMatchingRule (int index, float value)
{
    if (index != 0 || fxid != kToneMatchingId)
        return;
    // With a routing present the stage goes there and auxInput stays untouched; while a hardware
    // unit is connected the stage is not sent at all. Without a routing, the flag is kept here.
    if (IAmpMatchingRouting* routing = getAmpMatchingRouting())
    {
        if (! routing->isHardwareUnitConnected())
            routing->setAmpMatchingStage (toneMatchingStageCode (value));
        return;
    }
    auxInput.store (toneMatchingAuxInput (value, auxInput.load (std::memory_order_relaxed)), std::memory_order_relaxed);
}

void BlockImpl::activate()
{
    // The effect's power and the node's flag change together. process tests neither itself, so a
    // group that runs the node still reaches the powered-off effect.
    effect->powerOn (true);
    AudioProcessor::activate();
}

void BlockImpl::deactivate()
{
    effect->powerOn (false);
    AudioProcessor::deactivate();
}

bool BlockImpl::usesAuxInputNow() const
{
    if (IAmpMatchingRouting* routing = getAmpMatchingRouting())
        return routing->usesAuxInput();
    return auxInput.load (std::memory_order_relaxed);
}

bool BlockImpl::process (audioprocessor::AudioBuffers& buffers)
{
    const int32_t numSamples = buffers.getNumSamples();
    if (numSamples <= 0)
        return true;

    // The effect block has room for two channels; any further channel passes through untouched.
    const int32_t channels = std::clamp (buffers.numChannels, 0, kMaxEffectChannels);
    DSPLib::FloatBuffer* const dry = buffers.dry != nullptr ? buffers.dry : buffers.inputs;
    // Read once per block, so a flag changed midway cannot feed one channel from dry and the other
    // from inputs.
    const bool readDry = usesAuxInputNow();
    float* in[kMaxEffectChannels] = {};
    float* out[kMaxEffectChannels] = {};
    float* aux[kMaxEffectChannels] = {};
    for (int32_t c = 0; c < channels; ++c)
    {
        // readDry swaps only the main input; aux gets the dry signal either way.
        in[c] = (readDry ? dry[c] : buffers.inputs[c]).getData();
        out[c] = buffers.outputs[c].getData();
        aux[c] = dry[c].getData();
    }
    DSPLib::ProcessBlock block { channels, numSamples, in, out, aux };
    effect->process (block);

    // Starts at the first channel the effect did not take; the kMaxChannels bound keeps a larger
    // numChannels from indexing past the buffer arrays.
    for (int32_t c = channels; c < std::min (buffers.numChannels, audioprocessor::AudioBuffers::kMaxChannels); ++c)
        audioprocessor::copySamples (buffers.inputs[c], buffers.outputs[c]);

    refreshSnapshot (buffers.outputs[0]);
    return true;
}

void BlockImpl::refreshSnapshot (const DSPLib::FloatBuffer& output)
{
    // Captures on calls 11, 22, 33 and so on, so the first capture needs eleven blocks that carry
    // samples; process returns before counting an empty one.
    if (++snapshotCounter < kSnapshotInterval)
        return;
    snapshot.capture (output.getData(), output.getSize());
    snapshotCounter = 0;
}

bool BlockImpl::readData (unsigned id, void* buffer, unsigned size)
{
    return effect->readData (static_cast<int32_t> (id), buffer, toEffectSize (size));
}

unsigned BlockImpl::readDataSize (unsigned id)
{
    // Counts floats, matching the length / 2 entries computeSpectrumDb produces: a snapshot of 512
    // samples reports 256.
    if (id == kSpectrumDataId)
        return fromEffectSize (snapshot.size() / 2);
    if (id == kStoredSourceCaptureId || id == kStoredTargetCaptureId)
    {
        // storedCapture hands out a pointer to a guarded member, so the lock has to cover its use
        // as well as the lookup.
        std::lock_guard<std::mutex> hold (capturesLock);
        return fromEffectSize (storedCapture (id)->getSize());
    }
    return fromEffectSize (effect->readDataSize (static_cast<int32_t> (id)));
}

bool BlockImpl::readSpectrum (DSPLib::FloatBuffer& spectrum)
{
    // Works on a copy, so the transform runs on the calling thread and weights none of the
    // snapshot's own samples. An empty copy returns false with spectrum untouched.
    std::vector<float> samples = snapshot.copy();
    if (samples.empty())
        return false;
    computeSpectrumDb (std::move (samples), spectrum);
    return true;
}

// Call with capturesLock held; null stands for an id that names neither capture.
DSPLib::FloatBuffer* BlockImpl::storedCapture (unsigned id)
{
    if (id == kStoredSourceCaptureId)
        return &storedSourceCapture;
    if (id == kStoredTargetCaptureId)
        return &storedTargetCapture;
    return nullptr;
}

bool BlockImpl::readStoredCapture (unsigned id, DSPLib::FloatBuffer& capture)
{
    std::lock_guard<std::mutex> hold (capturesLock);
    const DSPLib::FloatBuffer* stored = storedCapture (id);
    if (stored == nullptr)
        return false;
    // An empty capture still returns true and leaves the caller's buffer as it was; false means an
    // unknown id.
    if (stored->getSize() > 0)
    {
        capture.resize (stored->getSize());
        std::memcpy (capture.getData(), stored->getData(), sizeof (float) * static_cast<size_t> (stored->getSize()));
    }
    return true;
}

bool BlockImpl::writeBlob (unsigned id, const float* floats, int count)
{
    std::lock_guard<std::mutex> hold (capturesLock);
    DSPLib::FloatBuffer* stored = storedCapture (id);
    // A null pointer is accepted only with count 0, which empties the capture; a refused call
    // leaves the stored one unchanged.
    if (stored == nullptr || count < 0 || (floats == nullptr && count > 0))
        return false;
    stored->resize (count);
    if (count > 0)
        std::memcpy (stored->getData(), floats, sizeof (float) * static_cast<size_t> (count));
    return true;
}

// This and the calls below go straight to the effect, outside capturesLock; sizes are capped on
// the way in and negative results become 0 on the way out.
bool BlockImpl::readChannelData (unsigned id, void* bytes, unsigned size, int channel)
{
    return effect->readInstanceLoadedData (static_cast<int32_t> (id), bytes, toEffectSize (size), channel);
}

bool BlockImpl::readLoadedData (unsigned id, void* bytes, unsigned size)
{
    return effect->readLoadedData (static_cast<int32_t> (id), bytes, toEffectSize (size));
}

unsigned BlockImpl::readChannelDataSize (unsigned id, int channel)
{
    return fromEffectSize (effect->instanceLoadedDataSize (static_cast<int32_t> (id), channel));
}

unsigned BlockImpl::loadedDataSize (unsigned id)
{
    return fromEffectSize (effect->loadedDataSize (static_cast<int32_t> (id)));
}

bool BlockImpl::writeChannelData (unsigned id, const void* bytes, unsigned size, int channel)
{
    return effect->loadInstanceData (static_cast<int32_t> (id), bytes, toEffectSize (size), channel);
}

bool BlockImpl::loadData (unsigned id, const void* bytes, unsigned size)
{
    return effect->loadData (static_cast<int32_t> (id), bytes, toEffectSize (size));
}
} // namespace qm::zunt
