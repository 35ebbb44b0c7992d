// The page the program ships, in a real headless Chromium through the page host, driven as a
// player would: a factory amp loaded from the library, a knob moved, a block bypassed while audio
// runs, two blocks reordered by dragging, the meters following the audio. A picture of the page in
// each state is kept under the build's test folder (artefacts/page).

#include "CefWebview.h"
#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"

#include "AmpModel.h"
#include "ISigPath.h"
#include "BlockModel.h"
#include "ProjectModel.h"
#include "SigPathModel.h"

#include "AmpCommandRig.h"
#include "EditorTestSupport.h"
#include "WebviewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace
{
using namespace std::chrono_literals;
using editortest::RecordingWebview;
namespace fs = std::filesystem;

constexpr int kBlockSize = 256;
constexpr double kRate = 48000.0;

/** Where the pictures go: beside the test program, in artefacts/page. */
fs::path artefactFolder()
{
    const fs::path folder = fs::read_symlink ("/proc/self/exe").parent_path() / "artefacts" / "page";
    fs::create_directories (folder);
    return folder;
}

/** Feeds the processor a sine in blocks from its own thread, as a host's audio thread does, and
    keeps the RMS of the latest output block. Paced roughly like real time so the page's calls and
    the audio interleave; nothing is measured in time. */
class AudioFeeder
{
public:
    explicit AudioFeeder (QMAudioProcessor& processor) : processor (processor)
    {
        processor.setPlayConfigDetails (2, 2, kRate, kBlockSize);
        processor.prepareToPlay (kRate, kBlockSize);
        thread = std::thread ([this] { run(); });
    }

    ~AudioFeeder()
    {
        running = false;
        thread.join();
    }

    /** The number of blocks processed so far. */
    long blocks() const { return processed.load(); }

    /** The mean output RMS over the next count blocks, waiting for them with a bound. */
    double meanRms (int count, std::chrono::milliseconds bound)
    {
        const long start = processed.load();
        const double startSum = rmsSum.load();
        const auto end = std::chrono::steady_clock::now() + bound;
        while (processed.load() < start + count && std::chrono::steady_clock::now() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        const long done = processed.load() - start;
        return done > 0 ? (rmsSum.load() - startSum) / double (done) : -1.0;
    }

private:
    void run()
    {
        juce::AudioBuffer<float> audio (2, kBlockSize);
        juce::MidiBuffer midi;
        long frame = 0;
        while (running)
        {
            for (int i = 0; i < kBlockSize; ++i, ++frame)
            {
                const float sample = 0.3f * float (std::sin (2.0 * M_PI * 220.0 * double (frame) / kRate));
                audio.setSample (0, i, sample);
                audio.setSample (1, i, sample);
            }
            processor.processBlock (audio, midi);
            double sum = 0.0;
            for (int i = 0; i < kBlockSize; ++i)
                sum += double (audio.getSample (0, i)) * double (audio.getSample (0, i));
            rmsSum = rmsSum.load() + std::sqrt (sum / kBlockSize);
            ++processed;
            std::this_thread::sleep_for (std::chrono::microseconds (1500));
        }
    }

    QMAudioProcessor& processor;
    std::atomic<bool> running { true };
    std::atomic<long> processed { 0 };
    std::atomic<double> rmsSum { 0.0 };
    std::thread thread;
};

class EditorShippedPage : public ::testing::Test
{
protected:
    EditorShippedPage() : installation (ZUNT_PAGEHOST_PATH) { start(); }

    /** A new processor with its editor on the shipped page, as the program makes them. */
    void start()
    {
        processor.reset (static_cast<QMAudioProcessor*> (createPluginFilter()));
        processor->setAlertPresenter ([] (const std::string&) {});
        QMAudioEditor::Options options;
        options.pagePath = std::string (ZUNT_BUILD_INSTALL_FOLDER) + "/HTML/index.html";
        const std::string folder = installation.installFolder;
        options.createWebview = [this, folder] {
            view = new RecordingWebview (new CefWebview (folder));
            return view;
        };
        editor = std::make_unique<QMAudioEditor> (*processor, options);
        editor->startWebViewTimer();
    }

    /** The program ends and starts again on the same user folder. */
    void restart()
    {
        feeder.reset();
        editor.reset();
        processor.reset();
        view = nullptr;
        start();
    }

    ~EditorShippedPage() override
    {
        feeder.reset();
        editor.reset();
        processor.reset();
    }

    /** The value of a page expression, read through a native call the page makes for it; null
        when the page did not answer within the bound (generous: a loaded machine runs the page
        and the commands before it slowly, and an answer ends the wait at once). */
    Json::Value probe (const std::string& expression, std::chrono::milliseconds bound = 15s)
    {
        const int id = ++probes;
        const std::string script = "Native.call('Test.probe', {id: " + std::to_string (id)
                                   + ", value: (function () { try { return " + expression
                                   + "; } catch (e) { return 'error: ' + e; } })()})";
        Json::Value answer;
        const auto end = std::chrono::steady_clock::now() + bound;
        view->executeScript (script);
        while (std::chrono::steady_clock::now() < end)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            for (const auto& call : view->takeCalls())
            {
                Json::Value argument;
                if (call.name == "Test.probe" && Json::Reader().parse (call.argument, argument)
                    && argument["id"].asInt() == id)
                    return argument["value"];
            }
        }
        return answer;
    }

    /** Runs a script in the page and waits until it has run (the probe behind it answers). */
    void act (const std::string& script)
    {
        view->executeScript (script);
        ASSERT_FALSE (probe ("true").isNull()) << script;
    }

    /** Polls the expression until it equals the expected value, within the bound. */
    bool becomes (const std::string& expression, const Json::Value& expected, std::chrono::milliseconds bound = 5s)
    {
        const auto end = std::chrono::steady_clock::now() + bound;
        do
        {
            if (probe (expression) == expected)
                return true;
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    /** Waits for the page to be up and running its start. */
    bool pageReady()
    {
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < end)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            if (view != nullptr && probe ("typeof App === 'object' && document.readyState", 300ms) == "complete")
                return true;
        }
        return false;
    }

    /** A picture of the page as it is now, kept as a test artefact. */
    void screenshot (const std::string& name)
    {
        const fs::path path = artefactFolder() / (name + ".png");
        fs::remove (path);
        view->executeScript ("#capture " + path.string());
        const bool written = view->pumpUntil ([&] { return fs::exists (path); }, 10s);
        EXPECT_TRUE (written) << path;
        if (! written)
            return;
        // A PNG's signature and the IHDR size: the page area the page host gives the page.
        std::ifstream file (path, std::ios::binary);
        std::string header (24, '\0');
        file.read (header.data(), 24);
        const auto be32 = [&] (int at) {
            return (uint32_t (uint8_t (header[at])) << 24) | (uint32_t (uint8_t (header[at + 1])) << 16)
                   | (uint32_t (uint8_t (header[at + 2])) << 8) | uint32_t (uint8_t (header[at + 3]));
        };
        EXPECT_EQ (header.substr (1, 3), "PNG");
        EXPECT_EQ (be32 (16), 860u);
        EXPECT_EQ (be32 (20), 630u);
    }

    /** The model as the page's commands leave it: read under the lock they run under (never while
        waiting for the page, whose commands need it). */
    std::unique_lock<std::recursive_mutex> lockModel() { return std::unique_lock<std::recursive_mutex> (processor->getModelMutex()); }

    template <typename Read>
    auto underModel (Read read)
    {
        const auto held = lockModel();
        return read();
    }

    SigPathModel& sigPath() { return *processor->getAppModel().project()->amp()->sigPath(); }

    std::string currentAmpId()
    {
        const auto held = lockModel();
        return processor->getAppModel().project()->amp()->getString ("ampId");
    }

    std::vector<std::string> pathIds()
    {
        const auto held = lockModel();
        std::vector<std::string> ids;
        for (int i = 0; i < sigPath().blockCount(); ++i)
            ids.push_back (sigPath().blockAt (i)->getString ("id"));
        return ids;
    }

    webviewtest::TestInstallation installation;
    std::unique_ptr<QMAudioProcessor> processor;
    std::unique_ptr<QMAudioEditor> editor;
    RecordingWebview* view = nullptr; // owned by the editor
    std::unique_ptr<AudioFeeder> feeder;
    int probes = 0;
};

TEST_F (EditorShippedPage, APlayerLoadsAnAmpTurnsKnobsAndEditsThePathWhileAudioRuns)
{
    ASSERT_TRUE (pageReady()) << installation.pageHostLog();
    EXPECT_EQ (probe ("[window.innerWidth, window.innerHeight]"), probe ("[860, 630]"));
    screenshot ("01-started");

    // The library lists the factory amps by category; a click loads one.
    const std::string crunch = std::string ("[data-amp-id=\"") + editortest::kCrunchAmp + "\"]";
    ASSERT_EQ (probe ("document.querySelector('" + crunch + "') !== null"), true) << installation.pageHostLog();
    EXPECT_EQ (probe ("document.querySelector('" + crunch + "').closest('.category').dataset.category"), "Crunch");
    act ("document.querySelector('" + crunch + "').click()");
    EXPECT_EQ (currentAmpId(), editortest::kCrunchAmp);
    EXPECT_TRUE (becomes ("document.getElementById('ampName').textContent", "Crunch"));
    const auto loaded = pathIds();
    ASSERT_GE (loaded.size(), 3u);
    Json::Value shownBlocks (Json::arrayValue);
    for (const auto& id : loaded)
        shownBlocks.append (id);
    EXPECT_EQ (probe ("Array.prototype.map.call(document.querySelectorAll('#sigPath .block'), function (b) { return b.dataset.id; })"),
               shownBlocks);
    screenshot ("02-amp-loaded");

    // Select the tone stack and move its knob 2: the engine's parameter and the shown text follow.
    act ("document.querySelector('#sigPath .block[data-id=\"zunt.tonestack\"]').click()");
    BlockModel* tonestack = nullptr;
    {
        const auto held = lockModel();
        EXPECT_EQ (sigPath().getString ("selBlock"), "zunt.tonestack");
        tonestack = sigPath().findBlock ("zunt.tonestack");
    }
    ASSERT_NE (tonestack, nullptr);
    const std::string knob = "document.querySelector('#knobs .knobInput[data-index=\"2\"]')";
    const std::string knobText = "document.querySelector('#knobs .knobText[data-index=\"2\"]').textContent";
    const std::string textBefore = probe (knobText).asString();
    EXPECT_EQ (textBefore, underModel ([&] { return tonestack->getParameterText (2); }));
    act ("var k = " + knob + "; k.value = 0.05; k.dispatchEvent(new Event('input'))");
    const std::string textAfter = probe (knobText).asString();
    {
        const auto held = lockModel();
        EXPECT_NEAR (tonestack->getCore()->getParameter (2), 0.05f, 1e-6f);
        EXPECT_EQ (textAfter, tonestack->getParameterText (2));
    }
    EXPECT_NE (textAfter, textBefore);
    screenshot ("03-knob-moved");

    // Audio runs: the meters move off their floor.
    feeder = std::make_unique<AudioFeeder> (*processor);
    ASSERT_GT (feeder->meanRms (20, 10s), 0.0);
    EXPECT_TRUE (becomes ("parseFloat(document.getElementById('inputMeter').dataset.db) > -40", true));
    EXPECT_TRUE (becomes ("parseFloat(document.getElementById('outputMeter').dataset.db) > -100", true));
    const Json::Value width = probe ("parseFloat(document.getElementById('inputMeter').style.width)");
    EXPECT_GT (width.asDouble(), 0.0);
    // The selected block's spectrum view draws the block's output.
    EXPECT_TRUE (becomes ("parseInt(document.getElementById('spectrum').dataset.points, 10) > 16", true));
    screenshot ("04-meters-moving");

    // Bypass the preamp from its tile: the output changes by far more than the signal's own
    // variation (its gain is gone).
    const std::string preamp = loaded[0];
    const double engaged = feeder->meanRms (40, 10s);
    act ("document.querySelector('#sigPath .block[data-id=\"" + preamp + "\"] [data-role=\"bypass\"]').click()");
    EXPECT_FALSE (underModel ([&] { return sigPath().blockAt (0)->getCore()->isActive(); }));
    EXPECT_TRUE (becomes ("document.querySelector('#sigPath .block[data-id=\"" + preamp + "\"]').classList.contains('bypassed')", true));
    feeder->meanRms (20, 10s); // the block's own fade
    const double bypassed = feeder->meanRms (40, 10s);
    ASSERT_GT (engaged, 0.0);
    ASSERT_GT (bypassed, 0.0);
    EXPECT_GT (std::abs (20.0 * std::log10 (engaged / bypassed)), 3.0) << engaged << " " << bypassed;
    screenshot ("05-preamp-bypassed");

    // Drag the first block onto the second: the two change places in the model and the engine.
    act ("var tiles = document.querySelectorAll('#sigPath .block'); var t = new DataTransfer();"
         "tiles[0].dispatchEvent(new DragEvent('dragstart', {dataTransfer: t, bubbles: true}));"
         "tiles[1].dispatchEvent(new DragEvent('dragover', {dataTransfer: t, bubbles: true, cancelable: true}));"
         "tiles[1].dispatchEvent(new DragEvent('drop', {dataTransfer: t, bubbles: true, cancelable: true}));"
         "tiles[0].dispatchEvent(new DragEvent('dragend', {dataTransfer: t, bubbles: true}))");
    auto reordered = loaded;
    std::swap (reordered[0], reordered[1]);
    EXPECT_EQ (pathIds(), reordered);
    // What the audio thread runs follows the model.
    {
        const auto held = lockModel();
        auto* engine = processor->getManager().getSigPath();
        EXPECT_EQ (engine->getBlock (0), sigPath().blockAt (0)->getCore());
        EXPECT_EQ (engine->getBlock (1), sigPath().blockAt (1)->getCore());
    }
    EXPECT_TRUE (becomes ("document.querySelectorAll('#sigPath .block')[1].dataset.id", preamp));
    screenshot ("06-blocks-reordered");

    // Remove the transformer from its tile and add a filter from the picker: the amp's path is
    // read again with the change, the filter before the closing tone-matching block.
    act ("document.querySelector('#sigPath .block[data-id=\"zunt.transformer\"] [data-role=\"remove\"]').click()");
    auto edited = reordered;
    edited.erase (std::find (edited.begin(), edited.end(), "zunt.transformer"));
    EXPECT_EQ (pathIds(), edited);
    act ("document.getElementById('addBlockType').value = 'zunt.filter';"
         "document.getElementById('addBlockButton').click()");
    edited.insert (edited.end() - (edited.back() == BlockModel::kToneMatchingId ? 1 : 0), "zunt.filter");
    EXPECT_EQ (pathIds(), edited);
    EXPECT_EQ (underModel ([&] { return processor->getManager().getSigPath()->size(); }), int (edited.size()));
    EXPECT_TRUE (becomes ("document.querySelectorAll('#sigPath .block').length", int (edited.size())));
    screenshot ("07-block-removed-and-added");
}

TEST_F (EditorShippedPage, AnAmpSavedAsANewOneIsListedAfterARestart)
{
    ASSERT_TRUE (pageReady()) << installation.pageHostLog();
    const std::string crunch = std::string ("[data-amp-id=\"") + editortest::kCrunchAmp + "\"]";
    act ("document.querySelector('" + crunch + "').click()");
    ASSERT_EQ (currentAmpId(), editortest::kCrunchAmp);

    act ("document.getElementById('saveAmpAs').click()");
    EXPECT_EQ (probe ("document.getElementById('dialog').hidden"), false);
    act ("document.querySelector('#dialogBody [name=\"name\"]').value = 'Night \\'Drive\\' <b>';"
         "document.getElementById('dialogOk').click()");
    const std::string listed = "Array.prototype.map.call(document.querySelectorAll('#libraryList .amp'),"
                               " function (a) { return a.textContent; }).indexOf('Night \\'Drive\\' <b>') >= 0";
    EXPECT_TRUE (becomes (listed, true));
    screenshot ("08-saved-as-new");

    restart();
    ASSERT_TRUE (pageReady()) << installation.pageHostLog();
    EXPECT_TRUE (becomes (listed, true));
    screenshot ("09-listed-after-restart");
}

TEST_F (EditorShippedPage, TheImpulseLoaderTakesALibraryFileAndTheBlockASavedLocalPreset)
{
    ASSERT_TRUE (pageReady()) << installation.pageHostLog();
    act (std::string ("document.querySelector('[data-amp-id=\"") + editortest::kBassAmp + "\"]').click()");
    ASSERT_EQ (currentAmpId(), editortest::kBassAmp);
    act ("document.querySelector('#sigPath .block[data-id=\"zunt.IRLoader\"]').click()");

    // The library's files are offered by name; loading one puts it into the loader.
    const std::string file = "Open 2x12 American.wav";
    const Json::Value offered = probe ("Array.prototype.map.call(document.querySelectorAll('.irFiles option'),"
                                       " function (o) { return o.textContent; })");
    ASSERT_TRUE (offered.isArray());
    EXPECT_GE (offered.size(), 5u);
    act ("var p = document.querySelector('.irFiles'); p.value = Array.prototype.filter.call(p.options,"
         " function (o) { return o.textContent === '" + file + "'; })[0].value;"
         "Array.prototype.filter.call(document.querySelectorAll('.irLoader button'),"
         " function (b) { return b.textContent === 'Load'; })[0].click()");
    EXPECT_EQ (underModel ([&] { return sigPath().findBlock (BlockModel::kImpulseLoaderId)->getString ("wavFileName"); }), file);
    EXPECT_EQ (probe ("document.querySelector('.irInfo').textContent.indexOf('" + file + "') === 0"), true);
    screenshot ("10-impulse-loaded");

    // Saved as a local preset from the block's preset bar: listed there, and the block takes its name.
    act ("document.getElementById('localPresetSave').click();"
         "document.querySelector('#dialogBody [name=\"name\"]').value = 'Room A';"
         "document.getElementById('dialogOk').click()");
    const Json::Value listed = probe ("Array.prototype.map.call(document.querySelectorAll('#localPresetList option'),"
                                      " function (o) { return o.value; })");
    const Json::Value stored
        = underModel ([&] { return processor->getPresetManager()->getLocalPresets (BlockModel::kImpulseLoaderId); });
    EXPECT_EQ (listed, stored);
    EXPECT_NE (std::find (stored.begin(), stored.end(), Json::Value ("Room A")), stored.end()) << stored;
    EXPECT_EQ (probe ("document.getElementById('localPresetList').value"), "Room A");
    EXPECT_EQ (probe ("document.getElementById('blockTitle').textContent"), "Room A");
    screenshot ("11-local-preset-saved");
}
} // namespace
