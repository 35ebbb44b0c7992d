// The classic amp models, as one table: each amp at its defaults sounds like itself (finite, heard,
// and with a long-term spectrum of its own), its gain adds harmonics, its bass and treble move their
// bands, its character at noon is the one its kind promises, a reset forgets what it heard, and all
// of them sit at one level. Then a table of the other controls, each heard to do what it says, and
// the texts with their units.

#include "FxHarness.h"
#include "SpectrumProbe.h"
#include "TestSignals.h"

#include "framework/FlushDenormals.h"
#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
constexpr double kRate = 48000.0;

/** What a player expects of the kind at noon. */
enum class Kind
{
    clean,
    crunch,
    highGain,
    bass,
    acoustic,
};

struct AmpCase
{
    const char* id;
    Kind kind;
    const wchar_t* gain;  ///< the control that drives the amp
    const wchar_t* lows;  ///< the control that lifts the lows (bass, depth); null where there is none
    const wchar_t* highs; ///< the control that lifts the highs (treble, tone, presence); null where there is none
};

const AmpCase kAmps[] = {
    { "Acoustic", Kind::acoustic, L"Volume", L"Bass", L"Treble" },
    { "PowerAmp", Kind::clean, L"Drive", L"Depth", L"Presence" },
    { "RolandJC120", Kind::clean, L"Volume", L"Bass", L"Treble" },
    { "Twin", Kind::clean, L"Volume", L"Bass", L"Treble" },
    { "Deluxe57", Kind::crunch, L"Volume", nullptr, L"Tone" },
    { "Deluxe65", Kind::clean, L"Volume", L"Bass", L"Treble" },
    { "Bassman", Kind::crunch, L"Bright Volume", L"Bass", L"Treble" },
    { "AC Boost", Kind::crunch, L"Volume", L"Bass", L"Treble" },
    { "Plexi", Kind::crunch, L"Volume I", L"Bass", L"Treble" },
    { "JCM800", Kind::crunch, L"Gain", L"Bass", L"Treble" },
    { "JCM900", Kind::highGain, L"Gain", L"Bass", L"Treble" },
    { "OrangeAD30", Kind::crunch, L"Gain", L"Bass", L"Treble" },
    { "Bogner", Kind::highGain, L"Gain", L"Bass", L"Treble" },
    { "Rectifier", Kind::highGain, L"Gain", L"Bass", L"Treble" },
    { "SVT", Kind::bass, L"Gain", L"Bass", L"Treble" },
    { "EVH", Kind::highGain, L"Pre Gain", L"Low", L"High" },
    { "RedHead", Kind::highGain, L"Gain", L"Bass", L"Treble" },
    { "B15", Kind::bass, L"Volume", L"Bass", L"Treble" },
    { "GK800", Kind::bass, L"Volume", L"Bass", L"Treble" },
    { "MatchlessDC30", Kind::crunch, L"Volume", L"Bass", L"Treble" },
    { "DrZ", Kind::crunch, L"Volume", L"Bass", L"Treble" },
    { "ENGL", Kind::highGain, L"Gain", L"Bass", L"Treble" },
    { "LaneyGH50", Kind::crunch, L"Gain", L"Bass", L"Treble" },
    { "Hiwatt103", Kind::clean, L"Brilliant Volume", L"Bass", L"Treble" },
    { "ENGLQuib", Kind::highGain, L"Gain", L"Bass", L"Treble" },
    { "JC120Quib", Kind::clean, L"Volume", L"Bass", L"Treble" },
    { "EvhVelst", Kind::highGain, L"Gain", L"Low", L"High" },
    { "ENGLVelst", Kind::highGain, L"Gain", L"Bass", L"Treble" },
    { "TwinBrenn", Kind::clean, L"Volume", L"Bass", L"Treble" },
    { "RectifierBrenn", Kind::highGain, L"Gain", L"Bass", L"Treble" },
    { "OrangeAD200", Kind::bass, L"Gain", L"Bass", L"Treble" },
    { "GK700RBII", Kind::bass, L"Volume", L"Bass", L"Treble" },
    { "SuperBassman", Kind::bass, L"Gain", L"Bass", L"Treble" },
    { "Acoustic360", Kind::bass, L"Volume", L"Bass", L"Treble" },
    { "SexyChannel", Kind::crunch, L"Gain", L"Bass", L"Treble" },
    { "CrunchChannel", Kind::crunch, L"Gain", L"Bass", L"Treble" },
    { "LeadChannel", Kind::clean, L"Gain", L"Bass", L"Treble" },
    { "AcousticPro", Kind::acoustic, L"Volume", L"Bass", L"Treble" },
    { "AcousticImg", Kind::acoustic, L"Volume", L"Bass", L"Treble" },
};

