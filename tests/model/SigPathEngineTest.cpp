#include "EngineModelSupport.h"
#include "PathRenderer.h"
#include "TestSignals.h"

#include "BlockModel.h"
#include "SigPathModel.h"

#include "SigPathImpl.h"

#include <gtest/gtest.h>

#include <array>

using namespace modeltest;

namespace
{
constexpr int kRate = 48000;
constexpr int kBlockSize = 128;
constexpr int kPowerampLevel = 2;

/** Renders a guitar-like note through the engine's path, block by block, as the audio thread would. */
class Renderer
{
public:
    explicit Renderer (qm::zunt::SigPathImpl& pathToRun) : renderer (pathToRun, kBlockSize) {}

    /** The output of channel 0 over the note's second half, after the first half has settled. */
    std::vector<float> render()
    {
        const auto note = testsupport::pluckedNote (110.0, kRate, 40 * kBlockSize, 0.3);
        const auto out = renderer.render (note);
        return std::vector<float> (out.begin() + std::ptrdiff_t (note.size() / 2), out.end());
    }

private:
    PathRenderer renderer;
};

Json::Value ampPath()
{
    return parse (R"({"blocks": {"items": [
        {"id": "zunt.preamp", "name": "Pre", "isActive": true, "selected": "false", "params": []},
        {"id": "zunt.tonestack", "name": "Tone", "isActive": true, "selected": "false", "params": []},
        {"id": "zunt.poweramp", "name": "Power", "isActive": true, "selected": "true", "params": [{"id": 2, "value": 0.9}]},
        {"id": "zunt.cab", "name": "Cab", "isActive": true, "selected": "false", "params": []}
    ]}})");
}
} // namespace

// The whole way from amp data to sound: the models read the path, the engine's signal path runs
// their real blocks, and a parameter set through a model changes what the engine renders.
TEST (SigPathEngine, AmpDataDrivesTheRealPath)
{
    qm::zunt::SigPathImpl engine;
    engine.configure ({ kRate, kBlockSize, 2 });
    SigPathModel path;
    path.reset();
    path.setSigPath (&engine);
    path.deserializeJson (ampPath());

    ASSERT_EQ (engine.size(), 5) << "four blocks and the appended tone matching";
    for (int i = 0; i < engine.size(); ++i)
        EXPECT_EQ (engine.getBlock (i), path.blockAt (i)->getCore()) << "position " << i;
    EXPECT_EQ (engine.getBlock (4)->getFxId(), "zunt.toneMatching");
    EXPECT_FALSE (engine.getBlock (4)->isActive());
    EXPECT_EQ (path.getString ("selBlock"), "zunt.poweramp");

    Renderer renderer (engine);
    const auto loud = renderer.render();
    ASSERT_TRUE (testsupport::allFinite (loud));
    EXPECT_GT (testsupport::rms (loud), 1e-3) << "the amp sounds";

    BlockModel* poweramp = path.findPoweramp();
    ASSERT_NE (poweramp, nullptr);
    EXPECT_EQ (engine.getBlock (2)->getParameter (kPowerampLevel), 0.9f) << "the amp data reached the engine";
    poweramp->setParam (kPowerampLevel, 0.1f, nullptr);
    EXPECT_EQ (engine.getBlock (2)->getParameter (kPowerampLevel), 0.1f);
    const auto quiet = renderer.render();
    ASSERT_TRUE (testsupport::allFinite (quiet));
    EXPECT_LT (testsupport::rms (quiet), 0.5 * testsupport::rms (loud)) << "a lower level through the model is quieter";

    poweramp->set ("isActive", makeVariant (false), nullptr);
    EXPECT_FALSE (engine.getBlock (2)->isActive());
    path.exchangeBlocks (0, 3);
    EXPECT_EQ (engine.getBlock (0)->getFxId(), "zunt.cab");
    EXPECT_TRUE (testsupport::allFinite (renderer.render()));

    path.blocks()->removeAt (1);
    EXPECT_EQ (engine.size(), 4);
    EXPECT_TRUE (testsupport::allFinite (renderer.render())) << "the removed block is gone from the engine before it is freed";

    // Reading the saved path into a second model gives the same engine parameters.
    const Json::Value saved = path.serializeToJson();
    qm::zunt::SigPathImpl second;
    SigPathModel reloaded;
    reloaded.reset();
    reloaded.setSigPath (&second);
    reloaded.deserializeJson (saved);
    ASSERT_EQ (second.size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        ASSERT_EQ (second.getBlock (i)->getFxId(), path.blockAt (i)->getCore()->getFxId());
        for (int p = 0; p < second.getBlock (i)->getNumParameters(); ++p)
            EXPECT_EQ (second.getBlock (i)->getParameter (p), path.blockAt (i)->getParam (p)) << "parameter " << p;
    }
}
