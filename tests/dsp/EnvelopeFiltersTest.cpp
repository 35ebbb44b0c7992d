// The envelope filters: the gain at the settled centre against the closed-form band design (with
// the level driving the centre to a limit, and in silence at the limit the direction picks), the
// half-dry mix at the defaults, the untouched low band of the split model, the mode, range and
// direction words with the limits they select, and the pass-through of a mode no design claims.

#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/filter/FxMuTron.h"
#include "effects/filter/FxMuTronIII.h"
#include "effects/filter/FxQtron.h"
#include "effects/filter/SweptFilter.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
constexpr double kRate = 48000.0;
using Complex = std::complex<double>;

/** The bilinear-transform variable of a cookbook design centred at f0, evaluated at f. */
Complex cookbookS (double f0, double f)
{
    return Complex (0.0, std::tan (testsupport::kPi * f / kRate) / std::tan (testsupport::kPi * f0 / kRate));
}

/** The band design in closed form: a peaking section of 36 dB at Q/2 (its bandwidth term is twice
    the cookbook's), scaled by scale / 10^0.9. */
Complex band (double f0, double q, double scale, double f)
{
    const Complex s = cookbookS (f0, f), s2 = s * s;
    const double a = std::pow (10.0, 0.9);
    const double halfQ = q / 2.0;
    return scale / a * (s2 + s * (a / halfQ) + 1.0) / (s2 + s / (a * halfQ) + 1.0);
}

Complex lowpass (double f0, double q, double f)
{
    const Complex s = cookbookS (f0, f);
    return 1.0 / (s * s + s / q + 1.0);
}

Complex highpass (double f0, double q, double f)
{
    const Complex s = cookbookS (f0, f);
    return s * s / (s * s + s / q + 1.0);
}

std::vector<float> run (IFxCommon& fx, const std::vector<float>& x)
{
    std::vector<float> in (x), out (x.size());
    float* inPtr = in.data();
    float* outPtr = out.data();
    for (size_t start = 0; start < x.size(); start += 128)
    {
        const int n = int (std::min<size_t> (128, x.size() - start));
        float* i = inPtr + start;
        float* o = outPtr + start;
        ProcessBlock block { 1, n, &i, &o, &i };
        fx.process (block);
    }
    return out;
}

std::unique_ptr<IFxCommon> poweredOn (const std::string& id)
{
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
    fx->powerOn (true);
    return fx;
}

const EnvelopeSweep& sweepOf (IFxCommon& fx)
{
    if (auto* q = dynamic_cast<FxQtron*> (&fx))
        return q->getSweep();
    return dynamic_cast<FxMuTron&> (fx).getSweep();
}
} // namespace