std::string testName (const AmpCase& amp)
{
    std::string name;
    for (const char* c = amp.id; *c != 0; ++c)
        name += std::isalnum (static_cast<unsigned char> (*c)) ? *c : '_';
    return name;
}

int32_t indexOf (IFxCommon& fx, const wchar_t* name)
{
    for (int32_t i = 0; i < fx.getNumParameters(); ++i)
        if (fx.getParameterName (i) == name)
            return i;
    return -1;
}

using Settings = std::vector<std::pair<const wchar_t*, float>>;

/** The amp as the engine holds it (one channel through the wrapper), at 48 kHz, with some
    controls moved from their defaults, switched on; then the input in 128-sample blocks. */
std::vector<float> render (const char* id, const std::vector<float>& input, const Settings& settings = {})
{
    ScopedFlushDenormals flush;
    MultiChannelFx fx (id);
    fx.setNumChannels (1);
    fx.setSampleRate (float (kRate));
    fx.updateSampleRate();
    for (const auto& [name, value] : settings)
    {
        const int32_t index = indexOf (fx, name);
        EXPECT_GE (index, 0) << "no control named " << testing::PrintToString (std::wstring (name));
        fx.setParameter (index, value);
    }
    testsupport::powerOnAndSettle (fx, 1);
    return testsupport::processMono (fx, input, 128);
}

/** What is left after the settling: from 0.5 s on. */
std::vector<float> settled (const std::vector<float>& out)
{
    return { out.begin() + long (kRate * 0.5), out.end() };
}

std::vector<float> guitar() { return testsupport::pluckedNote (110.0, kRate, int (kRate * 3.0)); }

/** Harmonics 2 to 10 of a 220 Hz sine against its fundamental, over one second (a whole number
    of periods) after the settling. */
double harmonicContent (const char* id, double amplitude, const Settings& settings = {})
{
    constexpr double f = 220.0;
    const auto out = settled (render (id, testsupport::sine (f, kRate, int (kRate * 1.5), amplitude), settings));
    const double fundamental = testsupport::amplitudeAt (out, f, kRate);
    double harmonics = 0.0;
    for (int k = 2; k <= 10; ++k)
        harmonics += std::pow (testsupport::amplitudeAt (out, f * k, kRate), 2.0);
    return std::sqrt (harmonics) / std::max (fundamental, 1e-12);
}

/** The level of a small sine at f after the amp, in dB of its input: the small-signal response. */
double responseDb (const char* id, double f)
{
    constexpr double amplitude = 0.01;
    const auto out = settled (render (id, testsupport::sine (f, kRate, int (kRate * 1.0), amplitude)));
    return testsupport::toDb (testsupport::amplitudeAt (out, f, kRate) / amplitude);
}

constexpr int kFft = 4096;

/** Third-octave levels from 63 Hz to 12.5 kHz of a long-term spectrum, less their mean: the
    spectrum's shape, whatever its level. */
std::vector<double> spectralShape (const std::vector<float>& signal)
{
    const auto power = testsupport::averagedPowerSpectrum (signal, kFft);
    std::vector<double> bands;
    for (double centre = 63.0; centre < 13000.0; centre *= std::pow (2.0, 1.0 / 3.0))
        bands.push_back (testsupport::bandPowerDb (power, kFft, kRate, centre / std::pow (2.0, 1.0 / 6.0),
                                                   centre * std::pow (2.0, 1.0 / 6.0)));
    double mean = 0.0;
    for (double b : bands)
        mean += b / double (bands.size());
    for (double& b : bands)
        b -= mean;
    return bands;
}

/** Root-mean-square difference of two shapes, in dB. */
double distanceDb (const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt (sum / double (a.size()));
}

