// Two engines at different rates in one process: each effect designs with its own rate, so running
// them side by side, with parameter changes and other effects coming and going at other rates,
// renders every engine bit for bit as it renders alone.

#include "effects/designer/zuntCab.h"
#include "effects/designer/zuntPoweramp.h"
#include "effects/designer/zuntPreamp.h"
#include "effects/designer/zuntTonestack.h"
#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"

#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
using Channels = std::vector<std::vector<float>>;
using Ids = std::vector<std::string>;

constexpr int kBlock = 128;
constexpr int kBlocks = 40;
constexpr int kLength = kBlock * kBlocks;
constexpr int kChangeBlock = 17; // parameter changes arrive before this block
constexpr int kIntruderBlock = 9; // another effect is created at another rate before this block

/** One engine: a chain of effects by type id on two channels at its own rate, fed fixed noise and
    rendered one block per call, each stage out of place into the next. */
class Engine
{
public:
    Engine (const Ids& ids, float rate)
    {
        for (const std::string& id : ids)
        {
            auto fx = std::make_unique<MultiChannelFx> (id);
            fx->setNumChannels (2);
            fx->setSampleRate (rate);
            fx->powerOn (true);
            chain.push_back (std::move (fx));
        }
    }

    MultiChannelFx& stage (size_t index) { return *chain[index]; }
    size_t size() const { return chain.size(); }

    void renderBlock()
    {
        Channels current (2);
        for (size_t c = 0; c < 2; ++c)
            current[c].assign (input[c].begin() + position, input[c].begin() + position + kBlock);
        for (auto& fx : chain)
            current = testsupport::processChannels (*fx, current, kBlock);
        for (size_t c = 0; c < 2; ++c)
            std::copy (current[c].begin(), current[c].end(), rendered[c].begin() + position);
        position += kBlock;
    }

    const Channels& output() const { return rendered; }

private:
    std::vector<std::unique_ptr<MultiChannelFx>> chain;
    const Channels input { testsupport::noise (kLength, 21, 0.3f), testsupport::noise (kLength, 22, 0.3f) };
    Channels rendered { Channels (2, std::vector<float> (kLength)) };
    int position = 0;
};

using Change = std::function<void (Engine&)>;

/** What an engine runs: its chain, the values sent right after construction (as a host restores
    a preset) and the changes sent before block kChangeBlock. */
struct Scenario
{
    Ids ids;
    Change voice;
    Change change;
};

/** The engine rendered with nothing else in the process running. */
Channels renderAlone (const Scenario& scenario, float rate)
{
    Engine engine (scenario.ids, rate);
    scenario.voice (engine);
    for (int b = 0; b < kBlocks; ++b)
    {
        if (b == kChangeBlock)
            scenario.change (engine);
        engine.renderBlock();
    }
    return engine.output();
}

struct SideBySide
{
    Channels slow, fast;
};

/** Both engines, block by block in turn, the same changes at the same block, and meanwhile a third
    effect (of the chain's first id) created while the process-wide rate is another one, moved to
    yet another rate and run for a block. */
SideBySide renderSideBySide (const Scenario& scenario, float slowRate, float fastRate)
{
    Engine slow (scenario.ids, slowRate);
    scenario.voice (slow);
    Engine fast (scenario.ids, fastRate);
    scenario.voice (fast);
    for (int b = 0; b < kBlocks; ++b)
    {
        if (b == kIntruderBlock)
        {
            testsupport::SampleRateScope startRate (22050.0f);
            MultiChannelFx intruder (scenario.ids.front());
            intruder.setNumChannels (2);
            intruder.setSampleRate (32000.0f);
            intruder.powerOn (true);
            testsupport::processChannels (intruder, Channels (2, testsupport::noise (kBlock, 23)), kBlock);
        }
        if (b == kChangeBlock)
        {
            scenario.change (slow);
            scenario.change (fast);
        }
        slow.renderBlock();
        fast.renderBlock();
    }
    return { slow.output(), fast.output() };
}

/** Renders side by side at 44100 and 96000 Hz, expects each engine exactly as it renders alone and
    returns the side-by-side renders. */
