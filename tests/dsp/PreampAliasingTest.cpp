// The designer preamps' tube sections at high gain, measured as a listener's analyser would: a
// sine through the whole block, a windowed FFT of the steady-state output, and the power of every
// bin that is no harmonic of the sine (what folded back from above Nyquist lands there) against
// the power of the harmonics. And their clean settings, which must sound as they always did.

#include "FxHarness.h"
#include "TestSignals.h"

#include "effects/designer/zuntPreamp.h"
#include "effects/designer/zuntPreampCrunch.h"
#include "effects/designer/zuntPreampGlassy.h"
#include "effects/designer/zuntPreampMetal.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>
#include <kiss_fftr.h>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
/** Bins either side of a line that its window spreads power into (the 7-term Blackman-Harris
    window's main lobe is 7 bins wide each side; its side lobes lie below -180 dB). */
constexpr int kLobe = 8;

/** Power spectrum (bins 0 to n/2) of n samples from `from`, 7-term Blackman-Harris window. */
std::vector<double> windowedPower (const std::vector<float>& s, size_t from, int n)
{
    static const double a[] = { 0.27105140069342,  -0.43329793923448, 0.21812299954311, -0.06592544638803,
                                0.01081174209837,  -0.00077658482522, 0.00001388721735 };
    std::vector<float> windowed (size_t (n), 0.0f);
    for (int i = 0; i < n; ++i)
    {
        double w = 0.0;
        for (int k = 0; k < 7; ++k)
            w += a[k] * std::cos (2.0 * testsupport::kPi * k * i / n);
        windowed[size_t (i)] = float (w * s[from + size_t (i)]);
    }
    kiss_fftr_cfg config = kiss_fftr_alloc (n, 0, nullptr, nullptr);
    std::vector<kiss_fft_cpx> bins (size_t (n / 2 + 1));
    kiss_fftr (config, windowed.data(), bins.data());
    kiss_fftr_free (config);
    std::vector<double> power (bins.size());
    for (size_t k = 0; k < bins.size(); ++k)
        power[k] = double (bins[k].r) * bins[k].r + double (bins[k].i) * bins[k].i;
    return power;
}

struct Split
{
    double harmonics = 0.0; ///< power of the fundamental and every harmonic below Nyquist
    double others = 0.0;    ///< power of every other bin above DC: what aliasing folded into the band
    double strongestOtherDb = -400.0; ///< the strongest other line relative to the harmonics
    double strongestOtherHz = 0.0;

    /** How far the non-harmonic power lies below the harmonics, dB. */
    double marginDb() const { return 10.0 * std::log10 (harmonics / std::max (others, 1e-300)); }
};

/** Sorts the bins of a windowed spectrum into the lines of f0's harmonics (those below Nyquist)
    and everything else; a harmonic above Nyquist shows up folded, between the lines. */
Split splitAtHarmonics (const std::vector<double>& power, int n, double f0, double rate)
{
    const double binHz = rate / n;
    std::vector<char> harmonic (power.size(), 0);
    for (int k = 1; k * f0 < rate / 2.0; ++k)
    {
        const long centre = std::lround (k * f0 / binHz);
        for (long j = centre - kLobe; j <= centre + kLobe; ++j)
            if (j >= 0 && j < long (power.size()))
                harmonic[size_t (j)] = 1;
    }
    Split split;
    for (size_t k = kLobe; k < power.size(); ++k)
        (harmonic[k] ? split.harmonics : split.others) += power[k];
    // The strongest other line: the largest sum over one main lobe, centred on a local peak.
    for (size_t k = 2 * kLobe; k + kLobe < power.size(); ++k)
    {
        if (harmonic[k] || power[k] < power[k - 1] || power[k] < power[k + 1])
            continue;
        double line = 0.0;
        for (size_t j = k - kLobe; j <= k + kLobe; ++j)
            line += harmonic[j] ? 0.0 : power[j];
        const double db = 10.0 * std::log10 (std::max (line, 1e-300) / split.harmonics);
        if (db > split.strongestOtherDb)
        {
            split.strongestOtherDb = db;
            split.strongestOtherHz = double (k) * binHz;
        }
    }
    return split;
}