double bandDb (const std::vector<float>& signal, double low, double high)
{
    return testsupport::bandPowerDb (testsupport::averagedPowerSpectrum (signal, kFft), kFft, kRate, low, high);
}

class AmpModel : public testing::TestWithParam<AmpCase>
{
};
} // namespace

TEST (AmpModels, EveryAmpIdIsBuiltAndInTheTable)
{
    std::set<std::string> amps, listed;
    for (const auto& row : FxRegistry::getTypeTable())
    {
        if (std::strncmp (row.className, "amp", 3) != 0)
            continue;
        amps.insert (row.id);
        EXPECT_NE (row.factory, nullptr) << row.id;
        EXPECT_EQ (row.channelMode, 1) << row.id;
    }
    for (const AmpCase& amp : kAmps)
        listed.insert (amp.id);
    EXPECT_EQ (amps.size(), 39u);
    EXPECT_EQ (amps, listed);
}

TEST_P (AmpModel, PanelNamesItsControlsAndCallsAnyOtherIndexKnob)
{
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (GetParam().id));
    ASSERT_NE (fx, nullptr);
    std::set<std::wstring> names;
    for (int32_t i = 0; i < fx->getNumParameters(); ++i)
    {
        const std::wstring name = fx->getParameterName (i);
        EXPECT_FALSE (name.empty() || std::iswdigit (name[0])) << "parameter " << i;
        names.insert (name);
        EXPECT_FALSE (fx->getParameterText (i).empty()) << "parameter " << i;
    }
    EXPECT_EQ (names.size(), size_t (fx->getNumParameters())) << "every control has a name of its own";
    EXPECT_EQ (fx->getParameterName (fx->getNumParameters()), L"Knob");
    EXPECT_EQ (fx->getParameterName (-1), L"Knob");
    EXPECT_EQ (fx->getParameterName (63), L"Knob");
    EXPECT_GE (indexOf (*fx, GetParam().gain), 0);
}

TEST_P (AmpModel, TurningTheGainUpAddsHarmonics)
{
    // A modest signal, so that even the high-gain amps are not at their limit with the gain down.
    const double low = harmonicContent (GetParam().id, 0.1, { { GetParam().gain, 0.1f } });
    const double high = harmonicContent (GetParam().id, 0.1, { { GetParam().gain, 0.9f } });
    EXPECT_GT (high, 1.5 * low);
    EXPECT_GT (high, 0.001) << "measurably distorted with the gain up";
}

TEST_P (AmpModel, BassAndTrebleMoveTheirOwnBands)
{
    const auto noise = testsupport::noise (int (kRate * 2.0), 3, 0.1f);
    struct Knob
    {
        const wchar_t* name;
        double low, high;
    };
    for (const Knob& knob : { Knob { GetParam().lows, 60.0, 200.0 }, Knob { GetParam().highs, 2500.0, 6000.0 } })
    {
        if (knob.name == nullptr)
            continue;
        SCOPED_TRACE (testing::PrintToString (std::wstring (knob.name)));
        const double down = bandDb (settled (render (GetParam().id, noise, { { knob.name, 0.0f } })), knob.low, knob.high);
        const double up = bandDb (settled (render (GetParam().id, noise, { { knob.name, 1.0f } })), knob.low, knob.high);
        EXPECT_GT (up - down, 2.0);
    }
}

TEST_P (AmpModel, SoundsAtNoonAsItsKindPromises)
{
    // A guitar's strong note: clean amps stay clean, high-gain amps saturate.
    const double content = harmonicContent (GetParam().id, 0.25);
    switch (GetParam().kind)
    {
        case Kind::acoustic: EXPECT_LT (content, 0.005); break;
        case Kind::clean: EXPECT_LT (content, 0.02); break;
        case Kind::bass: EXPECT_LT (content, 0.05); break;
        case Kind::crunch:
            EXPECT_GT (content, 0.05);
            EXPECT_LT (content, 0.35);
            break;
        case Kind::highGain: EXPECT_GT (content, 0.25); break;
    }
    if (GetParam().kind == Kind::bass)
    {
        // The open low string of a bass comes through nearly as loud as its mids.
        EXPECT_GT (responseDb (GetParam().id, 41.0) - responseDb (GetParam().id, 400.0), -6.0);
    }
    if (GetParam().kind == Kind::acoustic)
    {
        // Uncoloured: lows, mids and highs within a few dB of each other.
        const double mid = responseDb (GetParam().id, 1000.0);
        for (double f : { 100.0, 300.0, 3000.0, 6000.0 })
            EXPECT_NEAR (responseDb (GetParam().id, f), mid, 3.0) << f << " Hz";
    }
}

