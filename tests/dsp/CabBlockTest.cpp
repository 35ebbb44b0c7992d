/*
 * Runs the cabinet block zuntCab on noise and sines and compares its output with the same signal
 * path rebuilt from parts: a CabSim or a series of FiltBiQuad sections, followed by a block with
 * no cabinet chosen, which adds the voicing alone. The tests go from a code to its CabinetChoice,
 * then to the audible result, the gliding controls and the defaults. makeCab applies settings
 * before power-on, while tests that need a change on a running block call setParameter afterwards.
 * Separate runs can be compared because each starts from a fresh block, as filters and glides
 * carry state.
 */
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/CabinetCode.h"
#include "effects/designer/CabinetVoicing.h"
#include "effects/designer/zuntCab.h"
#include "framework/CabSim.h"
#include "framework/FiltBiQuad.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace DSPLib;
using Kind = CabinetChoice::Kind;

namespace
{
constexpr float kRate = 32000.0f;
// Equal to the 64-sample grid on which level, blend and peaks glide, so one block is one glide
// step.
constexpr int kBlock = 64;

/** A cabinet block switched on with its settings applied (on silence), ready for a signal. */
std::unique_ptr<zuntCab> makeCab (std::initializer_list<std::pair<int32_t, float>> settings)
{
    auto cab = std::make_unique<zuntCab>();
    // Settings go in list order and a repeated index is passed on again, which the test with 0.017
    // followed by 0.5 relies on.
    for (const auto& [index, value] : settings)
        cab->setParameter (index, value);
    testsupport::powerOnAndSettle (*cab, 1);
    return cab;
}

std::vector<float> run (zuntCab& cab, const std::vector<float>& x) { return testsupport::processMono (cab, x, kBlock); }

std::vector<float> scaled (std::vector<float> x, float gain)
{
    for (auto& v : x)
        v *= gain;
    return x;
}

void expectClose (const std::vector<float>& actual, const std::vector<float>& expected, double relative = 1e-4)
{
    ASSERT_EQ (actual.size(), expected.size());
    // The tolerance scales with the loudest expected sample: a peak of 0.5 at 1e-4 allows 5e-5.
    // The floor of 1e-6 keeps it above zero when silence is expected.
    const double tolerance = relative * std::max (testsupport::peak (expected), 1e-6);
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR (actual[i], expected[i], tolerance) << "sample " << i;
}

/** The cabinet block without a cabinet: only the voicing, at output scale 1. */
std::vector<float> voicingOnly (const std::vector<float>& x) { return run (*makeCab ({}), x); }

class CabBlock : public ::testing::Test
{
protected:
    testsupport::SampleRateScope rate { kRate };
    const std::vector<float> noise = testsupport::noise (6000, 21);
};
} // namespace

TEST (CabinetCode, MapsEveryCodeToItsCabinet)
{
    // Indexed by code times 1000. The zeros at 0 and 15 to 20 are fillers that are not compared,
    // because those codes choose no response.
    const std::array<int32_t, 30> entries { 0, 33, 27, 38, 23, 30, 18, 15, 34, 25, 9, 6, 39, 12, 32,
                                            0, 0, 0, 0, 0, 0, 46, 40, 47, 42, 48, 43, 44, 45, 41 };
    for (int n = 0; n < 30; ++n)
    {
        SCOPED_TRACE (n);
        const CabinetChoice choice = CabinetChoice::forCode (float (n * 0.001));
        if (n == 0)
        {
            EXPECT_EQ (choice.kind, Kind::none);
        }
        else if (n >= 15 && n <= 20)
        {
            EXPECT_EQ (choice.kind, Kind::filterChain);
            EXPECT_EQ (choice.index, n - 15);
        }
        else
        {
            EXPECT_EQ (choice.kind, Kind::response);
            EXPECT_EQ (choice.index, entries[size_t (n)]);
        }
    }
    // 0.03 is one step past the last code, and 0.0155 lies between two filter chains: a value off
    // the 0.001 steps must not be rounded to a neighbour.
    for (float code : { 0.5f, 0.03f, 0.0155f, -0.001f, 1.0f })
    {
        SCOPED_TRACE (code);
        EXPECT_EQ (CabinetChoice::forCode (code).kind, Kind::unknown);
    }
}

TEST (CabinetVoicing, PositionPeaksFollowTheDistanceFromTheCentre)
{
    CabinetVoicing voicing;
    voicing.setPosition (0.5f, 0.5f);
    // The expected values fit 12 - 24d and 3 - 6d dB, with d being 4/3 of the distance from (0.5,
    // 0.5). The corner is 0.7071 away, so d = 0.9428 and the peaks are -10.627 and -2.657 dB.
    EXPECT_FLOAT_EQ (voicing.getPresenceTargetDb(), 12.0f);
    EXPECT_FLOAT_EQ (voicing.getLowTargetDb(), 3.0f);
    voicing.setPosition (0.0f, 0.0f);
    EXPECT_NEAR (voicing.getPresenceTargetDb(), -10.627417, 1e-4);
    EXPECT_NEAR (voicing.getLowTargetDb(), -2.656854, 1e-4);
}

