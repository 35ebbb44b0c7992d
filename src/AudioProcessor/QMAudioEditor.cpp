/*
 * Connects one processor's page with the program in both directions. Calls from the page arrive in
 * onNativeCall, are matched to a command table and run freely, under the model lock or on the
 * message thread, and the filled result goes back as JSON text. Toward the page, notifications go
 * out as scripts, while host automation is batched by a notifier with its own thread, or
 * remembered while the editor is detached. The web view comes into being at the first timer tick,
 * so code that reaches for it must cope with null before then.
 */
#include "QMAudioEditor.h"

#include "AmpLibraryCommands.h"
#include "AmpModel.h"
#include "AmpModelException.h"
#include "AnalyticLogThread.h"
#include "ApplicationCommands.h"
#include "AutomationNotifier.h"
#include "BlockCommands.h"
#include "CurrentAmpCommands.h"
#include "DesktopServices.h"
#include "EditorUnitSide.h"
#include "FacebookNativeCommandHandler.h"
#include "FileSystemCommands.h"
#include "InstallFolder.h"
#include "LevelStageCommands.h"
#include "Log.h"
#include "MessageThreadHandOff.h"
#include "NativeCommandHandler.h"
#include "PageScript.h"
#include "PreviewTimer.h"
#include "ProgramHooks.h"
#include "ProjectModel.h"
#include "QMAudioProcessor.h"
#include "RemoteAssignmentCommands.h"
#include "RemoteDeviceCommands.h"
#include "RemotePresetCommands.h"
#include "SettingsCommands.h"
#include "SigPathModel.h"
#include "SigPathNativeCommandHandler.h"
#include "StyledJson.h"
#include "UnitLink.h"
#include "UpdateCommands.h"
#include "WindowNativeCommandHandler.h"
#include "ZuntAmpHelper.h"

#include <exception>

namespace
{
// Looked up anew at each call through the current project and amp; the model must hold both.
SigPathModel& currentSigPath (QMAudioProcessor& processor)
{
    return *processor.getAppModel().project()->amp()->sigPath();
}

using Table = std::vector<std::unique_ptr<NativeCommandHandler>>;

/** The built-in command families, in the order the dispatcher tries them: one line each. */
Table makeBuiltInChain()
{
    // Order matters where two families know the same name, since the earlier one answers.
    // LevelStageCommands is in the chain twice, once for each stage.
    Table chain;
    chain.push_back (std::make_unique<ApplicationCommands>());
    chain.push_back (std::make_unique<SettingsCommands>());
    chain.push_back (std::make_unique<AmpLibraryCommands>());
    chain.push_back (std::make_unique<CurrentAmpCommands>());
    chain.push_back (std::make_unique<BlockCommands>());
    chain.push_back (std::make_unique<LevelStageCommands> (LevelStageCommands::Stage::input));
    chain.push_back (std::make_unique<LevelStageCommands> (LevelStageCommands::Stage::output));
    chain.push_back (std::make_unique<UpdateCommands>());
    chain.push_back (std::make_unique<FacebookNativeCommandHandler>());
    chain.push_back (std::make_unique<RemoteDeviceCommands>());
    chain.push_back (std::make_unique<RemotePresetCommands>());
    chain.push_back (std::make_unique<RemoteAssignmentCommands>());
    return chain;
}

/** The second table, for every name the built-in chain does not know: files (and devices). */
Table makeFileAndDeviceTable()
{
    Table table;
    table.push_back (std::make_unique<FileSystemCommands>());
    // The hook may return null; the table then holds the file commands alone.
    if (auto devices = ProgramHooks::makeDeviceCommands())
        table.push_back (std::move (devices));
    return table;
}

// The returned pointer is borrowed from the table and stays good only while the table keeps its
// entries.
const NativeCommandHandler* findByWholeName (const Table& table, const std::string& name)
{
    for (const auto& family : table)
        if (family->hasCommand (name))
            return family.get();
    return nullptr;
}
} // namespace

QMAudioEditor::QMAudioEditor (QMAudioProcessor& owner) : QMAudioEditor (owner, Options()) {}

