#include "QMAudioEditor.h"

#include "AmpModel.h"
#include "AnalyticLogThread.h"
#include "AutomationNotifier.h"
#include "InstallFolder.h"
#include "Log.h"
#include "MessageThreadHandOff.h"
#include "NativeCommandHandler.h"
#include "PageScript.h"
#include "PreviewTimer.h"
#include "ProjectModel.h"
#include "QMAudioProcessor.h"
#include "SigPathModel.h"
#include "SigPathNativeCommandHandler.h"
#include "StyledJson.h"
#include "WindowNativeCommandHandler.h"
#include "CurrentAmpCommands.h"
#include "BlockCommands.h"
#include "LevelStageCommands.h"

#include <exception>

namespace
{
SigPathModel& currentSigPath (QMAudioProcessor& processor)
{
    return *processor.getAppModel().project()->amp()->sigPath();
}

std::mutex lastLoadedAmpLock;
std::string lastLoadedAmpId;

/** Namespaces whose commands touch windows and so run on the message thread. */
bool runsOnMessageThread (const std::string& space) { return space == "Window" || space == "Facebook"; }
} // namespace

QMAudioEditor::QMAudioEditor (QMAudioProcessor& owner) : QMAudioEditor (owner, Options()) {}

QMAudioEditor::QMAudioEditor (QMAudioProcessor& owner, Options chosen)
    : juce::AudioProcessorEditor (owner),
      processor (owner),
      options (std::move (chosen)),
      handOff (std::make_unique<MessageThreadHandOff>())
{
    log (__FILE__, __LINE__, "QMAudioEditor constructor");
    setLastLoadedAmpId (processor.getAppModel().project()->amp()->getString ("ampId"));
    handlers.emplace ("SigPath", std::make_unique<SigPathNativeCommandHandler> (currentSigPath (processor), this));
    handlers.emplace ("Window", std::make_unique<WindowNativeCommandHandler>());
    builtInCommands.push_back (std::make_unique<CurrentAmpCommands>());
    builtInCommands.push_back (std::make_unique<BlockCommands>());
    builtInCommands.push_back (std::make_unique<LevelStageCommands> (LevelStageCommands::Stage::input));
    builtInCommands.push_back (std::make_unique<LevelStageCommands> (LevelStageCommands::Stage::output));
    setSize (860, 624);
    currentSigPath (processor).on ("didDeserializeJson", this, [this] (std::string, void*, const auto&, void*) {
        sendScript (PageScript::notify ("sigpath.didDeserializeJson"));
    });
    processor.getPresetManager()->loadState();
    previewTimer = std::make_unique<PreviewTimer> (
        [this] {
            Json::Value result;
            dispatchNativeCall ("AudioProcessorManager.StopPreviewPreset", Json::Value(), result);
        },
        options.previewPeriod);
    analyticLogThread = std::make_unique<AnalyticLogThread> (int32_t (processor.wrapperType), options.usagePoster,
                                                             options.usagePeriod);
    analyticLogThread->begin();
}

QMAudioEditor::~QMAudioEditor()
{
    // A pipe thread waiting for the message thread (this one) must give up before the web view
    // joins it.
    handOff->close();
    previewTimer.reset();
    currentSigPath (processor).offAll (this);
    stopTimer();
    log (__FILE__, __LINE__, "QMAudioEditor destructor");
    notifyThread.reset();
    notifier.reset();
    analyticLogThread.reset();
    processor.getPresetManager()->saveState();
    scriptTarget = nullptr;
    if (webview != nullptr)
    {
        webview->Stop();
        webview.reset();
    }
    remembered.clear();
    handlers.clear();
    builtInCommands.clear();
}

void QMAudioEditor::focusLost (FocusChangeType cause)
{
    if (int (cause) != 3)
        return;
    log (__FILE__, __LINE__, "QMAudioEditor::focusLost");
    sendScript (PageScript::notify ("closePresetMenu"));
}

std::string QMAudioEditor::getLastLoadedAmpId()
{
    const std::lock_guard<std::mutex> guard (lastLoadedAmpLock);
    return lastLoadedAmpId;
}

void QMAudioEditor::setLastLoadedAmpId (const std::string& ampId)
{
    const std::lock_guard<std::mutex> guard (lastLoadedAmpLock);
    lastLoadedAmpId = ampId;
}

void QMAudioEditor::restoreCurrentAmp()
{
    const std::string ampId = getLastLoadedAmpId();
    if (ampId.empty())
        return;
    const std::lock_guard<std::mutex> guard (deviceMutex);
    processor.getPresetManager()->loadAmp (ampId);
}