TEST_F (CabBlock, ResponseCodesConvolveWithTheirCabSimEntryAtOneFifth)
{
    // 0.021 names entry 46, which 32000 Hz does not hold: CabSim plays the nearest rate's.
    for (float code : { 0.001f, 0.011f, 0.021f, 0.029f })
    {
        SCOPED_TRACE (code);
        CabSim reference;
        reference.setCabinet (CabinetChoice::forCode (code).index, kRate);
        std::vector<float> convolved (noise.size());
        reference.process (noise.data(), convolved.data(), uint32_t (noise.size()));

        // The expected path convolves first, then applies the voicing, then scales by 0.2. Code
        // 0.029 names entry 41, which also comes from another rate's table.
        const auto out = run (*makeCab ({ { zuntCab::kCabinet, code } }), noise);
        expectClose (out, scaled (voicingOnly (convolved), 0.2f));
    }
}

TEST_F (CabBlock, FilterChainReplacesTheConvolutionAtFullScale)
{
    // 0.016 after 0.001: chain 2 runs and the output scale returns to 1.
    auto cab = makeCab ({ { zuntCab::kCabinet, 0.001f } });
    // Set on a block already running a response, so a leftover convolution or a leftover scale of
    // 0.2 would show in the output.
    cab->setParameter (zuntCab::kCabinet, 0.016f);
    const auto out = run (*cab, noise);

    std::array<FiltBiQuad, 8> chain;
    // Code 0.016 has index 1, the second chain counted from one. Its eight sections run in series,
    // each filtering the previous one's output in place.
    chain[0].setLowShelf (-3.0f, 1840.0f, 2.0f, kRate);
    chain[1].setPeak (2.0f, 230.0f, 2.25f, kRate);
    chain[2].setPeak (-2.5f, 630.0f, 2.0f, kRate);
    chain[3].setPeak (-4.0f, 1950.0f, 0.44f, kRate);
    chain[4].setPeak (2.0f, 3600.0f, 0.25f, kRate);
    chain[5].setPeak (-0.1f, 495.0f, 1.52f, kRate);
    chain[6].setPeak (-0.1f, 1550.0f, 0.71f, kRate);
    chain[7].setHighShelf (0.1f, 6020.0f, 2.0f, kRate);
    auto filtered = noise;
    for (auto& section : chain)
        section.processHighPrecision (filtered.data(), filtered.data(), uint32_t (filtered.size()));

    expectClose (out, voicingOnly (filtered));
}

TEST_F (CabBlock, UnknownCodeStopsTheConvolutionAndKeepsTheRest)
{
    {
        SCOPED_TRACE ("after a response: scale 0.2 stays");
        auto cab = makeCab ({ { zuntCab::kCabinet, 0.001f } });
        cab->setParameter (zuntCab::kCabinet, 0.5f);
        expectClose (run (*cab, noise), scaled (voicingOnly (noise), 0.2f));
    }
    {
        SCOPED_TRACE ("after a filter chain: the chain keeps running");
        auto cab = makeCab ({ { zuntCab::kCabinet, 0.017f } });
        cab->setParameter (zuntCab::kCabinet, 0.5f);
        // Exact equality is possible here: both blocks run the same chain over the same input, and
        // the unknown code must not redesign it or clear its scale.
        EXPECT_EQ (run (*cab, noise), run (*makeCab ({ { zuntCab::kCabinet, 0.017f } }), noise));
    }
}

TEST_F (CabBlock, CodesBetweenTwoBlocksActInCallOrder)
{
    // A host delivers 0.017 then 0.5 at one block boundary: chain 3 is designed, then the code
    // that names nothing keeps it.
    const auto chain3 = run (*makeCab ({ { zuntCab::kCabinet, 0.017f } }), noise);
    // If just the latest code survived until the next block, 0.5 would find no chain to keep and
    // the output would be the plain voicing. The inequality below proves that the chain is
    // audible.
    EXPECT_EQ (run (*makeCab ({ { zuntCab::kCabinet, 0.017f }, { zuntCab::kCabinet, 0.5f } }), noise), chain3);
    EXPECT_NE (chain3, voicingOnly (noise));
}

TEST_F (CabBlock, OnlyMicrophoneZeroIsTheSM57)
{
    const auto sm57 = voicingOnly (noise);
    const auto c414 = run (*makeCab ({ { zuntCab::kMicrophone, 0.001f } }), noise);
    EXPECT_NE (c414, sm57);
    // A value as small as 0.0001 already selects the other microphone, with samples identical to
    // those at 0.001, so the choice is a comparison with zero and not a rounding.
    EXPECT_EQ (run (*makeCab ({ { zuntCab::kMicrophone, 0.0001f } }), noise), c414);
}