// Members are initialised in the order the class declares them, so options is filled before
// desktop reads it. The parameter has been moved from by then, which is why the member is the one
// consulted.
QMAudioEditor::QMAudioEditor (QMAudioProcessor& owner, Options chosen)
    : juce::AudioProcessorEditor (owner),
      processor (owner),
      options (std::move (chosen)),
      handOff (std::make_unique<MessageThreadHandOff>()),
      desktop (options.desktop ? options.desktop : makeJuceDesktopServices()),
      builtInChain (makeBuiltInChain()),
      fileAndDeviceTable (makeFileAndDeviceTable())
{
    log (__FILE__, __LINE__, "QMAudioEditor constructor");
    // Held to the end of the constructor. The mutex is recursive, so a call below that locks the
    // model again on this thread does not block.
    const std::lock_guard<std::recursive_mutex> model (processor.getModelMutex());
    setLastLoadedAmpId (processor.getAppModel().project()->amp()->getString ("ampId"));
    handlers.emplace ("SigPath", std::make_unique<SigPathNativeCommandHandler> (currentSigPath (processor), this));
    handlers.emplace ("Window", std::make_unique<WindowNativeCommandHandler>());
    setSize (860, 624);
    // Registered under this editor's address, the key by which the destructor's offAll finds and
    // removes it.
    currentSigPath (processor).on ("didDeserializeJson", this, [this] (std::string, void*, const auto&, void*) {
        sendScript (PageScript::notify ("sigpath.didDeserializeJson"));
    });
    processor.getPresetManager()->loadState();
    // The end of a preview takes the same road as a page call, with a null argument and a result
    // nobody reads, so the command's own threading rule applies here too.
    previewTimer = std::make_unique<PreviewTimer> (
        [this] {
            Json::Value result;
            dispatchNativeCall ("AudioProcessorManager.StopPreviewPreset", Json::Value(), result);
        },
        options.previewPeriod);
    // An explicit choice wins over the program's poster. ProgramHooks is asked once, here, so a
    // poster installed later does not reach this editor.
    if (! options.usagePoster)
        options.usagePoster = ProgramHooks::usagePoster();
    analyticLogThread = std::make_unique<AnalyticLogThread> (int32_t (processor.wrapperType), options.usagePoster,
                                                             options.usagePeriod);
    analyticLogThread->begin();
    if (! options.unit)
        options.unit = UnitLink::current();
    if (options.unit)
    {
        // The unit side is made and started on the current signal path before the connect thread
        // begins, so it is already in place when a connection comes up.
        unitSide = EditorUnitSide::make (options.unit, processor.getAppModel(), processor.getModelMutex(), deviceMutex,
                                         options.unitOptions);
        unitSide->start (currentSigPath (processor));
        options.unit->startConnectThread();
    }
}

QMAudioEditor::~QMAudioEditor()
{
    // A pipe thread waiting for the message thread (this one) must give up before the web view
    // joins it.
    handOff->close();
    // The unit's threads let go of the editor before anything of it goes.
    if (unitSide != nullptr)
        unitSide->close (currentSigPath (processor));
    // The timer's callback dispatches through this editor, so it goes while the command tables
    // still stand.
    previewTimer.reset();
    {
        const std::lock_guard<std::recursive_mutex> model (processor.getModelMutex());
        currentSigPath (processor).offAll (this);
    }
    // If the first tick has not come yet, it must not create a web view during destruction.
    stopTimer();
    log (__FILE__, __LINE__, "QMAudioEditor destructor");
    // The thread works on the notifier by reference and therefore has to end before the notifier
    // is deleted.
    notifyThread.reset();
    notifier.reset();
    analyticLogThread.reset();
    {
        // The page may still be calling: the pipe thread stops below.
        const std::lock_guard<std::recursive_mutex> model (processor.getModelMutex());
        processor.getPresetManager()->saveState();
    }
    // From here sendScript finds null and drops its script, so no new script is started on a web
    // view about to stop.
    scriptTarget = nullptr;
    if (webview != nullptr)
    {
        // Stopped before the tables below are cleared, because a page call still running on the
        // pipe thread may be inside one of their handlers.
        webview->Stop();
        webview.reset();
    }
    remembered.clear();
    handlers.clear();
    builtInChain.clear();
    fileAndDeviceTable.clear();
}