TEST_P (AmpModel, AResetForgetsEverythingItHeard)
{
    // Two amps hear different things, then both are switched on again (which resets them at the
    // switch point) and hear the same: from then on they must sound exactly alike.
    ScopedFlushDenormals flush;
    const auto run = [&] (const std::vector<float>& before) {
        std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (GetParam().id));
        fx->setSampleRate (float (kRate));
        fx->updateSampleRate();
        testsupport::powerOnAndSettle (*fx, 1);
        testsupport::processMono (*fx, before, 128);
        testsupport::powerOnAndSettle (*fx, 1);
        return testsupport::processMono (*fx, guitar(), 128);
    };
    const auto heardSilence = run (std::vector<float> (size_t (kRate)));
    const auto heardNoise = run (testsupport::noise (int (kRate), 17, 0.9f));
    for (size_t i = 0; i < heardSilence.size(); ++i)
        ASSERT_NEAR (heardNoise[i], heardSilence[i], 1e-6) << "sample " << i;
}

namespace
{
/** What a control is heard to change. */
enum class Measure
{
    band,       ///< the noise response between low and high Hz
    harmonics,  ///< harmonic content of a 0.1 sine
    level,      ///< level of the guitar note
};

struct ControlCase
{
    const char* id;
    const wchar_t* control;
    Measure measure;
    double low, high; ///< band edges (Hz) for Measure::band
    double leastRiseDb; ///< from the control at 0 to the control at 1; negative: it must fall
};

double measured (const ControlCase& c, float value)
{
    const Settings settings { { c.control, value } };
    switch (c.measure)
    {
        case Measure::band:
            return bandDb (settled (render (c.id, testsupport::noise (int (kRate * 2.0), 3, 0.1f), settings)), c.low, c.high);
        case Measure::harmonics: return testsupport::toDb (harmonicContent (c.id, 0.1, settings));
        case Measure::level: return testsupport::toDb (testsupport::rms (settled (render (c.id, guitar(), settings))));
    }
    return 0.0;
}

class AmpControlCase : public testing::TestWithParam<ControlCase>
{
};

const ControlCase kControls[] = {
    { "Twin", L"Bright", Measure::band, 2500.0, 6000.0, 1.0 },
    { "SVT", L"Ultra Lo", Measure::band, 35.0, 70.0, 2.0 },
    { "SVT", L"Ultra Hi", Measure::band, 5000.0, 9000.0, 2.0 },
    { "AC Boost", L"Cut", Measure::band, 3000.0, 8000.0, -3.0 },
    { "GK800", L"Contour", Measure::band, 450.0, 800.0, -3.0 },
    { "GK800", L"Hi Mid", Measure::band, 1200.0, 1900.0, 3.0 },
    { "AcousticImg", L"Body", Measure::band, 160.0, 250.0, 2.0 },
    { "EVH", L"Resonance", Measure::band, 60.0, 120.0, 2.0 },
    { "Bogner", L"Boost", Measure::harmonics, 0.0, 0.0, 1.0 },
    { "JC120Quib", L"Distortion", Measure::harmonics, 0.0, 0.0, 10.0 },
    { "Acoustic360", L"Fuzz", Measure::harmonics, 0.0, 0.0, 10.0 },
    { "JCM800", L"Input", Measure::harmonics, 0.0, 0.0, -1.0 },
    { "JCM800", L"Master", Measure::level, 0.0, 0.0, 6.0 },
    { "Hiwatt103", L"Normal Volume", Measure::level, 0.0, 0.0, 1.0 },
    { "Rectifier", L"Rectifier", Measure::level, 0.0, 0.0, -0.3 },
    { "PowerAmp", L"Sag", Measure::level, 0.0, 0.0, -0.3 },
    { "AcousticImg", L"Level", Measure::level, 0.0, 0.0, 20.0 },
};
} // namespace