void QMAudioEditor::paint (juce::Graphics& g) { g.fillAll (juce::Colours::black); }

void QMAudioEditor::resized()
{
    if (webview != nullptr)
        webview->setBounds (getWidth(), getHeight());
}

void QMAudioEditor::timerCallback()
{
    stopTimer();
    if (webview != nullptr)
        return;
    std::unique_ptr<IWebview> view (options.createWebview ? options.createWebview() : IWebview::create());
    view->setDelegate (this);
    const std::string page = options.pagePath.empty() ? getInstallFolder() + "/HTML/index.html" : options.pagePath;
    log (__FILE__, __LINE__, "htmlPath=%s", page.c_str());
    {
        // Published before start: the page's first calls may already need it.
        const std::lock_guard<std::recursive_mutex> guard (lock);
        webview = std::move (view);
    }
    scriptTarget = webview.get();
    webview->start (this, page, true);
}

std::string QMAudioEditor::onNativeCall (const std::string& name, const std::string& argumentText)
{
    Json::Value argument;
    Json::Value result;
    try
    {
        Json::Reader reader;
        const bool emptyObject = name == "AppModel.deserializeJson" && argumentText == "false";
        reader.parse (emptyObject ? std::string ("{}") : argumentText, argument, true);
        dispatchNativeCall (name, argument, result);
    }
    catch (const std::exception& error)
    {
        log (__FILE__, __LINE__, "[ERROR] native call %s failed: %s", name.c_str(), error.what());
        result = Json::Value();
    }
    catch (...)
    {
        // Whatever a command throws must not end the pipe thread, and with it the host.
        log (__FILE__, __LINE__, "[ERROR] native call %s failed", name.c_str());
        result = Json::Value();
    }
    return StyledJson::write (result);
}

void QMAudioEditor::dispatchNativeCall (const std::string& name, const Json::Value& argument, Json::Value& result)
{
    const auto point = name.find ('.');
    const std::string space = point == std::string::npos ? std::string() : name.substr (0, point);
    const auto found = handlers.find (space);
    if (found == handlers.end())
    {
        dispatchBuiltInCall (name, argument, result);
        return;
    }
    const auto handleHere = [&] {
        NativeContext context { &processor, this, webview.get(), name.substr (point + 1), argument, result };
        found->second->handle (context);
    };
    if (runsOnMessageThread (space))
    {
        // Closed: the editor is going, and the call is answered null.
        if (! handOff->run (handleHere))
            result = Json::Value();
        return;
    }
    handleHere();
}

void QMAudioEditor::dispatchBuiltInCall (const std::string& name, const Json::Value& argument, Json::Value& result)
{
    for (const auto& family : builtInCommands)
    {
        if (! family->hasCommand (name))
            continue;
        NativeContext context { &processor, this, webview.get(), name, argument, result };
        family->handle (context);
        return;
    }
}

void QMAudioEditor::sendScript (const std::string& script)
{
    if (IWebview* target = scriptTarget.load())
        target->executeScript (script);
}

void QMAudioEditor::notifyUpdateBottomBar() { sendScript (PageScript::notify ("onUpdateBottomBar")); }
void QMAudioEditor::notifySigPathDidUpdateState() { sendScript (PageScript::notify ("sigpath.didUpdateState")); }
void QMAudioEditor::notifyAmpMatchingSourceSamplingError()
{
    sendScript (PageScript::notify ("AmpMatchingSourceSamplingError"));
}
void QMAudioEditor::notifyAmpMatchingTargetSamplingError()
{
    sendScript (PageScript::notify ("AmpMatchingTargetSamplingError"));
}

void QMAudioEditor::parameterChanged (int index, float value)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    if (! attached || ! currentSigPath (processor).getString ("selBlock").empty())
    {
        remembered[index] = value;
        return;
    }
    if (webview == nullptr)
        return;
    startAutomationNotifier();
    notifier->addChange (index, value);
}

void QMAudioEditor::startAutomationNotifier()
{
    if (notifier == nullptr)
        notifier = std::make_unique<AutomationNotifier> (webview.get());
    if (notifyThread == nullptr)
    {
        notifyThread = std::make_unique<AutomationNotifyThread> (*notifier, options.automationPeriod);
        notifyThread->begin();
    }
}

void QMAudioEditor::setAttached (bool flag)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    attached = flag;
    if (! flag)
        return;
    // Changes remembered again during the replay (a block is selected) must survive it.
    std::map<int, float> replay;
    replay.swap (remembered);
    for (const auto& [index, value] : replay)
        parameterChanged (index, value);
}

bool QMAudioEditor::isAttached()
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    return attached;
}
