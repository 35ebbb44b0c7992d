#include "EngineModelSupport.h"
#include "PathRenderer.h"
#include "SpectrumProbe.h"
#include "TestSignals.h"
#include "UserDataSupport.h"

#include "AmpModel.h"
#include "BlockModel.h"
#include "SigPathModel.h"

#include "SigPathImpl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace modeltest;
namespace fs = std::filesystem;

namespace
{
constexpr int kRate = 48000;
constexpr int kBlock = 128;
constexpr int kFft = 4096;

/** What an amp does to a guitar-level signal, measured at its output. */
struct Voice
{
    /** How much of a 12 dB step in the input level the output keeps away: 0 for a clean amp. */
    double compressionDb;
    /** The same for a 12 dB step between very quiet playing (-36 and -48 dB): what only a high-gain
        amp still squashes. */
    double quietCompressionDb;
    /** Harmonics 2 to 8 of a 187.5 Hz sine against its fundamental. */
    double distortionPercent;
    /** Band levels of a quiet noise through the amp, each against 500 to 1500 Hz. */
    double lowDb;
    double highDb;
    double rmsDb;
    double peak;
    bool finite;
};

/** An amp model bound to an engine path at 48 kHz, loading one factory amp at a time. */
class AmpBench
{
public:
    AmpBench()
    {
        engine.configure ({ kRate, kBlock, 2 });
        amp.reset();
        amp.sigPath()->setSigPath (&engine);
    }
    ~AmpBench() { amp.sigPath()->setSigPath (nullptr); }

    AmpModel amp;
    qm::zunt::SigPathImpl engine;

    /** The output of the amp for the input, after its first quarter second has settled the amp. */
    std::vector<float> play (const std::vector<float>& input)
    {
        PathRenderer renderer (engine, kBlock);
        const auto settle = std::ptrdiff_t (std::min (input.size(), size_t (kRate / 4)));
        std::vector<float> played (input.begin(), input.begin() + settle);
        played.insert (played.end(), input.begin(), input.end());
        const auto out = renderer.render (played);
        return std::vector<float> (out.begin() + settle, out.end());
    }

    Voice measure()
    {
        Voice voice {};
        const int length = 94 * 256; // half a second of whole periods of the 187.5 Hz sine
        const auto loud = play (testsupport::sine (187.5, kRate, length, 0.25));
        const auto soft = play (testsupport::sine (187.5, kRate, length, 0.25 / 4.0));
        const auto quiet = play (testsupport::sine (187.5, kRate, length, 0.25 / 16.0));
        const auto quieter = play (testsupport::sine (187.5, kRate, length, 0.25 / 64.0));
        const auto noise = play (testsupport::noise (length, 11, 0.02f));
        const auto note = play (testsupport::pluckedNote (110.0, kRate, length, 0.3));
        voice.finite = testsupport::allFinite (loud) && testsupport::allFinite (soft) && testsupport::allFinite (noise)
                       && testsupport::allFinite (note);
        voice.compressionDb = 12.0 - (testsupport::toDb (testsupport::rms (loud)) - testsupport::toDb (testsupport::rms (soft)));
        voice.quietCompressionDb = 12.0 - (testsupport::toDb (testsupport::rms (quiet)) - testsupport::toDb (testsupport::rms (quieter)));
        double harmonics = 0.0;
        for (int k = 2; k <= 8; ++k)
            harmonics += std::pow (testsupport::amplitudeAt (loud, 187.5 * k, kRate), 2.0);
        voice.distortionPercent = 100.0 * std::sqrt (harmonics) / testsupport::amplitudeAt (loud, 187.5, kRate);
        const auto power = testsupport::averagedPowerSpectrum (noise, kFft);
        const double mid = testsupport::bandPowerDb (power, kFft, kRate, 500.0, 1500.0);
        voice.lowDb = testsupport::bandPowerDb (power, kFft, kRate, 50.0, 150.0) - mid;
        voice.highDb = testsupport::bandPowerDb (power, kFft, kRate, 3000.0, 8000.0) - mid;
        voice.rmsDb = testsupport::toDb (testsupport::rms (note));
        voice.peak = testsupport::peak (note);
        return voice;
    }
};

struct FactoryAmps : ::testing::Test
{
    ScopedUserData data;