TEST_P (AmpControlCase, ControlChangesWhatItSays)
{
    const double change = measured (GetParam(), 1.0f) - measured (GetParam(), 0.0f);
    if (GetParam().leastRiseDb > 0.0)
        EXPECT_GT (change, GetParam().leastRiseDb);
    else
        EXPECT_LT (change, GetParam().leastRiseDb);
}

INSTANTIATE_TEST_SUITE_P (Classic, AmpControlCase, testing::ValuesIn (kControls), [] (const auto& info) {
    std::string name = info.param.id;
    for (const wchar_t* c = info.param.control; *c != 0; ++c)
        name += char (*c);
    for (char& c : name)
        c = std::isalnum (static_cast<unsigned char> (c)) ? c : '_';
    return name;
});

TEST (AmpModels, TextsCarryTheirUnits)
{
    struct TextCase
    {
        const char* id;
        const wchar_t* control;
        float value;
        const wchar_t* text;
    };
    const TextCase cases[] = {
        { "SVT", L"Frequency", 0.0f, L"220Hz" },    { "SVT", L"Frequency", 0.002f, L"800Hz" },
        { "SVT", L"Frequency", 1.0f, L"3000Hz" },   { "GK800", L"Bass", 0.0f, L"-15.0dB" },
        { "GK800", L"Bass", 0.5f, L"+0.0dB" },      { "GK800", L"Treble", 1.0f, L"+15.0dB" },
        { "PowerAmp", L"Sag", 0.3f, L"30%" },       { "PowerAmp", L"Level", 0.0f, L"-12.0dB" },
        { "JCM800", L"Input", 0.0f, L"Input: High" }, { "JCM800", L"Input", 1.0f, L"Input: Low" },
        { "Twin", L"Bright", 1.0f, L"Bright On" },  { "Plexi", L"Volume I", 0.5f, L"5.0" },
    };
    for (const TextCase& c : cases)
    {
        std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (c.id));
        const int32_t index = indexOf (*fx, c.control);
        ASSERT_GE (index, 0) << c.id;
        fx->setParameter (index, c.value);
        EXPECT_EQ (fx->getParameterText (index), c.text) << c.id << " " << testing::PrintToString (std::wstring (c.control));
    }
}

INSTANTIATE_TEST_SUITE_P (Classic, AmpModel, testing::ValuesIn (kAmps),
                          [] (const auto& info) { return testName (info.param); });

TEST (AmpModels, EachAmpSoundsLikeItselfAtOneLevel)
{
    // The input counts as one more sound that no amp may be.
    constexpr double kLeastDistanceDb = 1.0;
    const auto input = guitar();
    const auto inputShape = spectralShape (settled (input));
    std::vector<std::vector<double>> shapes;
    std::vector<double> levels;
    double leastFromInput = 1e9;
    for (const AmpCase& amp : kAmps)
    {
        SCOPED_TRACE (amp.id);
        const auto out = settled (render (amp.id, input));
        ASSERT_TRUE (testsupport::allFinite (out));
        levels.push_back (testsupport::toDb (testsupport::rms (out)));
        EXPECT_GT (levels.back(), -50.0) << "heard";
        shapes.push_back (spectralShape (out));
        const double fromInput = distanceDb (shapes.back(), inputShape);
        leastFromInput = std::min (leastFromInput, fromInput);
        EXPECT_GT (fromInput, kLeastDistanceDb) << "not a pass-through";
    }
    RecordProperty ("leastDistanceFromInputDb", testing::PrintToString (leastFromInput));

    // No two amps alike.
    double least = 1e9;
    for (size_t a = 0; a < shapes.size(); ++a)
    {
        for (size_t b = a + 1; b < shapes.size(); ++b)
        {
            const double d = distanceDb (shapes[a], shapes[b]);
            least = std::min (least, d);
            EXPECT_GT (d, kLeastDistanceDb) << kAmps[a].id << " and " << kAmps[b].id;
        }
    }
    RecordProperty ("leastSpectralDistanceDb", testing::PrintToString (least));

    // Switching amps does not jump in level: every one within 6 dB of the median.
    std::vector<double> sorted (levels);
    std::sort (sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR (levels[i], median, 6.0) << kAmps[i].id;
    RecordProperty ("levelSpreadDb", testing::PrintToString (sorted.back() - sorted.front()));
}