/** Power of the line at f (the main lobe around its bin), dB. */
double lineDb (const std::vector<double>& power, int n, double f, double rate)
{
    const long centre = std::lround (f * n / rate);
    double line = 0.0;
    for (long j = centre - kLobe; j <= centre + kLobe; ++j)
        line += power[size_t (j)];
    return 10.0 * std::log10 (line);
}

/** The analysis frame: about 0.35 s at every rate (2.7 or 2.9 Hz a bin). */
int frameLength (double rate) { return rate > 50000.0 ? 32768 : 16384; }

struct Setting
{
    int32_t index;
    float value;
};

/** A sine through a preamp at its own rate, after the stage-gain glides and the start-up fades
    are over; returns the analysis frame's samples. */
std::vector<float> steadyOutput (const char* id, double rate, const std::vector<Setting>& settings, double f0, double amplitude)
{
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
    fx->setSampleRate (float (rate));
    fx->updateSampleRate();
    for (const auto& s : settings)
        fx->setParameter (s.index, s.value);
    testsupport::powerOnAndSettle (*fx, 1);
    const int n = frameLength (rate);
    const int settle = int (rate / 4); // the slowest glide (the metal's) is then within 0.002 dB
    const auto out = testsupport::processMono (*fx, testsupport::sine (f0, rate, settle + n, amplitude), 128);
    return std::vector<float> (out.end() - n, out.end());
}

struct Voicing
{
    const char* name;
    const char* id;
    std::vector<Setting> settings;
};

/** Each preamp at its highest gain: tube stage 5 (the glassy's highest is 2, the metal's 6) and
    full drive; the crunch with its diode clipper and with the stage-2 tube. */
const Voicing kHighGain[] = {
    { "standard", "zunt.preamp", { { zuntPreamp::kTubeStage, 1.0f }, { zuntPreamp::kDrive, 1.0f } } },
    { "glassy", "zunt.glassypreamp", { { zuntPreampGlassy::kTubeStage, 0.0f }, { zuntPreampGlassy::kDriveBalance, 0.0f } } },
    { "crunch, diode", "zunt.crunchpreamp", { { zuntPreampCrunch::kTubeStage, 1.0f }, { zuntPreampCrunch::kDrive, 1.0f } } },
    { "crunch, tube", "zunt.crunchpreamp",
      { { zuntPreampCrunch::kTubeStage, 1.0f }, { zuntPreampCrunch::kDrive, 1.0f }, { zuntPreampCrunch::kDiodeOn, 0.0f } } },
    { "metal, stage 5", "zunt.metalpreamp", { { zuntPreampMetal::kTubeStage, 0.5f } } },
    { "metal, stage 6", "zunt.metalpreamp", { { zuntPreampMetal::kTubeStage, 1.0f } } },
};
} // namespace

// The analysis itself: a synthetic tone with harmonics and one line between them at a known level.
TEST (PreampAliasing, AnalysisTellsFoldedLinesFromHarmonics)
{
    constexpr double kRate = 44100.0, kF0 = 1234.5;
    const int n = frameLength (kRate);
    for (double aliasDb : { -40.0, -70.0, -100.0 })
    {
        SCOPED_TRACE (aliasDb);
        double harmonicPower = 0.0; // of the harmonics below, at unit scale
        for (int k = 1; k * kF0 < kRate / 2.0; k += 2)
            harmonicPower += 1.0 / (k * k);
        std::vector<float> s ((size_t (n)));
        for (size_t i = 0; i < s.size(); ++i)
        {
            double v = 0.0;
            for (int k = 1; k * kF0 < kRate / 2.0; k += 2)
                v += std::sin (2.0 * testsupport::kPi * k * kF0 * double (i) / kRate) / k;
            // The 41st harmonic, folded from 50.6 kHz to 6514.5 Hz, at aliasDb below the harmonics.
            v += std::sqrt (harmonicPower * std::pow (10.0, aliasDb / 10.0))
               * std::sin (2.0 * testsupport::kPi * (41.0 * kF0 - kRate) * double (i) / kRate);
            s[i] = float (0.25 * v);
        }
        const Split split = splitAtHarmonics (windowedPower (s, 0, n), n, kF0, kRate);
        EXPECT_NEAR (split.marginDb(), -aliasDb, 0.1);
        EXPECT_NEAR (split.strongestOtherDb, aliasDb, 0.1);
        EXPECT_NEAR (split.strongestOtherHz, 41.0 * kF0 - kRate, 2.0);
    }
}

