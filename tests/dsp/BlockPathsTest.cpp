// The block paths that run several samples or several sections together must give exactly what
// the one-at-a-time paths give: a section series against its sections one after another, the
// tube curve's antiderivative in groups against sample by sample.

#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "framework/AudioNonLinearCurve.h"
#include "framework/AudioUpDn.h"
#include "framework/FiltBiQuad.h"
#include "framework/FlushDenormals.h"
#include "framework/MultiChannelFx.h"
#include "framework/SimdLanes.h"

#include <gtest/gtest.h>

#include <vector>

using DSPLib::FiltBiQuad;

namespace
{
/** Sections of several kinds, so that each slot of a series has coefficients of its own. */
std::vector<FiltBiQuad> someSections (size_t count)
{
    std::vector<FiltBiQuad> sections (count);
    for (size_t k = 0; k < count; ++k)
    {
        const float f = 180.0f * float (k + 1);
        if (k % 3 == 0)
            sections[k].setPeak (6.0f - float (k), f, 1.5f, 48000.0f);
        else if (k % 3 == 1)
            sections[k].setLowpass (0.0f, 4000.0f + f, 0.8f, 48000.0f);
        else
            sections[k].setHighShelf (-4.0f, f * 4.0f, 2.0f, 48000.0f);
    }
    return sections;
}
} // namespace

TEST (BlockPaths, SeriesOfSectionsEqualsTheSectionsOneAfterAnother)
{
    const auto input = testsupport::noise (300, 11, 0.8f);
    for (const size_t count : { 0, 1, 2, 3, 4, 5, 8, 9 })
        for (const bool inPlace : { false, true })
            for (const bool highPrecision : { false, true })
            {
                SCOPED_TRACE (testing::Message() << count << " sections, in place " << inPlace << ", high precision " << highPrecision);
                auto series = someSections (count), alone = someSections (count);
                std::vector<FiltBiQuad*> pointers;
                for (auto& s : series)
                    pointers.push_back (&s);
                // Two blocks of different lengths: the state must carry from the first to the second.
                for (const auto& [start, n] : { std::pair<uint32_t, uint32_t> { 0, 173 }, { 173, 127 } })
                {
                    std::vector<float> expected (input.begin() + start, input.begin() + start + n);
                    for (auto& s : alone)
                        highPrecision ? s.processHighPrecision (expected.data(), expected.data(), n)
                                      : s.process (expected.data(), expected.data(), n);
                    std::vector<float> source (input.begin() + start, input.begin() + start + n), target (n, 99.0f);
                    float* out = inPlace ? source.data() : target.data();
                    (highPrecision ? FiltBiQuad::processSeriesHighPrecision : FiltBiQuad::processSeries) (
                        pointers.data(), count, source.data(), out, n);
                    for (uint32_t i = 0; i < n; ++i)
                        ASSERT_EQ (out[i], expected[i]) << "sample " << start + i;
                }
            }
}

// Groups of four and the samples after the last group must compute the same means, wherever a
// block boundary falls: inputs beyond both clamp limits, repeated samples (a line without length)
// and every tube type.
TEST (BlockPaths, TubeCurveAntiderivativeInGroupsEqualsSampleBySample)
{
    auto input = testsupport::noise (203, 12, 2.5f);
    for (size_t i = 40; i < 60; ++i)
        input[i] = input[40];
    for (int32_t tube = 0; tube < DSPLib::AudioNonLinearCurve::numTubeTypes; ++tube)
    {
        SCOPED_TRACE (tube);
        DSPLib::AudioNonLinearCurve whole, single;
        for (auto* curve : { &whole, &single })
        {
            curve->setTubeType (tube);
            curve->setInputGain (1.7f);
            curve->setOutputGain (0.9f);
        }
        float wholePrevious = 0.0f, singlePrevious = 0.0f;
        std::vector<float> wholeOut (input.size()), singleOut (input.size());
        whole.processPolynomialAntiderivative (input.data(), wholeOut.data(), uint32_t (input.size()), wholePrevious);
        for (size_t i = 0; i < input.size(); ++i)
            single.processPolynomialAntiderivative (input.data() + i, singleOut.data() + i, 1, singlePrevious);
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ (wholeOut[i], singleOut[i]) << "sample " << i;
        EXPECT_EQ (wholePrevious, singlePrevious);
        // In place gives the same as out of place.
        std::vector<float> inPlace (input);
        float inPlacePrevious = 0.0f;
        whole.processPolynomialAntiderivative (inPlace.data(), inPlace.data(), uint32_t (inPlace.size()), inPlacePrevious);
        EXPECT_EQ (inPlace, wholeOut);
    }
}

