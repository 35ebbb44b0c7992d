// Any bytes as the data block of every registered effect: for each id the registry can create,
// two channels through MultiChannelFx, then for data ids 0..3 loadData with the bytes as they
// are, blocks processed and the loaded data read back into a buffer of exactly the size it
// reports; then the same with the bytes fitted to that size. Nothing may crash, read or write
// out of bounds, or hit undefined behaviour.
//
// Input: one byte picking the rate; one byte whose low two bits give a count of settings, each
// three bytes (a parameter index, taken modulo the class's count plus two so that ignored
// indexes come up too, and a little-endian value giving 0..1 in steps of 1e-4, which reaches
// command codes such as 0.101); the rest is the data.

#include "FuzzCheck.h"

#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace DSPLib;

constexpr float kRates[] = { 8000.0f, 11025.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f };
constexpr int32_t kDataIds = 4;
constexpr int32_t kChannels = 2;
// Block sizes of one round: odd and tiny ones as well as a host's usual ones.
constexpr int32_t kBlockSizes[] = { 1, 128, 333 };

/** Parameter writes every effect gets after each loading, so that loaded data meets the
    settings that use it (a response length, a path, a command that applies a curve). */
struct Settings
{
    struct Write
    {
        uint8_t index;
        float value;
    };

    std::vector<Write> writes;

    /** Takes the settings from the front of the input and advances past them. */
    static Settings take (const uint8_t*& data, size_t& size)
    {
        Settings settings;
        if (size == 0)
            return settings;
        const int count = data[0] & 3;
        ++data;
        --size;
        for (int i = 0; i < count && size >= 3; ++i, data += 3, size -= 3)
            settings.writes.push_back ({ data[0], float ((data[1] | (data[2] << 8)) % 10001) / 10000.0f });
        return settings;
    }

    void applyTo (IFxCommon& fx) const
    {
        const int32_t indexes = fx.getNumParameters() + 2;
        for (const auto& write : writes)
            fx.setParameter (int32_t (write.index) % indexes, write.value);
    }
};

/** Two channels of input (a tone), their own output and the dry aux, each exactly one block
    long, so that a class touching a sample past the block is caught; input and aux must come
    back unwritten. */
class Blocks
{
public:
    void process (IFxCommon& fx, const std::string& id)
    {
        for (const int32_t n : kBlockSizes)
        {
            for (int32_t c = 0; c < kChannels; ++c)
            {
                in[size_t (c)].assign (size_t (n), 0.0f);
                for (int32_t i = 0; i < n; ++i)
                    in[size_t (c)][size_t (i)] = 0.5f * std::sin (0.05f * float (phase + i) + float (c));
                aux[size_t (c)] = in[size_t (c)];
                out[size_t (c)].assign (size_t (n), 0.0f);
                inPointers[size_t (c)] = in[size_t (c)].data();
                outPointers[size_t (c)] = out[size_t (c)].data();
                auxPointers[size_t (c)] = aux[size_t (c)].data();
            }
            phase += n;
            ProcessBlock block { kChannels, n, inPointers, outPointers, auxPointers };
            fx.process (block);
            for (int32_t c = 0; c < kChannels; ++c)
                if (in[size_t (c)] != aux[size_t (c)])
                    fuzzFail (id + " wrote its input (effects never write their input buffers)");
        }
    }

private:
    std::vector<float> in[kChannels], out[kChannels], aux[kChannels];
    float* inPointers[kChannels] {};
    float* outPointers[kChannels] {};
    float* auxPointers[kChannels] {};
    int32_t phase = 0;
};

/** The loaded data read back in a buffer of exactly the reported size. */
void readBack (IFxCommon& fx, int32_t dataId)
{
    const int32_t count = fx.loadedDataSize (dataId);
    fuzzCheck (count >= 0, "loadedDataSize is never negative");
    std::vector<unsigned char> buffer (static_cast<size_t> (count));
    fx.readLoadedData (dataId, buffer.data(), count);
}

/** The bytes repeated or cut to size bytes, so that a class accepting one size only gets them. */
std::vector<unsigned char> fitted (const uint8_t* data, size_t size, size_t bytes)
{
    std::vector<unsigned char> result (bytes);
    for (size_t i = 0; i < bytes && size > 0; ++i)
        result[i] = data[i % size];
    return result;
}

/** Whether the effect holds data of any id, so that processing can reach it. */
bool holdsData (IFxCommon& fx)
{
    for (int32_t dataId = 0; dataId < kDataIds; ++dataId)
        if (fx.loadedDataSize (dataId) != 0)
            return true;
    return false;
}

void exercise (const std::string& id, float rate, const Settings& settings, const uint8_t* data, size_t size)
{
    if (FxRegistry::findType (id) == nullptr || FxRegistry::findType (id)->factory == nullptr)
        return;

    MultiChannelFx fx (id);
    fx.setNumChannels (kChannels);
    fx.setSampleRate (rate);
    fx.powerOn (true);

    bool accepted = false;
    for (int32_t dataId = 0; dataId < kDataIds; ++dataId)
        accepted = fx.loadData (dataId, data, int32_t (size)) || accepted;

    // A class that refuses every block and holds none processes the same whatever the bytes:
    // the registry walk covers it, and skipping it keeps the fuzzer fast.
    if (! accepted && ! holdsData (fx))
        return;

    // Data first, then the parameters, as a stored block is restored.
    settings.applyTo (fx);
    Blocks blocks;
    blocks.process (fx, id);
    for (int32_t dataId = 0; dataId < kDataIds; ++dataId)
        readBack (fx, dataId);

    // Again fitted to the size each id reports, for classes that accept that size only.
    for (int32_t dataId = 0; dataId < kDataIds; ++dataId)
    {
        const int32_t reported = fx.loadedDataSize (dataId);
        if (reported <= 0)
            continue;
        const auto block = fitted (data, size, size_t (reported));
        fx.loadData (dataId, block.data(), reported);
    }
    settings.applyTo (fx);
    blocks.process (fx, id);
    for (int32_t dataId = 0; dataId < kDataIds; ++dataId)
        readBack (fx, dataId);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const float rate = kRates[data[0] % std::size (kRates)];
    ++data;
    --size;
    const auto settings = Settings::take (data, size);

    static const auto ids = FxRegistry::getFxIds();
    for (const auto& id : ids)
        exercise (id, rate, settings, data, size);
    return 0;
}
