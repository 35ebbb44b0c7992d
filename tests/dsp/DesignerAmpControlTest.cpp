// Parameters of the designer preamps and power amps whose effect depends on what was set before
// them: several writes between two blocks act in the order they were made, and a channel added
// later takes over what that history decided.

#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/zuntPoweramp.h"
#include "effects/designer/zuntPowerampMetal.h"
#include "effects/designer/zuntPreamp.h"
#include "effects/designer/zuntPreampCrunch.h"
#include "effects/designer/zuntPreampGlassy.h"
#include "effects/designer/zuntPreampMetal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace DSPLib;

namespace
{
constexpr double kRate = 44100.0;

/** Shows a preamp's tube curves and the low-cut blocker in front of stage 1. */
template <typename Preamp>
class TubeProbe : public Preamp
{
public:
    const AudioNonLinearCurve& stage (int number) const { return number == 1 ? this->stage1 : this->stage2; }
    float lowCutPole() const { return this->dcBlockerA.getR(); }
};

/** The preamp tube (0 12AX7, 1 12AT7, 2 12AU7) a curve holds, told by the shape a fresh curve of
    each tube has (a0 moves with the re-centring, the others do not); −1 for none. */
int loadedTube (const AudioNonLinearCurve& curve)
{
    for (int tube = 0; tube < 3; ++tube)
    {
        AudioNonLinearCurve reference;
        reference.setTubeType (tube);
        const auto& a = curve.getCoefficients();
        const auto& b = reference.getCoefficients();
        if (a.a1 == b.a1 && a.a2 == b.a2 && a.a3 == b.a3 && a.a4 == b.a4)
            return tube;
    }
    return -1;
}

double dcBlockerPole (double hz) { return std::exp (-2.0 * testsupport::kPi * hz / kRate); }

struct Write
{
    int32_t index;
    float value;
};

struct Case
{
    const char* label;
    std::function<std::unique_ptr<FxCommon>()> make;
    std::vector<Write> writes; // all between the same two blocks, in this order
    std::function<double (FxCommon&)> observe;
    double expected;
    double tolerance;
};

template <typename T>
std::function<std::unique_ptr<FxCommon>()> make()
{
    return [] { return std::make_unique<T>(); };
}

template <typename Preamp>
std::function<double (FxCommon&)> tubeOfStage (int number)
{
    return [number] (FxCommon& fx) { return double (loadedTube (static_cast<TubeProbe<Preamp>&> (fx).stage (number))); };
}

template <typename Preamp>
std::function<double (FxCommon&)> lowCutPole()
{
    return [] (FxCommon& fx) { return double (static_cast<TubeProbe<Preamp>&> (fx).lowCutPole()); };
}

double phaseInverterTube (FxCommon& fx)
{
    return loadedTube (static_cast<PowerampBase&> (fx).getPhaseInverter());
}

double levelGain (FxCommon& fx)
{
    return static_cast<PowerampBase&> (fx).getLevelTaper().target;
}

void processSilence (FxCommon& fx)
{
    testsupport::processMono (fx, std::vector<float> (64, 0.0f), 64);
}
} // namespace

