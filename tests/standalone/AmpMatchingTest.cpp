// The amp-matching procedure's side of the remapping source: the watch for a silent input and the
// page events it raises, and the one usage record of a run.

#include "StandaloneTestSupport.h"

#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"
#include "QMChannelRemappingAudioSource.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace standalonetest;
using editortest::RecordingWebview;

namespace
{
constexpr int kBlock = 64;

/** A processor's editor whose page only records the scripts it is sent. */
struct PageRig
{
    PageRig() : processor (static_cast<QMAudioProcessor*> (createPluginFilter()))
    {
        QMAudioEditor::Options options;
        options.createWebview = [this] { return view = new RecordingWebview(); };
        editor = std::make_unique<QMAudioEditor> (*processor, options);
        editor->startWebViewTimer();
        runMessageLoopUntil ([this] { return editor->getWebview() != nullptr; }, 10s);
    }

    ~PageRig()
    {
        editor.reset();
        processor.reset();
    }

    int scriptsNaming (const std::string& event) const
    {
        const auto scripts = view->takeScripts();
        return int (std::count_if (scripts.begin(), scripts.end(), [&] (const std::string& s) { return s.find (event) != std::string::npos; }));
    }

    std::unique_ptr<QMAudioProcessor> processor;
    std::unique_ptr<QMAudioEditor> editor;
    RecordingWebview* view = nullptr; // owned by the editor
};

/** One block through the source's input hook: channel 0 and channel 1 at the given levels. */
void feed (QMChannelRemappingAudioSource& source, float left, float right)
{
    std::vector<float> data[2] = { std::vector<float> (kBlock, 0.0f), std::vector<float> (kBlock, 0.0f) };
    data[0][kBlock / 2] = left;
    data[1][kBlock / 3] = -right; // the watch reads magnitudes
    std::array<DSPLib::FloatBuffer, 2> inputs, outputs;
    for (int c = 0; c < 2; ++c)
    {
        inputs[size_t (c)].attach (data[c].data(), kBlock);
        outputs[size_t (c)].resize (kBlock);
    }
    qm::audioprocessor::AudioBuffers block { 2, inputs.data(), outputs.data(), nullptr };
    source.preProcess (block);
    source.postProcess (block);
}
} // namespace

// Stages 100 and 200 watch the source's channel 0 and the target's channel 1: when the watch
// time passes with no block at the threshold, the page hears of it once; one loud block on the
// watched channel ends the watch, a loud block on the other channel does not.
TEST (AmpMatching, SilentInputWatchRaisesOnePageEventPerStage)
{
    struct Case
    {
        const char* label;
        int stage;
        float left, right;
        const char* event;
        bool raised;
    };
    const float loud = QMChannelRemappingAudioSource::kSourceThreshold;
    const float quiet = loud * 0.5f;
    const Case cases[] = {
        { "source, silence", 100, 0.0f, 0.0f, "AmpMatchingSourceSamplingError", true },
        { "source, just below the threshold", 100, quiet, 0.0f, "AmpMatchingSourceSamplingError", true },
        { "source, at the threshold", 100, loud, 0.0f, "AmpMatchingSourceSamplingError", false },
        { "source, loud on the other channel", 100, 0.0f, 1.0f, "AmpMatchingSourceSamplingError", true },
        { "target, silence", 200, 0.0f, 0.0f, "AmpMatchingTargetSamplingError", true },
        { "target, at the threshold", 200, 0.0f, loud, "AmpMatchingTargetSamplingError", false },
        { "target, loud on the other channel", 200, 1.0f, 0.0f, "AmpMatchingTargetSamplingError", true },
    };
    PageRig page;
    ASSERT_NE (page.editor->getWebview(), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        DummyDevices devices;
        QMChannelRemappingAudioSource source (devices.manager, 10000ms);
        source.setEditor (page.editor.get());
        source.setAmpMatchingRouting (true);
        const int before = page.scriptsNaming (c.event);
        source.setAmpMatchingStage (c.stage);
        EXPECT_TRUE (source.isWatchingInput());
        feed (source, c.left, c.right);
        const std::int64_t now = QMChannelRemappingAudioSource::steadyNowMs();
        source.checkInputWatch (now + 5000);
        EXPECT_EQ (page.scriptsNaming (c.event), before) << "not before the watch time";
        source.checkInputWatch (now + 10001);
        source.checkInputWatch (now + 20000);
        EXPECT_EQ (page.scriptsNaming (c.event), before + (c.raised ? 1 : 0));
        EXPECT_FALSE (source.isWatchingInput());
    }
}

// The usage record is sent once per run, when the routing goes off in a stage that has a name,
// or at stage 301; stages without a name send none.
TEST (AmpMatching, UsageRecordIsSentOncePerRun)
{
    struct Record
    {
        std::string stage, platform, path;
    };
    const auto recorder = [] (std::vector<Record>& records) {
        return [&records] (const Json::Value& record, const std::string& path) {
            records.push_back ({ record["ModeStage"].asString(), record["Platform"].asString(), path });
        };
    };

    DummyDevices devices;
    {
        std::vector<Record> records;
        QMChannelRemappingAudioSource source (devices.manager);
        source.setUsageRecordSink (recorder (records));
        source.setAmpMatchingRouting (true);
        source.setAmpMatchingStage (101);
        source.setAmpMatchingRouting (false);
        source.setAmpMatchingRouting (true);
        source.setAmpMatchingStage (51);
        source.setAmpMatchingRouting (false);
        source.setAmpMatchingStage (301);
        ASSERT_EQ (records.size(), 1u);
        EXPECT_EQ (records[0].stage, "Sample_Stage");
        EXPECT_EQ (records[0].platform, "Linux");
        EXPECT_EQ (records[0].path, "/1/classes/AmpMatching");
    }
    {
        std::vector<Record> records;
        QMChannelRemappingAudioSource source (devices.manager);
        source.setUsageRecordSink (recorder (records));
        source.setAmpMatchingRouting (true);
        source.setAmpMatchingStage (300);
        source.setAmpMatchingRouting (false);
        EXPECT_TRUE (records.empty()) << "stage 300 has no record";
        source.setAmpMatchingStage (301);
        ASSERT_EQ (records.size(), 1u);
        EXPECT_EQ (records[0].stage, "Match_Stage");
        source.setAmpMatchingStage (51);
        source.setAmpMatchingRouting (false);
        EXPECT_EQ (records.size(), 1u);
    }
}