void QMAudioEditor::focusGained (FocusChangeType cause)
{
    // JUCE's own causes run from 0 to 2, so its ordinary focus changes return here.
    if (int (cause) != 3)
        return;
    log (__FILE__, __LINE__, "QMAudioEditor::focusGained");
    PresetManager& store = *processor.getPresetManager();
    if (store.isCategoryIndexUnchanged())
        return;
    log (__FILE__, __LINE__, "QMAudioEditor::presets are altered");
    {
        // Loading an amp may talk to the hardware unit, so the device lock is needed, and it comes
        // before the model lock as the class's lock order demands.
        const std::lock_guard<std::mutex> device (deviceMutex);
        const std::lock_guard<std::recursive_mutex> model (processor.getModelMutex());
        store.reloadCategories();
        AmpModel& amp = *processor.getAppModel().project()->amp();
        // The current amp may have been removed by another instance. When its folder is still
        // there the amp stays loaded, and only the categories are refreshed.
        if (! ZuntAmpHelper::isFolder (ZuntAmpHelper::getAmpFolder (amp.getString ("ampId"))))
        {
            try
            {
                amp.load (ZuntAmpHelper::getDefaultAmpId());
            }
            catch (AmpModelExceptionType type)
            {
                // A failed load is logged and goes no further, so the page still gets both
                // notifications below.
                log (__FILE__, __LINE__, "[ERROR] the default amp could not be loaded (%d)", int (type));
            }
        }
    }
    // Sent after the block above has closed, so neither the device lock nor the model lock is held
    // while the scripts go out.
    notifySigPathDidUpdateState();
    sendScript (PageScript::notify ("refreshCustomAmp"));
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
    // The copy is made under the guard, so a caller keeps its own text while another thread sets a
    // new id.
    return lastLoadedAmpId;
}

void QMAudioEditor::setLastLoadedAmpId (const std::string& ampId)
{
    const std::lock_guard<std::mutex> guard (lastLoadedAmpLock);
    lastLoadedAmpId = ampId;
}

void QMAudioEditor::restoreCurrentAmp()
{
    // Copied out first, so the id's small lock is released before the device and model locks are
    // taken.
    const std::string ampId = getLastLoadedAmpId();
    if (ampId.empty())
        return;
    const std::lock_guard<std::mutex> device (deviceMutex);
    const std::lock_guard<std::recursive_mutex> model (processor.getModelMutex());
    try
    {
        processor.getPresetManager()->loadAmp (ampId);
    }
    catch (AmpModelExceptionType type)
    {
        log (__FILE__, __LINE__, "[ERROR] amp %s could not be restored (%d)", ampId.c_str(), int (type));
    }
}

void QMAudioEditor::paint (juce::Graphics& g) { g.fillAll (juce::Colours::black); }

void QMAudioEditor::resized()
{
    // The constructor's setSize already leads here, before there is a web view to resize.
    if (webview != nullptr)
        webview->setBounds (getWidth(), getHeight());
}

void QMAudioEditor::timerCallback()
{
    // One tick is enough: the timer runs at 1 ms and would otherwise keep firing. The null check
    // below makes a restarted timer harmless once the view exists.
    stopTimer();
    if (webview != nullptr)
        return;
    std::unique_ptr<IWebview> view (options.createWebview ? options.createWebview() : IWebview::create());
    // Set before start, so the view knows its delegate before the page can make a call.
    view->setDelegate (this);
    const std::string page = options.pagePath.empty() ? getInstallFolder() + "/HTML/index.html" : options.pagePath;
    log (__FILE__, __LINE__, "htmlPath=%s", page.c_str());
    {
        // Published before start: the page's first calls may already need it.
        const std::lock_guard<std::recursive_mutex> guard (lock);
        webview = std::move (view);
    }
    // Opens the way for sendScript on any thread, again before start, so that a notification
    // raised by the page's first calls has a target.
    scriptTarget = webview.get();
    if (unitSide != nullptr)
        unitSide->getNotifier()->setWebview (webview.get());
    webview->start (this, page, true);
}