SideBySide expectSameAsAlone (const Scenario& scenario)
{
    const SideBySide both = renderSideBySide (scenario, 44100.0f, 96000.0f);
    const Channels slowAlone = renderAlone (scenario, 44100.0f);
    const Channels fastAlone = renderAlone (scenario, 96000.0f);
    for (size_t c = 0; c < 2; ++c)
    {
        SCOPED_TRACE (testing::Message() << "channel " << c);
        EXPECT_EQ (both.slow[c], slowAlone[c]) << "the 44100 Hz engine";
        EXPECT_EQ (both.fast[c], fastAlone[c]) << "the 96000 Hz engine";
    }
    return both;
}

void sendNothing (Engine&) {}

/** Sends every stored value again: each class re-applies it, redesigning what depends on it. */
void resendEveryParameter (Engine& engine)
{
    for (size_t s = 0; s < engine.size(); ++s)
    {
        MultiChannelFx& fx = engine.stage (s);
        for (int32_t i = 0; i < fx.getNumParameters(); ++i)
            fx.setParameter (i, fx.getParameter (i));
    }
}

/** Every registered id whose class is part of this build. */
Ids idsThatCreateAnEffect()
{
    Ids ids;
    for (const std::string& id : FxRegistry::getFxIds())
    {
        std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
        if (fx != nullptr)
            ids.push_back (id);
    }
    return ids;
}

/** The designer amp: preamp, tone stack, power amp and cabinet (0.001 is a built-in response). */
void voiceDesignerChain (Engine& engine)
{
    MultiChannelFx& preamp = engine.stage (0);
    preamp.setParameter (zuntPreamp::kPreLowOn, 1.0f);
    preamp.setParameter (zuntPreamp::kPreLowGain, 0.8f);
    preamp.setParameter (zuntPreamp::kDrive, 0.7f);
    engine.stage (1).setParameter (zuntTonestack::kModel, 0.002f);
    engine.stage (2).setParameter (zuntPoweramp::kPresence, 0.3f);
    engine.stage (3).setParameter (zuntCab::kCabinet, 0.001f);
}

/** Redesigns in every stage: a shelf and the high cut, another tone-stack model, the presence, and
    the cabinet response exchanged for a filter chain (0.016) with the microphone moved. */
void changeDesignerChain (Engine& engine)
{
    MultiChannelFx& preamp = engine.stage (0);
    preamp.setParameter (zuntPreamp::kPreLowGain, 0.2f);
    preamp.setParameter (zuntPreamp::kHighCut, 0.3f);
    preamp.setParameter (zuntPreamp::kDrive, 0.4f);
    engine.stage (1).setParameter (zuntTonestack::kModel, 0.005f);
    engine.stage (1).setParameter (zuntTonestack::kTreble, 0.9f); // a tone-stack model shows its knobs at their own indexes
    engine.stage (2).setParameter (zuntPoweramp::kPresence, 0.8f);
    engine.stage (3).setParameter (zuntCab::kCabinet, 0.016f);
    engine.stage (3).setParameter (zuntCab::kPositionX, 0.2f);
}
} // namespace

TEST (TwoRates, DesignerChainsAt44100And96000RenderExactlyAsEachAlone)
{
    const SideBySide both = expectSameAsAlone ({ { "zunt.preamp", "zunt.tonestack", "zunt.poweramp", "zunt.cab" },
                                                 voiceDesignerChain, changeDesignerChain });
    for (const Channels* render : { &both.slow, &both.fast })
    {
        for (const auto& channel : *render)
        {
            ASSERT_TRUE (testsupport::allFinite (channel));
            // Heard both before and after the change.
            EXPECT_GT (testsupport::rms (channel.data(), size_t (kChangeBlock * kBlock)), 1e-3);
            EXPECT_GT (testsupport::rms (channel.data() + kChangeBlock * kBlock, size_t (kLength - kChangeBlock * kBlock)), 1e-3);
        }
    }
    // The same input sounds different at the two rates: the rate reaches the designs.
    EXPECT_NE (both.slow[0], both.fast[0]);
}

class TwoRatesEveryEffect : public testing::TestWithParam<std::string>
{
};

TEST_P (TwoRatesEveryEffect, RendersAtEachRateExactlyAsAlone)
{
    expectSameAsAlone ({ { GetParam() }, sendNothing, resendEveryParameter });
}

INSTANTIATE_TEST_SUITE_P (Built, TwoRatesEveryEffect, testing::ValuesIn (idsThatCreateAnEffect()),
                          [] (const auto& info) {
                              std::string name;
                              for (char c : info.param)
                                  name += std::isalnum (static_cast<unsigned char> (c)) ? c : '_';
                              return name;
                          });