TEST (EnvelopeFilterGain, SettledCentreGainMatchesTheClosedFormBandDesign)
{
    // Loud sines drive the envelope above 1, so the centre sits clamped at a limit; near-silent
    // probes leave it at the limit the direction starts from.
    struct Case
    {
        const char* label;
        const char* id;
        std::vector<std::pair<int32_t, float>> settings;
        double amplitude;
        double limitHz; ///< where the centre settles, and the probe's frequency
        bool split;     ///< the 200 Hz split model
    };
    const Case cases[] = {
        { "QTron loud, rising, high range", "QTron", { { 0, 0.4f }, { 1, 0.4f }, { 2, 0.4f }, { 4, 1.0f } }, 0.5, 2200.0, false },
        { "QTron loud, falling, low range", "QTron", { { 0, 0.4f }, { 1, 0.6f }, { 2, 0.6f }, { 4, 1.0f } }, 0.5, 300.0, false },
        { "QTron quiet, rising", "QTron", { { 0, 0.4f }, { 1, 0.4f }, { 2, 0.4f } }, 1.0e-5, 400.0, false },
        { "QTron quiet, falling", "QTron", { { 0, 0.4f }, { 1, 0.6f }, { 2, 0.6f } }, 1.0e-5, 1400.0, false },
        { "MuTron loud, rising", "MuTron", { { 0, 0.4f }, { 2, 1.0f }, { 3, 0.4f }, { 4, 0.4f } }, 1.0, 3000.0, true },
        { "MuTron quiet, rising", "MuTron", { { 0, 0.4f }, { 3, 0.4f }, { 4, 0.4f } }, 1.0e-5, 200.0, true },
        { "MuTron quiet, falling", "MuTron", { { 0, 0.4f }, { 3, 0.4f }, { 4, 0.6f } }, 1.0e-5, 3000.0, true },
        { "MuTronIII quiet, rising, narrow", "LIVE.MuTronIII", { { 0, 0.4f }, { 3, 0.5f }, { 4, 0.4f } }, 1.0e-5, 100.0, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        testsupport::SampleRateScope scope { float (kRate) };
        auto fx = poweredOn (c.id);
        for (const auto& [index, value] : c.settings)
            fx->setParameter (index, value);
        const int length = int (kRate * 1.5);
        const auto x = testsupport::sine (c.limitHz, kRate, length, c.amplitude);
        const auto y = run (*fx, x);
        EXPECT_NEAR (sweepOf (*fx).centreHz(), c.limitHz, 0.05);

        const double q = sweepOf (*fx).getQuality();
        const Complex expected = c.split ? band (c.limitHz, q, 1.5, c.limitHz) * highpass (200.0, 0.7, c.limitHz)
                                               + lowpass (200.0, 0.7, c.limitHz)
                                         : band (c.limitHz, q, 1.0, c.limitHz);
        const size_t from = size_t (length) / 2;
        const double measuredDb = testsupport::toDb (testsupport::amplitudeAt (y, c.limitHz, kRate, from)
                                                     / testsupport::amplitudeAt (x, c.limitHz, kRate, from));
        EXPECT_NEAR (measuredDb, testsupport::toDb (std::abs (expected)), 0.05);
    }
    // The plain band peaks at +18 dB, the split model's at +21.5 dB, at the centre itself.
    EXPECT_NEAR (testsupport::toDb (std::abs (band (1000.0, 4.0, 1.0, 1000.0))), 18.0, 1e-9);
    EXPECT_NEAR (testsupport::toDb (std::abs (band (1000.0, 4.0, 1.5, 1000.0))), 21.52, 0.01);
}

TEST (EnvelopeFilterMix, QTronDefaultsGiveHalfDryPlusHalfBand)
{
    testsupport::SampleRateScope scope { float (kRate) };
    auto mixed = poweredOn ("QTron");
    auto bandOnly = poweredOn ("QTron");
    bandOnly->setParameter (FxQtron::kMode, 0.4f);
    const auto x = testsupport::pluckedNote (110.0, kRate, 24000, 0.5);
    const auto m = run (*mixed, x);
    const auto b = run (*bandOnly, x);
    double error = 0.0;
    for (size_t i = 1000; i < x.size(); ++i)
        error = std::max (error, double (std::fabs (m[i] - (0.5f * x[i] + 0.5f * b[i]))));
    EXPECT_LT (error, 1e-6);
    EXPECT_GT (testsupport::rms (b), 0.05); // the band is there to mix
}

TEST (EnvelopeFilterMix, MuTronNPassesTheBandBelow200HzUntouched)
{
    testsupport::SampleRateScope scope { float (kRate) };
    for (double hz : { 30.0, 50.0 })
    {
        SCOPED_TRACE (hz);
        auto fx = poweredOn ("MuTron");
        fx->setParameter (FxMuTron::kMode, 0.9f);
        const auto x = testsupport::sine (hz, kRate, 48000, 0.5);
        const auto y = run (*fx, x);
        const double gainDb = testsupport::toDb (testsupport::amplitudeAt (y, hz, kRate, 24000)
                                                 / testsupport::amplitudeAt (x, hz, kRate, 24000));
        EXPECT_NEAR (gainDb, 0.0, 0.7);
    }
}

TEST (EnvelopeFilterTexts, WordsAndTheLimitsTheySelect)
{
    // The mode words compare in double precision, so 0.35f (just below 0.35) still reads "LP".
    struct ModeCase
    {
        float value;
        const wchar_t* qtron;
        const wchar_t* mutron;
        SweptDesign design;
    };
    const ModeCase modes[] = {
        { 0.0f, L"LP", L"LP", SweptDesign::lowpass },     { 0.35f, L"LP", L"LP", SweptDesign::lowpass },
        { 0.36f, L"BP", L"BP", SweptDesign::band },       { 0.45f, L"BP", L"BP", SweptDesign::band },
        { 0.46f, L"HP", L"HP", SweptDesign::highpass },   { 0.65f, L"HP", L"HP", SweptDesign::highpass },
        { 0.66f, L"MIX", L"N", SweptDesign::bandWithDry }, { 1.0f, L"MIX", L"N", SweptDesign::bandWithDry },
    };
    FxQtron qtron;
    FxMuTron mutron;
    for (const ModeCase& c : modes)
    {
        SCOPED_TRACE (c.value);
        qtron.setParameter (FxQtron::kMode, c.value);
        mutron.setParameter (FxMuTron::kMode, c.value);
        EXPECT_EQ (qtron.getParameterText (FxQtron::kMode), c.qtron);
        EXPECT_EQ (mutron.getParameterText (FxMuTron::kMode), c.mutron);
        EXPECT_EQ (sweptDesignFor (c.value), c.design);
    }

    // Range and direction: the split models name them the other way round.
    struct SwitchCase
    {
        const char* id;
        int32_t range;
        int32_t direction;
        float value;
        const wchar_t* rangeText;
        const wchar_t* directionText;
        float low, high;
        bool rising;
    };
    const SwitchCase switches[] = {
        { "QTron", 2, 1, 0.4f, L"HI", L"UP", 400.0f, 2200.0f, true },
        { "QTron", 2, 1, 0.5f, L"LO", L"DOWN", 300.0f, 1400.0f, false },
        { "MuTron", 3, 4, 0.4f, L"LOW", L"DOWN", 200.0f, 3000.0f, true },
        { "MuTron", 3, 4, 0.5f, L"HIGH", L"UP", 100.0f, 1200.0f, false },
        { "LIVE.MuTronIII", 3, 4, 0.6f, L"HIGH", L"UP", 200.0f, 3000.0f, false },
        { "LIVE.MuTronIII", 3, 4, 0.5f, L"HIGH", L"UP", 100.0f, 1200.0f, false },
        { "LIVE.MuTronIII", 3, 4, 0.4f, L"LOW", L"DOWN", 100.0f, 1200.0f, true },
    };
    for (const SwitchCase& c : switches)
    {
        SCOPED_TRACE (std::string (c.id) + " at " + std::to_string (c.value));
        auto fx = poweredOn (c.id);
        fx->setParameter (c.range, c.value);
        fx->setParameter (c.direction, c.value);
        run (*fx, std::vector<float> (64)); // the writes apply at the next block
        EXPECT_EQ (fx->getParameterText (c.range), c.rangeText);
        EXPECT_EQ (fx->getParameterText (c.direction), c.directionText);
        EXPECT_EQ (sweepOf (*fx).getLowLimit(), c.low);
        EXPECT_EQ (sweepOf (*fx).getHighLimit(), c.high);
        // In silence the centre rests at the limit the sweep starts from.
        EXPECT_EQ (sweepOf (*fx).centreHz(), c.rising ? c.low : c.high);
    }

    // A new MuTronIII starts on the wide range, as its default says.
    std::unique_ptr<IFxCommon> fresh (FxRegistry::createFx ("LIVE.MuTronIII"));
    EXPECT_EQ (fresh->getParameter (FxMuTron::kRange), 0.6f);
    EXPECT_EQ (sweepOf (*fresh).getHighLimit(), 3000.0f);
}

TEST (EnvelopeFilterDesigns, AModeNoDesignClaimsPassesTheSignal)
{
    // Exactly 0.65 in double precision is no float a knob can hold; the filter still passes it.
    SweptFilter filter;
    const auto x = testsupport::noise (512, 7);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ (filter.tick (x[i], SweptDesign::passThrough, 1000.0f, 4.0f, 1.0f, 48000.0f), x[i]);
    EXPECT_EQ (sweptDesignFor (std::nextafter (0.65f, 1.0f)), SweptDesign::bandWithDry);
}