// With tube stage 5 and full drive, what folds back from above Nyquist stays 60 dB below the
// harmonics at both rates and across the guitar's range.
TEST (PreampAliasing, FoldedPowerStaysSixtyDbBelowTheHarmonicsAtHighGain)
{
    constexpr double kAmplitude = 0.5; // a loud note: every preamp here clips it hard
    for (const auto& voicing : kHighGain)
    {
        for (double rate : { 44100.0, 96000.0 })
        {
            for (double f0 : { 1234.5, 3521.0, 7037.0 })
            {
                SCOPED_TRACE (std::string (voicing.name) + " at " + std::to_string (int (rate)) + " Hz, "
                              + std::to_string (f0) + " Hz tone");
                const auto out = steadyOutput (voicing.id, rate, voicing.settings, f0, kAmplitude);
                ASSERT_TRUE (testsupport::allFinite (out));
                const Split split = splitAtHarmonics (windowedPower (out, 0, frameLength (rate)), frameLength (rate), f0, rate);
                std::cout << "[ aliasing ] " << std::left << std::setw (15) << voicing.name << std::right << std::setw (6)
                          << int (rate) << " Hz, " << std::fixed << std::setprecision (1) << std::setw (6) << f0
                          << " Hz: " << split.marginDb() << " dB below the harmonics, strongest line "
                          << split.strongestOtherDb << " dB at " << split.strongestOtherHz << " Hz\n"
                          << std::defaultfloat << std::setprecision (6);
                EXPECT_GE (split.marginDb(), 60.0);
            }
        }
    }
}

