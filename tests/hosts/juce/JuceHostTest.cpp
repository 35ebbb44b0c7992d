// The VST3 and VST 2.4 plug-ins in JUCE's own hosting classes: found by a scan of the built files,
// named and published as the product, the six host parameters listed and automatable, the state
// round-tripped byte for byte, and the reliability sweep.

#include "SweepChecks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace juce
{
// Readable failures: a state prints as its size.
inline void PrintTo (const MemoryBlock& block, std::ostream* out)
{
    *out << block.getSize() << " bytes";
}
} // namespace juce

namespace
{
using hostsupport::HostedPlugin;
using hostsupport::Stereo;

// The position in this array is the parameter index that setParameter and hostParameter take, so 0
// is Gain and 5 is Master. The order test also requires the plug-in to list them at these
// positions.
const char* const kParameterNames[] { "Gain", "Bass", "Middle", "Treble", "Presence", "Master" };

/** The host's JUCE runs on the test's main thread, which is its message thread. */
class JuceEnvironment final : public ::testing::Environment
{
public:
    // Created in SetUp and released in TearDown, so JUCE starts after main has begun and shuts
    // down before static objects are destroyed.
    void SetUp() override { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

// GoogleTest takes ownership of the environment and deletes it. The variable exists only so that
// registration happens during static initialisation, before the tests run.
[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceEnvironment);

/** One format: where the build puts its file and the JUCE class that hosts it. */
struct Format
{
    const char* label;
    const char* path;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    std::unique_ptr<juce::AudioPluginFormat> (*make)();
};

const Format kFormats[] {
    { "VST3", ZUNT_PLUGIN_FOLDER "/VST3/" ZUNT_PLUGIN_NAME ".vst3", [] () -> std::unique_ptr<juce::AudioPluginFormat>
      { return std::make_unique<juce::VST3PluginFormat>(); } },
    { "VST", ZUNT_PLUGIN_FOLDER "/VST/" ZUNT_PLUGIN_NAME ".so", [] () -> std::unique_ptr<juce::AudioPluginFormat>
      { return std::make_unique<juce::VSTPluginFormat>(); } },
};

/** The description a scan of the built file gives, or none. */
std::unique_ptr<juce::PluginDescription> scan (const Format& format)
{
    auto kind = format.make();
    juce::OwnedArray<juce::PluginDescription> found;
    kind->findAllTypesForFile (found, format.path);
    // An empty result covers a missing file as well as one the format can't read.
    if (found.isEmpty())
        return nullptr;
    // The array owns its descriptions and deletes them on return, so the first one is copied out.
    return std::make_unique<juce::PluginDescription> (*found[0]);
}

std::unique_ptr<juce::AudioPluginInstance> load (const Format& format, double rate, int maxBlock)
{
    // Each load scans the file again, and null means that either the scan or the instantiation
    // failed. The text in error is not passed on.
    const auto description = scan (format);
    if (description == nullptr)
        return nullptr;
    auto kind = format.make();
    juce::String error;
    auto instance = kind->createInstanceFromDescription (*description, rate, maxBlock, error);
    if (instance == nullptr)
        return nullptr;
    // JUCE expects the buses and the rate and block size to be settled before prepareToPlay, so
    // these three calls keep this order.
    instance->enableAllBuses();
    instance->setRateAndBufferSizeDetails (rate, maxBlock);
    instance->prepareToPlay (rate, maxBlock);
    return instance;
}

/** Host parameter index (the six names in order) to the plug-in's parameter, or null. */
juce::AudioProcessorParameter* hostParameter (juce::AudioPluginInstance& instance, int index)
{
    // Matching goes by name, not by position, so a plug-in that lists its parameters in another
    // order still resolves here. The first match wins, and the returned pointer belongs to the
    // instance.
    for (auto* p : instance.getParameters())
        if (p->getName (64) == kParameterNames[index])
            return p;
    return nullptr;
}

// Adapts a JUCE instance to the interface that the shared sweep checks drive. It expects an
// instance that load has already prepared, and releases its resources on destruction.
class JucePlugin final : public HostedPlugin
{
public:
    JucePlugin (std::unique_ptr<juce::AudioPluginInstance> i, int maxBlock)
        : instance (std::move (i)), buffer (2, maxBlock)
    {
        // Looked up through the member, since the constructor argument has already been moved
        // from. The pointers stay usable because this object owns the instance they belong to.
        for (int p = 0; p < hostsupport::kNumHostParameters; ++p)
            parameters[p] = hostParameter (*instance, p);
    }

    ~JucePlugin() override { instance->releaseResources(); }

    void setParameter (int index, float normalised) override
    {
        // A parameter that was not found is skipped silently, so tests that depend on one check
        // hostParameter for null themselves.
        if (auto* p = parameters[index])
            p->setValue (normalised);
    }

    void process (const float* const* inputs, float* const* outputs, int n) override
    {
        // The last argument avoids reallocation, so any n up to the maxBlock given at construction
        // reuses the memory already there.
        buffer.setSize (2, n, false, false, true);
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, inputs[c], n);
        // JUCE processes in place: the same buffer carries the input in and the output back, hence
        // the copies on both sides.
        instance->processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            std::copy_n (buffer.getReadPointer (c), n, outputs[c]);
        // Events the plug-in wrote into the buffer would otherwise be fed back to it as input with
        // the next block.
        midi.clear();
    }

    juce::AudioPluginInstance& get() { return *instance; }

private:
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::AudioProcessorParameter* parameters[hostsupport::kNumHostParameters] {};
};

std::unique_ptr<JucePlugin> makeJucePlugin (const Format& format, double rate = 48000.0)
{
    auto instance = load (format, rate, hostsupport::kMaxBlock);
    return instance != nullptr ? std::make_unique<JucePlugin> (std::move (instance), hostsupport::kMaxBlock) : nullptr;
}

juce::MemoryBlock stateOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    return block;
}

/** One block, to let parameter changes arrive, then the host's message loop runs a while, as a
    host's does between blocks, for what the processor hands to its message thread. */
void processOnce (HostedPlugin& plugin, int n = 256)
{
    // The input is made for 48 kHz, the default rate of makeJucePlugin.
    const auto input = hostsupport::guitarInput (48000.0, size_t (n));
    hostsupport::render (plugin, input, { n });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
}

/** True once the condition holds, checked while the host's message loop runs, for up to 3 s. */
template <typename Condition>
bool eventually (Condition condition)
{
    // 60 attempts with a 50 ms wait after each give the 3 s limit. A condition that already holds
    // returns without waiting.
    for (int attempt = 0; attempt < 60; ++attempt)
    {
        if (condition())
            return true;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
    // One last check, so a change that arrives during the final wait still counts.
    return condition();
}

class JuceHost : public ::testing::TestWithParam<Format>
{
};

TEST_P (JuceHost, ScanFindsTheProductWithStereoInAndOut)
{
    const auto description = scan (GetParam());
    ASSERT_NE (description, nullptr) << "nothing found in " << GetParam().path;
    EXPECT_EQ (description->name, "ZUNT AMP");
    EXPECT_EQ (description->manufacturerName, "Quellmark");
    EXPECT_EQ (description->numInputChannels, 2);
    EXPECT_EQ (description->numOutputChannels, 2);
    EXPECT_FALSE (description->isInstrument);
}

TEST_P (JuceHost, ListsTheSixParametersAsAutomatable)
{
    auto plugin = makeJucePlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    juce::StringArray names;
    for (auto* p : plugin->get().getParameters())
        names.add (p->getName (64));
    for (int p = 0; p < hostsupport::kNumHostParameters; ++p)
    {
        SCOPED_TRACE (kParameterNames[p]);
        auto* parameter = hostParameter (plugin->get(), p);
        ASSERT_NE (parameter, nullptr) << names.joinIntoString (", ");
        EXPECT_TRUE (parameter->isAutomatable());
        // indexOf gives -1 for a missing name and otherwise the first position, so Treble must sit
        // at 3. Further parameters after the sixth do not fail the test.
        EXPECT_EQ (names.indexOf (kParameterNames[p]), p) << "host parameters out of order";
    }
}

TEST_P (JuceHost, EachParameterSetByTheHostReachesTheProcessorState)
{
    for (int p = 0; p < hostsupport::kNumHostParameters; ++p)
    {
        SCOPED_TRACE (kParameterNames[p]);
        // A fresh plug-in for each parameter, so a difference in state can't stem from the one
        // tested before.
        auto plugin = makeJucePlugin (GetParam());
        ASSERT_NE (plugin, nullptr);
        // Lets start-up work settle before the reference state is taken; a late change could
        // otherwise pass for the parameter's effect.
        processOnce (*plugin);
        const auto before = stateOf (plugin->get());
        auto* parameter = hostParameter (plugin->get(), p);
        ASSERT_NE (parameter, nullptr);
        // Picks the farther end of the range: 0.7 goes to 0 and 0.5 goes to 1, so the value moves
        // by at least half the range.
        const float target = parameter->getValue() > 0.5f ? 0.0f : 1.0f;
        plugin->setParameter (p, target);
        processOnce (*plugin);
        EXPECT_NEAR (parameter->getValue(), target, 1e-6f);
        // Polled, because the saved state may follow the parameter only once the message loop has
        // run.
        EXPECT_TRUE (eventually ([&] { return stateOf (plugin->get()) != before; }));
    }
}

TEST_P (JuceHost, StateRoundTripsByteIdentically)
{
    auto original = makeJucePlugin (GetParam());
    ASSERT_NE (original, nullptr);
    original->setParameter (0, 0.9f);
    original->setParameter (5, 0.3f);
    processOnce (*original);
    const auto saved = stateOf (original->get());
    ASSERT_GT (saved.getSize(), 0u);

    auto restored = makeJucePlugin (GetParam());
    ASSERT_NE (restored, nullptr);
    restored->get().setStateInformation (saved.getData(), int (saved.getSize()));
    // Compared before and after a block, so a restore that takes effect late and one that
    // processing then disturbs are both caught.
    EXPECT_EQ (stateOf (restored->get()), saved) << "at once";
    processOnce (*restored);
    EXPECT_EQ (stateOf (restored->get()), saved) << "after a block";
    EXPECT_NEAR (hostParameter (restored->get(), 0)->getValue(), 0.9f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P (Formats, JuceHost, ::testing::ValuesIn (kFormats),
                          [] (const auto& info) { return std::string (info.param.label); });

/** Every format at every rate. */
struct SweepCase
{
    // Points into kFormats, which lives as long as the program.
    const Format* format;
    double rate;
};

std::vector<SweepCase> sweepCases()
{
    std::vector<SweepCase> cases;
    // Iterates by reference because the address is stored; the address of a loop copy would
    // dangle.
    for (const auto& format : kFormats)
        for (double rate : hostsupport::kSweepRates)
            cases.push_back ({ &format, rate });
    return cases;
}

class JuceSweep : public ::testing::TestWithParam<SweepCase>
{
protected:
    hostsupport::PluginFactory factory() const
    {
        const Format* format = GetParam().format;
        // Captures the pointer by value, so the factory can outlive this call. It uses load
        // directly because the check chooses the rate and block limit.
        return [format] (double rate, int maxBlock) -> std::unique_ptr<HostedPlugin>
        {
            auto instance = load (*format, rate, maxBlock);
            return instance != nullptr ? std::make_unique<JucePlugin> (std::move (instance), maxBlock) : nullptr;
        };
    }
};

TEST_P (JuceSweep, RandomBlockSizesMatchFixedBlocks)
{
    hostsupport::checkRandomBlocks (factory(), GetParam().rate);
}

TEST_P (JuceSweep, FixedBlockSizesAgree)
{
    hostsupport::checkFixedBlocks (factory(), GetParam().rate);
}

TEST_P (JuceSweep, AutomationEvery32SamplesStaysCleanAndRealtime)
{
    hostsupport::checkAutomation (factory(), GetParam().rate);
}

// The rate is cut to a whole number for the name, so VST3 at 48000.0 gives VST3_48000.
INSTANTIATE_TEST_SUITE_P (FormatsAndRates, JuceSweep, ::testing::ValuesIn (sweepCases()),
                          [] (const auto& info)
                          { return std::string (info.param.format->label) + "_" + std::to_string (int (info.param.rate)); });
} // namespace
