#pragma once

#include "IWebview.h"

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
class AutomationNotifier;
class IUsageReportPoster;
class PreviewTimer;
class AutomationNotifyThread;
class MessageThreadHandOff;
class NativeCommandHandler;
class QMAudioProcessor;

/** The controller behind the page of one processor: owns the web view and answers its native
    calls, owns the namespace handlers and the automation notifier, turns host automation into
    page events and remembers it while no window shows the editor.

    Order of destruction: the message-thread hand-off is closed first (a pipe thread waiting on it
    returns), then the notify thread is joined, then the web view and its pipe thread are stopped,
    and only then go the handlers and everything else they call.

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
        /** Where usage reports go (none: they are dropped) and the pause between two cycles. */
        std::shared_ptr<IUsageReportPoster> usagePoster;
        std::chrono::milliseconds usagePeriod { 2000 };
        /** How long a preset preview lasts. */
        std::chrono::milliseconds previewPeriod { 180000 };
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

    /** The calling thread, or the message thread for "Window" commands: fills result. */
    void dispatchNativeCall (const std::string& name, const Json::Value& argument, Json::Value& result);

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

    /** Message thread: only the wrapper's window hooks' cause (3) acts: the page closes its preset
        menu. */
    void focusLost (FocusChangeType cause) override;

    /** Message thread: reloads the amp last loaded by any editor, through the preset store. */
    void restoreCurrentAmp();
    /** Any thread: the amp a page command loaded last (process-wide). */
    static std::string getLastLoadedAmpId();
    static void setLastLoadedAmpId (const std::string& ampId);

    /** Held by every amp load that may talk to the hardware unit, before any processor lock. */
    std::mutex& getDeviceMutex() { return deviceMutex; }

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
    /** The built-in chain: the family that knows the whole name runs it; none: the reply stays null. */
    void dispatchBuiltInCall (const std::string& name, const Json::Value& argument, Json::Value& result);
    void sendScript (const std::string& script);
    void startAutomationNotifier();

    QMAudioProcessor& processor;
    Options options;
    std::mutex deviceMutex;
    std::uintptr_t browserWindow = 0;
    std::uintptr_t hostParent = 0;
    std::unique_ptr<MessageThreadHandOff> handOff;
    std::map<std::string, std::unique_ptr<NativeCommandHandler>> handlers;
    /** The built-in command chain: families whose tables hold whole names, asked in order. */
    std::vector<std::unique_ptr<NativeCommandHandler>> builtInCommands;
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
};