// The memoryless curves in groups against sample by sample, inputs beyond both clamp limits: the
// power tubes' rational curve and the preamp tubes' plain polynomial.
TEST (BlockPaths, MemorylessCurvesInGroupsEqualSampleBySample)
{
    using Curve = DSPLib::AudioNonLinearCurve;
    using Process = void (Curve::*) (const float*, float*, uint32_t);
    struct Case
    {
        const char* label;
        void (Curve::*select) (int32_t);
        int32_t types;
        Process process;
    };
    const Case cases[] = {
        { "rational", &Curve::setPowerTubeType, Curve::numPowerTubeTypes, &Curve::processRational },
        { "polynomial", &Curve::setTubeType, Curve::numTubeTypes, &Curve::processPolynomial },
    };
    const auto input = testsupport::noise (203, 13, 3.0f);
    for (const auto& c : cases)
        for (int32_t tube = 0; tube < c.types; ++tube)
        {
            SCOPED_TRACE (testing::Message() << c.label << " " << tube);
            Curve curve;
            (curve.*c.select) (tube);
            curve.setInputGain (1.3f);
            curve.setInputOffset (0.1f);
            curve.setOutputGain (0.8f);
            std::vector<float> whole (input.size()), single (input.size());
            (curve.*c.process) (input.data(), whole.data(), uint32_t (input.size()));
            for (size_t i = 0; i < input.size(); ++i)
                (curve.*c.process) (input.data() + i, single.data() + i, 1);
            EXPECT_EQ (whole, single);
        }
}

// Holding and picking by two run four samples at a time: every length (groups and the rest), out
// of place and in place, must give the definition.
TEST (BlockPaths, HoldAndPickByTwoGiveTheirDefinitionAtEveryLength)
{
    for (const uint32_t n : { 1u, 3u, 4u, 7u, 8u, 13u })
        for (const bool inPlace : { false, true })
        {
            SCOPED_TRACE (testing::Message() << n << " samples, in place " << inPlace);
            std::vector<float> in (n);
            for (uint32_t i = 0; i < n; ++i)
                in[i] = float (i + 1);
            std::vector<float> up (2 * n, -1.0f);
            std::copy (in.begin(), in.end(), up.begin());
            DSPLib::AudioUpDn::upsample (inPlace ? up.data() : in.data(), up.data(), 2, n);
            for (uint32_t i = 0; i < 2 * n; ++i)
                ASSERT_EQ (up[i], float (i / 2 + 1)) << "held sample " << i;

            std::vector<float> down (n, -1.0f);
            float* target = inPlace ? up.data() : down.data();
            const std::vector<float> raised (up);
            DSPLib::AudioUpDn::downsample (up.data(), target, 2, n);
            for (uint32_t i = 0; i < n; ++i)
                ASSERT_EQ (target[i], raised[2 * i + 1]) << "picked sample " << i;
        }
}

// The lane kernels run eight wide where the CPU has AVX2 and four wide elsewhere: the amp's blocks
// must render the same samples either way.
TEST (BlockPaths, WideAndNarrowLanesRenderTheSameAmp)
{
    if (! DSPLib::lanes::useWideLanes())
        GTEST_SKIP() << "this CPU runs the four-lane kernels only";
    const testsupport::SampleRateScope rate (48000.0f);
    const DSPLib::ScopedFlushDenormals flush;
    const std::vector<std::vector<float>> input { testsupport::pluckedNote (110.0, 48000.0, 12000),
                                                  testsupport::noise (12000, 14, 0.3f) };
    const auto render = [&input] (bool wide) {
        DSPLib::lanes::allowWideLanes (wide);
        auto signal = input;
        for (const char* id : { "zunt.glassypreamp", "zunt.preamp", "zunt.poweramp", "zunt.cab", "zunt.roomControlDesktop" })
        {
            DSPLib::MultiChannelFx fx (id);
            fx.setNumChannels (2);
            fx.setSampleRate (48000.0f);
            fx.powerOn (true);
            signal = testsupport::processChannels (fx, signal, 100);
        }
        DSPLib::lanes::allowWideLanes (true);
        return signal;
    };
    const auto wide = render (true), narrow = render (false);
    EXPECT_GT (testsupport::rms (wide[0].data(), wide[0].size()), 1.0e-3);
    EXPECT_EQ (wide, narrow);
}
