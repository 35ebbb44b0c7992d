// The LV2 plug-in in the project's own lilv host: it loads with the features JUCE's wrapper asks
// for, lists the six host parameters, takes each through patch:Set, round-trips its state and holds
// the reliability sweep.

#include "Lv2Host.h"
#include "SweepChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

namespace lv2host
{
// Readable failures: a saved value prints as its type, size and text.
void PrintTo (const SavedValue& value, std::ostream* out)
{
    *out << value.type << ", " << value.bytes.size() << " bytes: "
         << std::string (value.bytes.begin(), value.bytes.begin() + long (std::min<size_t> (value.bytes.size(), 48)));
}
} // namespace lv2host

namespace
{
using hostsupport::HostedPlugin;
using hostsupport::Stereo;

const char* const kParameterNames[] { "Gain", "Bass", "Middle", "Treble", "Presence", "Master" };

lv2host::World& world()
{
    static lv2host::World w (ZUNT_PLUGIN_FOLDER "/LV2");
    return w;
}

std::unique_ptr<lv2host::Instance> instantiate (double rate = 48000.0)
{
    return world().instantiate (ZUNT_PLUGIN_LV2URI, rate, hostsupport::kMaxBlock);
}

/** Host parameter index (the six names in order) to the plug-in's own parameter index. */
int pluginIndex (const lv2host::Instance& instance, int hostIndex)
{
    const auto& list = instance.parameters();
    const auto found = std::find_if (list.begin(), list.end(), [&] (const lv2host::Parameter& p)
                                     { return p.label == kParameterNames[hostIndex]; });
    return found == list.end() ? -1 : int (found - list.begin());
}

class Lv2Plugin final : public HostedPlugin
{
public:
    explicit Lv2Plugin (std::unique_ptr<lv2host::Instance> i) : instance (std::move (i))
    {
        for (int p = 0; p < hostsupport::kNumHostParameters; ++p)
            indexes[p] = pluginIndex (*instance, p);
    }

    void setParameter (int index, float normalised) override
    {
        const int own = indexes[index];
        if (own < 0)
            return;
        const auto& p = instance->parameters()[size_t (own)];
        instance->setParameter (own, p.minimum + normalised * (p.maximum - p.minimum));
    }

    void process (const float* const* inputs, float* const* outputs, int n) override
    {
        instance->process (inputs, outputs, uint32_t (n));
    }

    lv2host::Instance& get() { return *instance; }

private:
    std::unique_ptr<lv2host::Instance> instance;
    int indexes[hostsupport::kNumHostParameters] {};
};

std::unique_ptr<HostedPlugin> makePlugin (double rate, int maxBlock)
{
    auto instance = world().instantiate (ZUNT_PLUGIN_LV2URI, rate, uint32_t (maxBlock));
    return instance != nullptr ? std::make_unique<Lv2Plugin> (std::move (instance)) : nullptr;
}

/** One block through a plug-in, to let queued parameter changes arrive; then a pause, as
    between a host's blocks, for what the processor hands to its message thread. */
Stereo processOnce (HostedPlugin& plugin, const Stereo& input)
{
    auto output = hostsupport::render (plugin, input, { int (input.size()) });
    std::this_thread::sleep_for (std::chrono::milliseconds (150));
    return output;
}

/** True once the condition holds, checked every 50 ms for up to 3 s. */
template <typename Condition>
bool eventually (Condition condition)
{
    for (int attempt = 0; attempt < 60; ++attempt)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
    return condition();
}

TEST (Lv2Host, LoadsWithStereoAudioAndTheSixParameters)
{
    auto instance = instantiate();
    ASSERT_NE (instance, nullptr) << "no plug-in " ZUNT_PLUGIN_LV2URI " under " ZUNT_PLUGIN_FOLDER "/LV2";
    EXPECT_EQ (instance->numAudioInputs(), 2);
    EXPECT_EQ (instance->numAudioOutputs(), 2);

    std::set<std::string> names;
    for (const auto& p : instance->parameters())
    {
        names.insert (p.label);
        EXPECT_LT (p.minimum, p.maximum) << p.label;
        EXPECT_GE (p.defaultValue, p.minimum) << p.label;
        EXPECT_LE (p.defaultValue, p.maximum) << p.label;
    }
    EXPECT_EQ (names, (std::set<std::string> (std::begin (kParameterNames), std::end (kParameterNames))));
}

TEST (Lv2Host, EachParameterSetThroughPatchMessagesReachesTheProcessor)
{
    const auto input = hostsupport::guitarInput (48000.0, 256);
    for (int p = 0; p < hostsupport::kNumHostParameters; ++p)
    {
        SCOPED_TRACE (kParameterNames[p]);
        auto instance = instantiate();
        ASSERT_NE (instance, nullptr);
        const auto before = instance->saveState();
        Lv2Plugin plugin (std::move (instance));
        const auto& own = plugin.get().parameters()[size_t (pluginIndex (plugin.get(), p))];
        const float range = own.maximum - own.minimum;
        // The far end of the range from the default.
        plugin.setParameter (p, own.defaultValue - own.minimum > 0.5f * range ? 0.0f : 1.0f);
        processOnce (plugin, input);
        EXPECT_TRUE (eventually ([&] { return plugin.get().saveState() != before; }));
    }
}

TEST (Lv2Host, StateRoundTripsByteIdenticallyAndRestoresTheSound)
{
    const auto input = hostsupport::guitarInput (48000.0, 4800);
    Lv2Plugin original (instantiate());
    original.setParameter (0, 0.9f);
    original.setParameter (5, 0.3f);
    processOnce (original, input);
    const auto saved = original.get().saveState();
    ASSERT_FALSE (saved.empty());

    Lv2Plugin restored (instantiate());
    ASSERT_TRUE (restored.get().restoreState (saved));
    processOnce (restored, input);
    EXPECT_EQ (restored.get().saveState(), saved);

    // Both start again from a fresh instance with the same state, so their sounds match.
    Lv2Plugin again (instantiate());
    ASSERT_TRUE (again.get().restoreState (saved));
    const auto fromState = processOnce (again, input);
    Lv2Plugin fresh (instantiate());
    ASSERT_TRUE (fresh.get().restoreState (original.get().saveState()));
    EXPECT_LE (hostsupport::maxDifference (processOnce (fresh, input), fromState), 1e-5f);
    EXPECT_GT (hostsupport::rms (fromState), 0.0);
}

class Lv2Sweep : public ::testing::TestWithParam<double>
{
};

TEST_P (Lv2Sweep, RandomBlockSizesMatchFixedBlocks)
{
    hostsupport::checkRandomBlocks (makePlugin, GetParam());
}

TEST_P (Lv2Sweep, FixedBlockSizesAgree)
{
    hostsupport::checkFixedBlocks (makePlugin, GetParam());
}

TEST_P (Lv2Sweep, AutomationEvery32SamplesStaysCleanAndRealtime)
{
    hostsupport::checkAutomation (makePlugin, GetParam());
}

INSTANTIATE_TEST_SUITE_P (Rates, Lv2Sweep, ::testing::ValuesIn (hostsupport::kSweepRates),
                          [] (const auto& info) { return std::to_string (int (info.param)); });
} // namespace