TEST_F (CabBlock, CentreOfThePadLiftsPresenceAndLows)
{
    // The peaks glide 1 % per block: 1500 blocks of 64 samples bring them within 1e-6 dB.
    // Against a position 0.375 from the centre (distance 0.5: both peaks at 0 dB).
    struct Row
    {
        double frequency;
        double expectedDb;
    };
    for (const Row& row : { Row { 6000.0, 12.0 }, Row { 110.0, 3.0 } })
    {
        SCOPED_TRACE (row.frequency);
        const auto x = testsupport::sine (row.frequency, kRate, 1500 * kBlock, 0.1);
        const auto centre = run (*makeCab ({ { zuntCab::kPositionX, 0.5f }, { zuntCab::kPositionY, 0.5f } }), x);
        const auto flat = run (*makeCab ({ { zuntCab::kPositionX, 0.875f }, { zuntCab::kPositionY, 0.5f } }), x);
        // The last 6400 samples are 0.2 s, which holds 22 whole cycles of 110 Hz and 1200 of 6000
        // Hz, measured after 1400 blocks of gliding.
        const size_t from = x.size() - 6400;
        // Dividing by the flat position's amplitude cancels whatever gain both blocks share,
        // leaving the lift of the peak.
        const double liftDb = testsupport::toDb (testsupport::amplitudeAt (centre, row.frequency, kRate, from)
                                                 / testsupport::amplitudeAt (flat, row.frequency, kRate, from));
        EXPECT_NEAR (liftDb, row.expectedDb, 0.1);
    }
}

TEST_F (CabBlock, FullBlendIsThreeQuartersDarkCopyWithoutTheLevel)
{
    // At 200 Hz the dark copy's shelf is flat, so blend 1 gives (0.75 + 0.25 · level) of the
    // signal where blend 0 gives level · signal. Level and blend glide 5 % per block.
    const double level = std::pow (10.0, 15.0 / 20.0);
    const auto x = testsupport::sine (200.0, kRate, 400 * kBlock, 0.1);
    const auto plain = run (*makeCab ({ { zuntCab::kLevel, 1.0f } }), x);
    const auto blended = run (*makeCab ({ { zuntCab::kLevel, 1.0f }, { zuntCab::kBlend, 1.0f } }), x);
    const size_t from = x.size() - 6400;
    const double ratio = testsupport::amplitudeAt (blended, 200.0, kRate, from)
                       / testsupport::amplitudeAt (plain, 200.0, kRate, from);
    // Level 1 is 15 dB, a factor of 5.623, so the ratio is (0.75 + 1.406) / 5.623, about 0.383.
    EXPECT_NEAR (ratio, (0.75 + 0.25 * level) / level, 0.01);
}

TEST_F (CabBlock, NewBlockHasItsDefaults)
{
    zuntCab cab;
    EXPECT_EQ (cab.getNumParameters(), 6);
    const float defaults[] = { 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f };
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ (cab.getParameter (i), defaults[i]) << i;
    // The stored 0.5 is displayed on a scale of ten.
    EXPECT_EQ (cab.getParameterText (2), L"5.0");
    EXPECT_EQ (cab.getParameterName (5), L"5");
}

TEST_F (CabBlock, ResultDoesNotDependOnTheBlockLength)
{
    // Level, blend and both peaks glide on a fixed grid of 64 samples, so while they glide after
    // a change any split of the stream gives the same samples (the built-in response's FFT
    // partitions only round differently).
    struct Case
    {
        float code;
        double relativeTolerance;
    };
    // One case each for no cabinet, a filter chain and a convolved response (entry 23), which gets
    // the wider tolerance.
    for (const Case& c : { Case { 0.0f, 1e-6 }, Case { 0.017f, 1e-6 }, Case { 0.004f, 1e-4 } })
    {
        const float code = c.code;
        SCOPED_TRACE (code);
        // Both blocks settle first and get their changes before any of x, so their glides start at
        // the same sample.
        auto a = makeCab ({ { zuntCab::kCabinet, code } });
        auto b = makeCab ({ { zuntCab::kCabinet, code } });
        for (zuntCab* cab : { a.get(), b.get() })
            for (const auto& [index, value] : { std::pair { zuntCab::kLevel, 1.0f }, std::pair { zuntCab::kPositionX, 0.5f },
                                                std::pair { zuntCab::kPositionY, 0.5f }, std::pair { zuntCab::kBlend, 0.6f } })
                cab->setParameter (index, value);
        const auto x = testsupport::noise (8000, 8);
        // Neither length fits the 64-sample grid: 1000 is 15 steps and 40 samples, and 37 is less
        // than one step, so a glide step has to continue across calls.
        expectClose (testsupport::processMono (*a, x, 1000), testsupport::processMono (*b, x, 37), c.relativeTolerance);
    }
}