TEST (DesignerAmpControls, WritesBetweenTwoBlocksActInCallOrderAndAddedChannelsInheritTheOutcome)
{
    using Standard = TubeProbe<zuntPreamp>;
    using Glassy = TubeProbe<zuntPreampGlassy>;
    using Crunch = TubeProbe<zuntPreampCrunch>;
    using Metal = TubeProbe<zuntPreampMetal>;
    // Tube choices are n × 0.001; a tube parameter at any other value keeps the tube before it.
    const Case cases[] {
        { "preamp stage 2", make<Standard>(), { { 12, 0.001f }, { 12, 0.5f } }, tubeOfStage<zuntPreamp> (2), 1, 0 },
        // The low cut spans 245 Hz with the 12AT7: 0.5 · 245 + 5 Hz.
        { "preamp low cut follows stage 2", make<Standard>(), { { 12, 0.001f }, { 12, 0.5f } }, lowCutPole<zuntPreamp>(),
          dcBlockerPole (127.5), 1e-6 },
        { "preamp low cut set before the tube", make<Standard>(), { { 16, 0.2f }, { 12, 0.002f }, { 12, 0.9f } },
          lowCutPole<zuntPreamp>(), dcBlockerPole (0.2 * 345.0 + 5.0), 1e-6 },
        { "glassy stage 1", make<Glassy>(), { { 2, 0.001f }, { 2, 0.5f } }, tubeOfStage<zuntPreampGlassy> (1), 1, 0 },
        { "glassy stage 2", make<Glassy>(), { { 3, 0.002f }, { 3, 0.5f } }, tubeOfStage<zuntPreampGlassy> (2), 2, 0 },
        // Its fixed low cut is half the 12AU7's 345 Hz span plus 5 Hz.
        { "glassy low cut follows stage 2", make<Glassy>(), { { 3, 0.002f }, { 3, 0.5f } }, lowCutPole<zuntPreampGlassy>(),
          dcBlockerPole (177.5), 1e-6 },
        // The crunch and metal preamps read tubes by ranges around the choices.
        { "crunch stage 1", make<Crunch>(), { { 5, 0.0012f }, { 5, 0.5f } }, tubeOfStage<zuntPreampCrunch> (1), 1, 0 },
        { "crunch stage 2", make<Crunch>(), { { 6, 0.002f }, { 6, 0.7f } }, tubeOfStage<zuntPreampCrunch> (2), 2, 0 },
        { "metal stage 1", make<Metal>(), { { 0, 0.001f }, { 0, 0.5f } }, tubeOfStage<zuntPreampMetal> (1), 1, 0 },
        { "metal stage 2", make<Metal>(), { { 1, 0.0024f }, { 1, 0.5f } }, tubeOfStage<zuntPreampMetal> (2), 2, 0 },
        { "power amp phase inverter", make<zuntPoweramp>(), { { 3, 0.002f }, { 3, 0.5f } }, phaseInverterTube, 2, 0 },
        // The taper law shapes the level from its next setting on: linear 0.5, or the default law's
        // 0.2962 when the law comes first.
        { "power amp level before its law", make<zuntPoweramp>(), { { 2, 0.5f }, { 1, 0.9f } }, levelGain, 0.5, 1e-6 },
        { "power amp level after its law", make<zuntPoweramp>(), { { 1, 0.9f }, { 2, 0.5f } }, levelGain, 0.29624, 1e-5 },
        { "metal power amp 12AU7", make<zuntPowerampMetal>(), { { 1, 0.002f }, { 1, 0.5f } }, phaseInverterTube, 2, 0 },
        { "metal power amp 12AT7", make<zuntPowerampMetal>(), { { 1, 0.001f }, { 1, 0.3f } }, phaseInverterTube, 1, 0 },
    };
    testsupport::SampleRateScope scope { float (kRate) };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto fx = c.make();
        fx->powerOn (true);
        processSilence (*fx);
        for (const Write& w : c.writes)
            fx->setParameter (w.index, w.value);
        processSilence (*fx);
        EXPECT_NEAR (c.observe (*fx), c.expected, c.tolerance);

        // A channel added now starts from the same state, not from the stored values alone.
        auto added = c.make();
        added->copyStateFrom (*fx);
        EXPECT_NEAR (c.observe (*added), c.expected, c.tolerance);
    }
}

TEST (DesignerAmpControls, LowCutTextFollowsTheTubeThatRuns)
{
    zuntPreamp fx;
    fx.powerOn (true);
    fx.setParameter (zuntPreamp::kStage2Tube, 0.001f);
    fx.setParameter (zuntPreamp::kStage2Tube, 0.5f);
    testsupport::processMono (fx, std::vector<float> (64, 0.0f), 64);
    EXPECT_EQ (fx.getParameterText (zuntPreamp::kLowCut), L"Low Cutoff: 127.5Hz");
    EXPECT_EQ (fx.getParameterText (zuntPreamp::kStage2Tube), L"6.0");
}