namespace
{
/** Each preamp at its lowest gain, with an input that keeps it clean. */
struct CleanVoicing
{
    Voicing voicing;
    double amplitude;
};

const CleanVoicing kClean[] = {
    { { "standard", "zunt.preamp", { { zuntPreamp::kTubeStage, 0.0f }, { zuntPreamp::kDrive, 0.0f } } }, 0.1 },
    { { "glassy", "zunt.glassypreamp", { { zuntPreampGlassy::kTubeStage, 1.0f }, { zuntPreampGlassy::kDriveBalance, 1.0f } } }, 0.5 },
    { { "crunch", "zunt.crunchpreamp",
        { { zuntPreampCrunch::kTubeStage, 0.0f }, { zuntPreampCrunch::kDrive, 0.0f }, { zuntPreampCrunch::kDiodeOn, 0.0f } } },
      0.1 },
    { { "metal", "zunt.metalpreamp", { { zuntPreampMetal::kTubeStage, 0.0f } } }, 0.002 },
};

constexpr double kNone = NAN;

/** What the blocks gave before their curves were raised and anti-aliased: the gain at the tone in
    dB, and the second and third harmonics in dB below the tone where they stand above -90 dB and
    below Nyquist (lower ones sit among the rounding noise). */
struct CleanFigure
{
    const char* voicing;
    double rate;
    double tone;
    double gainDb;
    double secondDb;
    double thirdDb;
};

const CleanFigure kCleanFigures[] = {
    { "standard", 44100, 110, -20.648, -77.917, kNone },
    { "standard", 44100, 440, -12.878, -82.924, kNone },
    { "standard", 44100, 1234.5, -7.314, -82.287, kNone },
    { "standard", 44100, 3521, -4.090, -66.967, kNone },
    { "standard", 44100, 7037, -14.954, -72.411, kNone },
    { "standard", 44100, 12000, -32.716, kNone, kNone },
    { "standard", 96000, 110, -20.550, -77.804, kNone },
    { "standard", 96000, 440, -12.246, -82.289, kNone },
    { "standard", 96000, 1234.5, -6.253, -81.274, kNone },
    { "standard", 96000, 3521, -2.851, -65.808, kNone },
    { "standard", 96000, 7037, -13.273, -70.323, kNone },
    { "standard", 96000, 12000, -29.347, kNone, kNone },
    { "glassy", 44100, 110, -14.498, -64.522, kNone },
    { "glassy", 44100, 440, -3.264, -59.879, kNone },
    { "glassy", 44100, 1234.5, 2.714, -54.709, -87.375 },
    { "glassy", 44100, 3521, 7.468, -50.695, -78.220 },
    { "glassy", 44100, 7037, 7.205, -50.893, kNone },
    { "glassy", 44100, 12000, 7.133, kNone, kNone },
    { "glassy", 96000, 110, -14.425, -64.428, kNone },
    { "glassy", 96000, 440, -2.657, -59.276, kNone },
    { "glassy", 96000, 1234.5, 3.751, -53.683, -85.268 },
    { "glassy", 96000, 3521, 8.711, -49.462, -75.681 },
    { "glassy", 96000, 7037, 8.680, -49.414, kNone },
    { "glassy", 96000, 12000, 9.113, kNone, kNone },
    { "crunch", 44100, 110, -13.065, -78.855, kNone },
    { "crunch", 44100, 440, -5.261, -83.630, kNone },
    { "crunch", 44100, 1234.5, -2.918, kNone, kNone },
    { "crunch", 44100, 3521, -0.357, kNone, kNone },
    { "crunch", 44100, 7037, -1.347, kNone, kNone },
    { "crunch", 44100, 12000, -1.636, kNone, kNone },
    { "crunch", 96000, 110, -13.076, -78.789, kNone },
    { "crunch", 96000, 440, -5.210, -83.552, kNone },
    { "crunch", 96000, 1234.5, -2.695, -89.908, kNone },
    { "crunch", 96000, 3521, 0.006, kNone, kNone },
    { "crunch", 96000, 7037, -0.811, kNone, kNone },
    { "crunch", 96000, 12000, -0.629, kNone, kNone },
    { "metal", 44100, 110, 11.447, -58.023, kNone },
    { "metal", 44100, 440, 20.624, -49.379, kNone },
    { "metal", 44100, 1234.5, 29.436, -40.394, -74.506 },
    { "metal", 44100, 3521, 17.101, -52.907, kNone },
    { "metal", 44100, 7037, -8.569, -78.539, kNone },
    { "metal", 44100, 12000, -29.695, kNone, kNone },
    { "metal", 96000, 110, 11.565, -57.914, kNone },
    { "metal", 96000, 440, 21.273, -48.720, kNone },
    { "metal", 96000, 1234.5, 30.489, -39.332, -72.376 },
    { "metal", 96000, 3521, 18.453, -51.534, kNone },
    { "metal", 96000, 7037, -6.397, -76.274, kNone },
    { "metal", 96000, 12000, -25.745, kNone, kNone },
};

const CleanVoicing& cleanVoicing (const std::string& name)
{
    for (const auto& clean : kClean)
        if (name == clean.voicing.name)
            return clean;
    throw std::invalid_argument (name);
}
} // namespace

// At its clean setting every preamp keeps the gain of every tone and the level of its second and
// third harmonics within 0.1 dB of the figures it has always had.
TEST (PreampAliasing, CleanSettingsSoundAsBefore)
{
    for (const auto& figure : kCleanFigures)
    {
        SCOPED_TRACE (std::string (figure.voicing) + " at " + std::to_string (int (figure.rate)) + " Hz, "
                      + std::to_string (figure.tone) + " Hz tone");
        const CleanVoicing& clean = cleanVoicing (figure.voicing);
        const double rate = figure.rate, f0 = figure.tone;
        const int n = frameLength (rate);
        const auto power = windowedPower (steadyOutput (clean.voicing.id, rate, clean.voicing.settings, f0, clean.amplitude), 0, n);
        // A unit sine's line under this window and frame.
        const double unit = lineDb (windowedPower (testsupport::sine (f0, rate, n, 1.0), 0, n), n, f0, rate);
        const double tone = lineDb (power, n, f0, rate);
        EXPECT_NEAR (tone - unit - testsupport::toDb (clean.amplitude), figure.gainDb, 0.1);
        if (! std::isnan (figure.secondDb))
        {
            EXPECT_NEAR (lineDb (power, n, 2.0 * f0, rate) - tone, figure.secondDb, 0.1);
        }
        if (! std::isnan (figure.thirdDb))
        {
            EXPECT_NEAR (lineDb (power, n, 3.0 * f0, rate) - tone, figure.thirdDb, 0.1);
        }
    }
}
