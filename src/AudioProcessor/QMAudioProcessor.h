#pragma once

#include "AppModel.h"
#include "HostParameters.h"
#include "PanelTargets.h"
#include "PresetManager.h"
#include "ProcessorState.h"

#include "ChannelBuffers.h"
#include "HostRateBridge.h"
#include "IAudioProcessorManager.h"
#include "ProcessGate.h"
#include "PublishedSnapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class ProcessLog;
class ProcessServices;
class QMAudioEditor;

/** The host-facing processor: one complete instance of the product. It owns the chain (the audio
    processor manager), the instance's application model bound to the chain's cores, the six host
    parameters and the state chunk, and turns the host's callbacks into calls on the chain.

    Blocks and rates (HostRateBridge): the chain runs in fixed blocks, so its result is the same
    however the host cuts its blocks, at a rate the effect library has tables for: a host rate that
    is a power-of-two multiple of one is bridged, any other runs the chain at the host rate. The
    latency this costs is reported to the host. Layouts: mono or stereo in, mono or stereo out; a mono input feeds both sides of a stereo
    chain.

    Threads: construction, destruction and the state calls on the host's control thread;
    prepareToPlay and numChannelsChanged on the preparing thread; processBlock on the audio thread,
    lock-free and allocation-free (host blocks are taken in pieces of at most kMaxHostBlock samples,
    for which every buffer is reserved ahead). A preparation never overlaps a block: a block that meets
    one is silent. */
class QMAudioProcessor : public juce::AudioProcessor, private IPanelControls, private juce::Timer
{
public:
    static constexpr int kMaxHostBlock = 4096;

    QMAudioProcessor();
    ~QMAudioProcessor() override;

    const juce::String getName() const override { return "ZUNT AMP"; }
    void prepareToPlay (double sampleRate, int estimatedBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void numChannelsChanged() override;
    bool silenceInProducesSilenceOut() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    void reset() override {}

    /** Message thread: a new window for the host to own, which borrows the processor's one page
        editor. The first call makes the editor (its page starts at its first timer tick); every
        later call attaches the same editor again. The editor lives until the processor goes. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    /** Any thread: the page editor, null before the first createEditor. */
    QMAudioEditor* getEditor() const { return editorForHost.load(); }
    /** Message thread, before the first createEditor: how the editor is made (tests give it their
        own web view); by default the plain editor. */
    void setEditorMaker (std::function<std::unique_ptr<QMAudioEditor> (QMAudioProcessor&)> maker);

    int getNumPrograms() override { return 0; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Control thread: tells the host that a panel control changed elsewhere (the page). */
    void notifyHostOfPanelChange (int index, float value);
    /** Control thread: follows the amp's panel to the engine blocks its controls drive now (the
        processor's timer calls it, and every state load). */
    void refreshPanelTargets();

    /** Shows a state-load alert; by default an asynchronous JUCE alert window when a display
        exists. Tests and headless hosts replace it. */
    void setAlertPresenter (std::function<void (const std::string&)> presenter);

    AppModel& getAppModel() { return appModel; }
    /** The lock every control thread holds while it touches the application model (the page's
        commands included). Re-entrant. Never the audio thread. */
    std::recursive_mutex& getModelMutex() { return modelMutex; }
    /** Control thread: prepares the chain for the page's processing format through the same
        gated preparation as the host's; false, nothing changed, unless channels is 1 or 2 and the
        rate one the chain runs as it is (32000, 44100, 48000, 88200, 96000). */
    bool prepareForPage (int32_t sampleRate, int32_t channels);
    /** The instance's preset store (the page's and the hardware unit's commands use it). */
    PresetManager* getPresetManager() { return &presetManager; }
    qm::zunt::IAudioProcessorManager& getManager() { return *manager; }
    std::string getInstanceId() const { return instanceId; }
    /** The plan of the last preparation. */
    qm::zunt::HostRateBridge::Plan getRatePlan() const { return bridge.getPlan(); }

private:
    // IPanelControls, through the current amp's panel.
    float getPanelValue (int index) override;
    std::string getPanelText (int index) override;
    void setPanelValue (int index, float value) override;
    void panelChangedByHost (int index, float value) override;

    void timerCallback() override;
    /** Audio thread: host writes made on the audio thread, to the engine blocks. */
    void applyAudioThreadWrites();

    void bindModelToEngine();
    void unbindModelFromEngine();
    void prepareChain (int32_t hostRate, int32_t channels);
    void refreshParameters();
    int32_t chainChannels() const;

    /** First, so it goes last: the crash handler covers the whole life of everything else. */
    std::shared_ptr<ProcessServices> processServices;
    std::unique_ptr<qm::zunt::IAudioProcessorManager> manager;
    qm::audioprocessor::ChannelBuffers inputs;
    std::array<DSPLib::FloatBuffer, qm::audioprocessor::AudioBuffers::kMaxChannels> outputs;
    std::shared_ptr<ProcessLog> processLog;
    std::string instanceId;
    // The model outlives the store, which borrows it.
    AppModel appModel;
    PresetManager presetManager;
    int lastInputChannels = 0;
    int lastOutputChannels = 0;

    qm::zunt::HostRateBridge bridge;
    qm::audioprocessor::ProcessGate gate;
    std::atomic<std::thread::id> audioThread {};
    std::array<HostParameter*, HostParameterNames::kCount> parameters {};
    qm::audioprocessor::PublishedSnapshot<PanelTargetSet> panelTargets;
    /** Control threads take turns publishing (the timer's and the host's state loads). */
    std::mutex panelTargetsMutex;
    /** The application model is not thread-safe, and a plug-in's control calls come from several
        threads (the host's state and parameter calls, the wrapper's own message thread running the
        timer): every model access here takes turns through this lock. Re-entrant, since a panel
        write notifies the host, whose listeners may read the panel again. Never the audio thread. */
    std::recursive_mutex modelMutex;
    PanelTargetSet publishedTargets;
    std::function<void (const std::string&)> alertPresenter;
    /** The host's and the page's preparations take turns. */
    std::mutex prepareMutex;
    std::function<std::unique_ptr<QMAudioEditor> (QMAudioProcessor&)> editorMaker;
    /** Made by the first createEditor, destroyed first by the destructor. */
    std::unique_ptr<QMAudioEditor> editor;
    std::atomic<QMAudioEditor*> editorForHost { nullptr };
};

/** A new processor, owned by the caller: the one way the system creates one. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