    void SetUp() override
    {
        ZuntAmpHelper::useInstallFolder (ZUNT_BUILD_INSTALL_FOLDER);
        ZuntAmpHelper::installFactoryContent (false);
    }

    /** Display name -> amp id of every installed factory amp. */
    std::map<std::string, std::string> installed() const
    {
        std::map<std::string, std::string> ids;
        for (const auto& entry : fs::directory_iterator (data.amps()))
            ids[ZuntAmpHelper::readDisplayName (entry.path().string())] = entry.path().filename().string();
        return ids;
    }
};
} // namespace

// Every factory amp, loaded from the installed page set into real blocks, plays finite sound at a
// sensible level, and sounds like its name: the clean, bass and acoustic amps stay clean; the
// crunch amp breaks up when played hard and cleans up when played softly; the lead amp saturates
// when played hard; the high-gain amp saturates however softly it is played; the bass amp has the
// most low end, the acoustic amp (no speaker) the most top.
TEST_F (FactoryAmps, EveryAmpPlaysFiniteAudibleSoundInItsOwnVoice)
{
    const auto ids = installed();
    std::map<std::string, Voice> voices;
    for (const auto& [name, id] : ids)
    {
        SCOPED_TRACE (name);
        AmpBench bench;
        ASSERT_NO_THROW (bench.amp.load (id));
        ASSERT_GE (bench.engine.size(), 4);
        for (int i = 0; i < bench.engine.size(); ++i)
            EXPECT_EQ (bench.engine.getBlock (i)->getFxId().rfind ("zunt.", 0), 0u);
        const Voice voice = bench.measure();
        voices[name] = voice;
        std::printf ("%-10s compression %5.1f / %5.1f dB  distortion %6.2f %%  low %6.1f dB  high %6.1f dB  rms %6.1f dB  peak %5.2f\n",
                     name.c_str(), voice.compressionDb, voice.quietCompressionDb, voice.distortionPercent, voice.lowDb, voice.highDb,
                     voice.rmsDb, voice.peak);
        EXPECT_TRUE (voice.finite);
        EXPECT_GT (voice.rmsDb, -30.0) << "audible";
        EXPECT_LT (voice.rmsDb, -6.0);
        EXPECT_LT (voice.peak, 1.0) << "no amp clips the path's output";
    }
    ASSERT_EQ (voices.size(), 6u);
    for (const char* clean : { "Clean", "Bass", "Acoustic" })
    {
        SCOPED_TRACE (clean);
        EXPECT_LT (voices[clean].compressionDb, 1.0);
        EXPECT_LT (voices[clean].distortionPercent, 2.0) << "no more than the tubes' own warmth";
    }

    const Voice& crunch = voices["Crunch"];
    EXPECT_GT (crunch.compressionDb, 3.0);
    EXPECT_LT (crunch.compressionDb, 10.0);
    EXPECT_GT (crunch.distortionPercent, 3.0);
    EXPECT_LT (crunch.quietCompressionDb, 1.0) << "cleans up when played softly";

    EXPECT_GT (voices["Lead"].compressionDb, 10.0);
    EXPECT_LT (voices["Lead"].quietCompressionDb, 6.0);
    EXPECT_GT (voices["Lead"].distortionPercent, crunch.distortionPercent);
    EXPECT_GT (voices["High Gain"].compressionDb, 10.0);
    EXPECT_GT (voices["High Gain"].quietCompressionDb, 8.0) << "saturates however softly it is played";

    for (const auto& [name, voice] : voices)
    {
        SCOPED_TRACE (name);
        if (name != "Bass")
        {
            EXPECT_GT (voices["Bass"].lowDb, voice.lowDb + 2.0);
        }
        if (name != "Acoustic")
        {
            EXPECT_GT (voices["Acoustic"].highDb, voice.highDb + 2.0);
        }
    }
}
