#pragma once

#include "IWebview.h"
#include "UnitSideOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <json/json.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AnalyticLogThread;
class IDesktopServices;
class AutomationNotifier;
class IUsageReportPoster;
class PreviewTimer;
class AutomationNotifyThread;
class EditorUnitSide;
class UnitAccess;
class MessageThreadHandOff;
class NativeCommandHandler;
class QMAudioProcessor;

/** The controller behind the page of one processor: owns the web view and answers its native
    calls, owns the namespace handlers and the automation notifier, turns host automation into
    page events and remembers it while no window shows the editor. One per processor: the
    processor makes it at its first editor request and keeps it for its own life; each window
    (QMAudioEditorWrapper) borrows it.

    Order of destruction: the message-thread hand-off is closed first (a pipe thread waiting on it
    returns), then the notify thread is joined, then the web view and its pipe thread are stopped,
    and only then go the handlers and everything else they call.

    Dispatch: a page call goes to the handler of its namespace when one is registered, else to the
    first family of the built-in chain that knows the whole name, else to the file and device
    table; each command runs as its table says (NativeCommandHandler::Runs).

    Locks, in this order: the device lock, the processor's model lock, the editor's own lock.

    Threads: construction, destruction, the timer, setAttached on the message thread; onNativeCall
    on the web view's pipe thread; parameterChanged on any host thread; the notifications on any. */
class QMAudioEditor : public juce::AudioProcessorEditor, private juce::Timer, public IWebviewDelegate
{
public:
    /** What tests and the program may choose. */
    struct Options
    {
        /** Makes the web view at the first timer tick (default IWebview::create). */
        std::function<IWebview*()> createWebview;
        /** The page (default: the install folder's HTML/index.html). */
        std::string pagePath;
        /** The least time between two automation batches sent to the page. */
        std::chrono::milliseconds automationPeriod { 70 };
        /** Where usage reports go (default: the program's, ProgramHooks; none there: dropped) and the
            pause between two cycles. */
        std::shared_ptr<IUsageReportPoster> usagePoster;
        std::chrono::milliseconds usagePeriod { 2000 };
        /** How long a preset preview lasts. */
        std::chrono::milliseconds previewPeriod { 180000 };
        /** Alerts, dialogs, the clipboard and the system's "open" (default: JUCE's). */
        std::shared_ptr<IDesktopServices> desktop;
        /** The hardware unit to mirror (default: the installed UnitLink; none in the plug-in). */
        std::shared_ptr<UnitAccess> unit;
        UnitSideOptions unitOptions;
    };

    /** Message thread. */
    explicit QMAudioEditor (QMAudioProcessor& processor);
    QMAudioEditor (QMAudioProcessor& processor, Options options);
    ~QMAudioEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Message thread: starts the timer whose first tick creates and starts the web view. */
    void startWebViewTimer() { startTimer (1); }

    /** Pipe thread: the reply text to a page call; an error inside a command is logged and
        answered null. */
    std::string onNativeCall (const std::string& name, const std::string& argument) override;
    void onPageLoaded (IWebview*, const std::string&) override {}

    /** The calling thread: fills result; a command that must run on the message thread is handed
        there whole (answered null when the editor goes first). */
    void dispatchNativeCall (const std::string& name, const Json::Value& argument, Json::Value& result);

    /** Any thread: sends one script to the page; dropped before the web view exists. */
    void sendScript (const std::string& script);
    /** Any thread: one notification script each; nothing before the web view exists. */
    void notifyUpdateBottomBar();
    void notifySigPathDidUpdateState();
    void notifyAmpMatchingSourceSamplingError();
    void notifyAmpMatchingTargetSamplingError();

    /** Any host thread: a panel parameter automated by the host. */
    void parameterChanged (int index, float value);
    /** Message thread: a wrapper shows (true) or stops showing (false) the editor; attaching
        replays the remembered changes in ascending index order. */
    void setAttached (bool attached);
    bool isAttached();

    /** Message thread: only the wrapper's window hooks' cause (3) acts. Regaining the focus after
        another instance changed the category index reloads it (and the default amp when the
        current amp's folder went); losing it closes the page's preset menu. */
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

    /** Message thread: reloads the amp this editor's page loaded last, through the preset store. */
    void restoreCurrentAmp();
    /** Any thread: the amp this editor's page loaded last (the current amp's at construction). */
    std::string getLastLoadedAmpId();
    void setLastLoadedAmpId (const std::string& ampId);

    /** Any thread: whether the page talks to the staging servers. */
    bool usesStagingServers() const { return stagingServers.load(); }
    void setStagingServers (bool staging) { stagingServers = staging; }
    /** Any thread (the alert and the dialogs on the message thread). */
    IDesktopServices& getDesktop() { return *desktop; }

    /** Held by every amp load that may talk to the hardware unit, before the model lock and any
        processor group lock. */
    std::mutex& getDeviceMutex() { return deviceMutex; }
    /** Any thread: the editor's side of the hardware unit; null without a unit connection. */
    const std::shared_ptr<EditorUnitSide>& getUnitSide() const { return unitSide; }

    /** Message thread: the page host's window while no wrapper holds it, and the wrapper's parent. */
    std::uintptr_t getBrowserWindow() const { return browserWindow; }
    void setBrowserWindow (std::uintptr_t window) { browserWindow = window; }
    std::uintptr_t getHostParent() const { return hostParent; }
    void setHostParent (std::uintptr_t window) { hostParent = window; }

    /** Any thread: the web view, null before the first timer tick. */
    IWebview* getWebview() const { return webview.get(); }
    QMAudioProcessor& getProcessor() { return processor; }
    /** Message thread: ends a preset preview when it ticks. */
    PreviewTimer& getPreviewTimer() { return *previewTimer; }
    /** Any thread: the usage-report worker. */
    AnalyticLogThread& getAnalyticLogThread() { return *analyticLogThread; }

private:
    void timerCallback() override;
    void startAutomationNotifier();
    /** The table that serves the name and the command it knows it by; null when none does. */
    const NativeCommandHandler* findCommand (const std::string& name, std::string& command) const;

    QMAudioProcessor& processor;
    Options options;
    std::mutex deviceMutex;
    std::uintptr_t browserWindow = 0;
    std::uintptr_t hostParent = 0;
    std::unique_ptr<MessageThreadHandOff> handOff;
    std::shared_ptr<IDesktopServices> desktop;
    /** Namespace text to its handler. */
    std::map<std::string, std::unique_ptr<NativeCommandHandler>> handlers;
    /** The built-in families, tried in order by whole name, then the file and device table. */
    std::vector<std::unique_ptr<NativeCommandHandler>> builtInChain;
    std::vector<std::unique_ptr<NativeCommandHandler>> fileAndDeviceTable;
    std::atomic<bool> stagingServers { false };
    std::mutex lastLoadedAmpLock;
    std::string lastLoadedAmpId;
    std::unique_ptr<IWebview> webview;
    /** The web view for scripts from any thread: set once it exists, cleared before it stops. */
    std::atomic<IWebview*> scriptTarget { nullptr };

    /** Re-entrant: setAttached replays through parameterChanged. */
    std::recursive_mutex lock;
    bool attached = true;
    std::map<int, float> remembered;
    std::unique_ptr<AutomationNotifier> notifier;
    std::unique_ptr<AutomationNotifyThread> notifyThread;
    std::unique_ptr<PreviewTimer> previewTimer;
    std::unique_ptr<AnalyticLogThread> analyticLogThread;
    std::shared_ptr<EditorUnitSide> unitSide;
};