std::string QMAudioEditor::onNativeCall (const std::string& name, const std::string& argumentText)
{
    Json::Value argument;
    Json::Value result;
    try
    {
        Json::Reader reader;
        // One command gets special treatment: for AppModel.deserializeJson the text "false" is
        // parsed as "{}", so the handler receives an empty object instead of a boolean.
        const bool emptyObject = name == "AppModel.deserializeJson" && argumentText == "false";
        reader.parse (emptyObject ? std::string ("{}") : argumentText, argument, true);
        dispatchNativeCall (name, argument, result);
    }
    catch (const std::exception& error)
    {
        log (__FILE__, __LINE__, "[ERROR] native call %s failed: %s", name.c_str(), error.what());
        // The command may have filled part of the result before it threw; the page gets null
        // rather than that part.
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

const NativeCommandHandler* QMAudioEditor::findCommand (const std::string& name, std::string& command) const
{
    // Only the text before the first dot is tried as a namespace. "SigPath.a.b" goes to the
    // SigPath handler as command "a.b", while "AppModel.deserializeJson" finds no handler of that
    // name and is looked up whole in the tables below. A name without a dot goes straight there.
    const auto point = name.find ('.');
    if (point != std::string::npos)
    {
        const auto found = handlers.find (name.substr (0, point));
        if (found != handlers.end())
        {
            // A registered namespace answers alone, even for a command it lacks.
            command = name.substr (point + 1);
            return found->second.get();
        }
    }
    command = name;
    if (const NativeCommandHandler* family = findByWholeName (builtInChain, name))
        return family;
    return findByWholeName (fileAndDeviceTable, name);
}

void QMAudioEditor::dispatchNativeCall (const std::string& name, const Json::Value& argument, Json::Value& result)
{
    std::string command;
    const NativeCommandHandler* table = findCommand (name, command);
    // The hasCommand check matters for namespace handlers, which findCommand returns without
    // asking whether they know the command. An unknown call leaves result as the caller passed it,
    // which is null when it comes from onNativeCall.
    if (table == nullptr || ! table->hasCommand (command))
        return;
    // The context refers to the local command and to the caller's argument and result, so a
    // handler may use it only until this call returns.
    NativeContext context { &processor, this, scriptTarget.load(), command, argument, result };
    using Runs = NativeCommandHandler::Runs;
    switch (table->runsOf (command))
    {
        // No model lock is taken on this path; a handler run here locks what it needs itself.
        // Holding the lock while waiting could deadlock with a message thread that wants the
        // model.
        case Runs::onMessageThread:
            // Closed: the editor is going, and the call is answered null.
            if (! handOff->run ([&] { table->handle (context); }))
                result = Json::Value();
            return;
        case Runs::freely:
            table->handle (context);
            return;
        case Runs::withModel:
        {
            // Held for exactly the length of the handler, so the command sees and changes the
            // model as one step.
            const std::lock_guard<std::recursive_mutex> model (processor.getModelMutex());
            table->handle (context);
            return;
        }
    }
}

void QMAudioEditor::sendScript (const std::string& script)
{
    // The pointer is loaded once, so the null test and the call use the same value even if the
    // target is cleared in between.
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
    // The model lock is needed to read the selected block, and it comes before the editor's own
    // lock; taking them the other way round could deadlock against setAttached.
    const std::lock_guard<std::recursive_mutex> model (processor.getModelMutex());
    const std::lock_guard<std::recursive_mutex> guard (lock);
    // A change is also held back while a block is selected, even with a window attached. The map
    // keeps one value per index: 0.2 and then 0.7 for parameter 4 leaves only 0.7 to replay.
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

// The caller holds the editor's lock and has checked that the web view exists. Both objects are
// made at the first change that needs them and kept until the destructor.
void QMAudioEditor::startAutomationNotifier()
{
    if (notifier == nullptr)
        notifier = std::make_unique<AutomationNotifier> (webview.get());
    if (notifyThread == nullptr)
    {
        // Made after the notifier, since the thread takes a reference to it.
        notifyThread = std::make_unique<AutomationNotifyThread> (*notifier, options.automationPeriod);
        notifyThread->begin();
    }
}

void QMAudioEditor::setAttached (bool flag)
{
    // Both locks are taken again by each parameterChanged call in the replay, which works only
    // because they are recursive. Holding them throughout keeps new host changes from mixing with
    // the replayed ones.
    const std::lock_guard<std::recursive_mutex> model (processor.getModelMutex());
    const std::lock_guard<std::recursive_mutex> guard (lock);
    attached = flag;
    // Detaching only sets the flag; parameterChanged then fills the map until the next attach.
    if (! flag)
        return;
    // Changes remembered again during the replay (a block is selected) must survive it.
    std::map<int, float> replay;
    // After the swap the loop walks a private map. With {2: 0.5, 7: 0.1} remembered and a block
    // selected, parameterChanged puts both back into the now empty member, where they wait for the
    // next attach.
    replay.swap (remembered);
    for (const auto& [index, value] : replay)
        parameterChanged (index, value);
}

bool QMAudioEditor::isAttached()
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    return attached;
}
