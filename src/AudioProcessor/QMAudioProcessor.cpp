/*
 * Connects the host's callbacks to the chain, the application model and the panel parameters.
 * Sound takes one path: processBlock copies host input into its own buffers and lets the bridge
 * run the chain, writing straight into the host's memory. Control takes another: model access
 * takes the model lock, and the timer resolves which engine blocks the panel drives and publishes
 * that set for the audio thread. A parameter write made on the audio thread is applied there at
 * once and reaches the page editor on a later timer tick. Preparations close a gate, so a block
 * that arrives meanwhile is silenced instead of waiting.
 */
#include "QMAudioProcessor.h"

#include "QMAudioEditor.h"
#include "QMAudioEditorWrapper.h"

#include "BuildInfo.h"
#include "ProcessLog.h"
#include "ProcessServices.h"
#include "WrapperTypes.h"

#include "AmpModel.h"
#include "BottomBarModel.h"
#include "LevelControlModel.h"
#include "NoiseGateModel.h"
#include "ProjectModel.h"
#include "RoomControlModel.h"
#include "SigPathModel.h"
#include "ZuntAmpHelper.h"

#include "Log.h"

#include "framework/FlushDenormals.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
/** Sets every denormal sample of the channel to 0 (a zero stays as it is). */
void flushDenormals (float* samples, int n)
{
    // FLT_MIN is about 1.18e-38, so 1e-40 and -1e-40 both become 0 while 1e-37 stays. A NaN fails
    // the comparison and passes through unchanged.
    for (int i = 0; i < n; ++i)
        if (samples[i] != 0.0f && std::fabs (samples[i]) < FLT_MIN)
            samples[i] = 0.0f;
}

// A disabled bus has an empty channel set, which equals neither, so a layout without a main input
// or output is refused.
bool isMonoOrStereo (const juce::AudioChannelSet& set)
{
    return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
}

// The text is copied into the posted message, so the caller's string may go before the message
// thread shows it.
void showAlertWhenPossible (const std::string& message)
{
    // Headless hosts have a message thread but no display: there the log line is all there is.
    juce::MessageManager::callAsync ([text = juce::String::fromUTF8 (message.c_str())] {
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
            return;
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, ProcessorState::kAlertTitle, text);
    });
}

// About 33 polls a second: the longest a host write made on the audio thread normally waits before
// the page hears of it.
constexpr int kParameterPollMs = 30;
} // namespace

// The order matters: the chain exists before the model is bound to its cores, the instance id
// before the preset manager is given it, and the timer starts last, when every parameter it reads
// has been made.
QMAudioProcessor::QMAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      alertPresenter (showAlertWhenPossible)
{
    WrapperTypes::setProcessWrapperType (WrapperTypes::codeOf (wrapperType));
    // Inside a plug-in or the program; a processor made bare (a test's) reaches no network.
    if (wrapperType != wrapperType_Undefined)
        processServices = ProcessServices::acquire();

    // Every page-set path of this run agrees with the first one found; a folder pinned before
    // (a test's page set) is kept.
    ZuntAmpHelper::useInstallFolder (ZuntAmpHelper::getInstallFolder());
    manager.reset (qm::zunt::createAudioProcessorManager());
    processLog = ProcessLog::acquire();

    log (__FILE__, __LINE__, "setup factory default amps");
    ZuntAmpHelper::prepareUserFolders();

    appModel.reset();
    bindModelToEngine();
    log (__FILE__, __LINE__, "%s", BuildInfo::logBuildInfo().c_str());
    log (__FILE__, __LINE__, "OS version: %s, HostName: %s", juce::SystemStats::getOperatingSystemName().toRawUTF8(),
         juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFileName().toRawUTF8());
    // Two paths are built from this id, the instance's state file and its folder under "snap"; the
    // destructor deletes both.
    instanceId = ZuntAmpHelper::createUuid();

    log (__FILE__, __LINE__, "initial inout / output level");
    manager->getInputLevel()->setLevel (0.0f);
    manager->getOutputLevel()->setLevel (0.0f);

    log (__FILE__, __LINE__, "load default AMP");
    presetManager.initCategories();
    presetManager.setAppModel (&appModel);
    presetManager.setProcessorId (instanceId);
    // A new instance id has no state file yet: this loads the page set's default model.
    presetManager.restoreState();

    // Room for the largest block every buffer of the audio path will see, so no block allocates.
    inputs.reserve (qm::zunt::HostRateBridge::kMaxChannels, kMaxHostBlock);
    // Gives the bridge, and so getRatePlan, a valid plan before the host's first preparation
    // replaces it. No gate is needed, since no block can arrive during construction.
    bridge.prepare (qm::zunt::HostRateBridge::planFor (44100), qm::zunt::HostRateBridge::kMaxChannels);

    // The array keeps plain pointers for quick access by index while the base class owns the
    // objects. The index is also the panel control's index and the position in the target set, so
    // the three must stay in step.
    for (int i = 0; i < HostParameterNames::kCount; ++i)
    {
        // IPanelControls is a private base, so the conversion has to happen inside this class.
        IPanelControls& panel = *this;
        parameters[size_t (i)] = new HostParameter (i, panel, audioThread);
        addParameter (parameters[size_t (i)]); // owned by the JUCE base from here
    }
    refreshParameters();
    // Publishes the first target set before the timer runs, so audio-thread writes have blocks to
    // go to from the first block on.
    refreshPanelTargets();
    startTimer (kParameterPollMs);
}

// The returned window belongs to the caller and may come and go many times, while the editor it
// shows stays here. A window's destructor marks the editor detached, which is why a reused one is
// attached again before the next window borrows it.
juce::AudioProcessorEditor* QMAudioProcessor::createEditor()
{
    if (editor == nullptr)
    {
        editor = editorMaker ? editorMaker (*this) : std::make_unique<QMAudioEditor> (*this);
        // The atomic copy lets other threads look up the editor without touching the owning
        // pointer.
        editorForHost = editor.get();
    }
    else
    {
        editor->setAttached (true);
    }
    return new QMAudioEditorWrapper (*editor);
}

void QMAudioProcessor::setEditorMaker (std::function<std::unique_ptr<QMAudioEditor> (QMAudioProcessor&)> maker)
{
    editorMaker = std::move (maker);
}

// Takes things down from the outside in: timer, host access to the editor, the editor, the
// published blocks, the files, and at last the chain. Each step relies on the later ones still
// being in place.
QMAudioProcessor::~QMAudioProcessor()
{
    {
        // A host may destroy the processor on its own thread while the timer's callback runs on
        // the message thread: off that thread stopTimer does not wait for it, so the message
        // thread is held between messages while the timer stops.
        std::unique_ptr<juce::MessageManagerLock> betweenMessages;
        if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
            betweenMessages = std::make_unique<juce::MessageManagerLock>();
        stopTimer();
    }
    // A host thread passing automation on holds the model lock while it uses the editor.
    {
        std::lock_guard<std::recursive_mutex> model (modelMutex);
        // panelChangedByHost reads this pointer under the same lock, so once the lock is free no
        // call is still inside the editor and later calls find null.
        editorForHost = nullptr;
    }
    // The editor saves the instance's state and stops the page before the model and the chain go.
    editor.reset();
    {
        std::lock_guard<std::mutex> publishing (panelTargetsMutex);
        // Replacing the set with an empty one makes the audio side let go of its blocks while the
        // models that own them are still alive.
        publishedTargets = {};
        panelTargets.publish ({});
    }
    ZuntAmpHelper::deleteFile (ZuntAmpHelper::getAppModelStatePath (instanceId));
    ZuntAmpHelper::deleteFile (ZuntAmpHelper::pathIn (ZuntAmpHelper::pathIn (ZuntAmpHelper::getUserFolder(), "snap"), instanceId));
    // The models let go of the chain's cores before the chain goes; the amp's blocks stay with
    // their models, which delete them later.
    unbindModelFromEngine();
    manager.reset();
    log (__FILE__, __LINE__, "~QMAudioProcessor");
}

// Hands each model the chain object it controls. The signal path is bound even when there is no
// bottom bar; the early return skips just the bottom bar's five cores.
void QMAudioProcessor::bindModelToEngine()
{
    ProjectModel* project = appModel.project();
    BottomBarModel* bottomBar = appModel.bottomBar();
    if (project != nullptr && project->amp() != nullptr)
        project->amp()->sigPath()->setSigPath (manager->getSigPath());
    if (bottomBar == nullptr)
        return;
    bottomBar->inputLevel()->setCore (manager->getInputLevel());
    bottomBar->outputLevel()->setCore (manager->getOutputLevel());
    log (__FILE__, __LINE__, "create data model & setup core");
    bottomBar->noiseGate()->setCore (manager->getNoiseGate());
    bottomBar->roomControl()->setCore (manager->getRoomControl());
    bottomBar->humReduction()->bindEngineCore (manager->getHumReduction());
}

// Must clear everything bindModelToEngine sets: the model is a member and is destroyed after the
// destructor's body has deleted the chain, so a core left bound would point at freed memory.
void QMAudioProcessor::unbindModelFromEngine()
{
    ProjectModel* project = appModel.project();
    BottomBarModel* bottomBar = appModel.bottomBar();
    if (project != nullptr && project->amp() != nullptr)
        project->amp()->sigPath()->setSigPath (nullptr);
    if (bottomBar == nullptr)
        return;
    bottomBar->inputLevel()->setCore (nullptr);
    bottomBar->outputLevel()->setCore (nullptr);
    bottomBar->noiseGate()->setCore (nullptr);
    bottomBar->roomControl()->setCore (nullptr);
    bottomBar->humReduction()->bindEngineCore (nullptr);
}

// The output count decides the chain's width, held to at least 1, so a layout with no outputs
// still prepares a valid one-channel chain.
int32_t QMAudioProcessor::chainChannels() const
{
    return std::clamp (getTotalNumOutputChannels(), 1, qm::zunt::HostRateBridge::kMaxChannels);
}

// The single way to set the chain's rate and width after construction, shared by the host and the
// page. A factorLog2 of 0 with tables means that the chain runs at the host rate itself, as at
// 48000; a rate such as 192000, twice 96000, is bridged with factor-2 steps.
void QMAudioProcessor::prepareChain (int32_t hostRate, int32_t channels)
{
    const std::lock_guard<std::mutex> turn (prepareMutex);
    const auto plan = qm::zunt::HostRateBridge::planFor (hostRate);
    if (plan.factorLog2 == 0 && plan.tabled)
        log (__FILE__, __LINE__, "%d is a supported sample rate", int (hostRate));
    else if (plan.tabled)
        log (__FILE__, __LINE__, "host rate %d runs the chain at %d through factor-2 steps", int (hostRate), int (plan.chainRate));
    else
        log (__FILE__, __LINE__, "[ERROR] host rate %d has no tables: the chain runs at it with the nearest tables", int (hostRate));
    log (__FILE__, __LINE__, "actual sample rate set to dsp is %d", int (plan.chainRate));
    log (__FILE__, __LINE__, "Set sigpath channels:%d", getTotalNumInputChannels());

    // The chain is told the bridge's fixed block size, not the host's, because the bridge does the
    // cutting.
    const qm::audioprocessor::ProcessSpec spec { plan.chainRate, qm::zunt::HostRateBridge::kChainBlock, channels };
    // Bridge and chain have to change together: a block running between the next two calls would
    // meet the new plan with the old chain. The gate opens again when the function returns, before
    // the next preparation gets its turn.
    qm::audioprocessor::ScopedClosedGate closed (gate);
    bridge.prepare (plan, channels);
    manager->prepare (&spec);
    // Read after the bridge is prepared, since the latency follows from the new plan.
    setLatencySamples (bridge.getLatency());
}

// The host's block size is ignored, since processBlock cuts any block itself. The channel counts
// are remembered so that numChannelsChanged can tell a real change from a repeated call. The rate
// is cut to a whole number: 44100.5 becomes 44100.
void QMAudioProcessor::prepareToPlay (double sampleRate, int)
{
    log (__FILE__, __LINE__, "QMAudioProcessor prepareToPlay, sampleRate=%f", sampleRate);
    lastInputChannels = getTotalNumInputChannels();
    lastOutputChannels = getTotalNumOutputChannels();
    prepareChain (static_cast<int32_t> (sampleRate), chainChannels());
}

// The list is narrower than what the host may use: 192000 is refused here although prepareToPlay
// bridges it. The check comes before any preparation, so a refusal leaves the running chain alone.
bool QMAudioProcessor::prepareForPage (int32_t sampleRate, int32_t channels)
{
    const int32_t rates[] { 32000, 44100, 48000, 88200, 96000 };
    const bool known = std::find (std::begin (rates), std::end (rates), sampleRate) != std::end (rates);
    if (! known || channels < 1 || channels > 2)
    {
        log (__FILE__, __LINE__, "[ERROR] page processing format refused: rate %d, channels %d", int (sampleRate), int (channels));
        return false;
    }
    prepareChain (sampleRate, channels);
    return true;
}

// Counts of 0 and 0 mean that no preparation has happened yet, so there is no rate to use and
// prepareToPlay will pick up the layout. Afterwards a move from 2 in, 2 out to 1 in, 2 out differs
// from the stored pair and prepares the chain again, still with two channels because the output
// count is still 2.
void QMAudioProcessor::numChannelsChanged()
{
    if (lastInputChannels == 0 && lastOutputChannels == 0)
    {
        log (__FILE__, __LINE__, "numChannelsChanged: Skip first channel change");
        return;
    }
    if (lastInputChannels == getTotalNumInputChannels() && lastOutputChannels == getTotalNumOutputChannels())
    {
        log (__FILE__, __LINE__, "numChannelsChanged: Skip channel change");
        return;
    }
    lastInputChannels = getTotalNumInputChannels();
    lastOutputChannels = getTotalNumOutputChannels();
    log (__FILE__, __LINE__, "numChannelsChanged: set new channels num to %d", lastInputChannels);
    // The same rate mapping as prepareToPlay: the chain never runs with another rate's tables.
    prepareChain (static_cast<int32_t> (getSampleRate()), chainChannels());
}

// Input and output are judged separately, so mono to stereo and stereo to mono both pass.
bool QMAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return isMonoOrStereo (layouts.getMainInputChannelSet()) && isMonoOrStereo (layouts.getMainOutputChannelSet());
}

void QMAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int n = buffer.getNumSamples();
    const int channels = std::min ({ getTotalNumOutputChannels(), buffer.getNumChannels(), qm::zunt::HostRateBridge::kMaxChannels });
    if (channels <= 0 || n <= 0)
        return;
    // The parameters hold a reference to this id and use it to recognise writes made on the audio
    // thread. Relaxed order is enough because no other data is handed over with it.
    audioThread.store (std::this_thread::get_id(), std::memory_order_relaxed);

    // The audio thread must not wait for a preparation, so it gives up the block and outputs
    // silence. After a successful entry every path must reach gate.leave() below, so don't add an
    // early return in between.
    if (! gate.tryEnter())
    {
        buffer.clear();
        return;
    }
    DSPLib::ScopedFlushDenormals flushDenormalsMode;
    // Runs inside the gate and before the audio, so a value the host has just written already
    // shapes this block.
    applyAudioThreadWrites();
    // Limited by the buffer's real channel count, so the copy below can't read past it.
    const int inputChannels = std::min (getTotalNumInputChannels(), buffer.getNumChannels());
    for (int c = 0; c < channels; ++c)
        flushDenormals (buffer.getWritePointer (c), n);

    // A block of 10000 samples runs as 4096, 4096 and 1808, at offsets 0, 4096 and 8192. No piece
    // exceeds the reserved size.
    for (int offset = 0; offset < n; offset += kMaxHostBlock)
    {
        const int m = std::min (kMaxHostBlock, n - offset);
        // The host uses the same memory for input and output, so the piece is copied for every
        // channel before the outputs are attached over it. With no input channels, source 0 isn't
        // below 0 and the chain gets silence.
        for (int j = 0; j < channels; ++j)
        {
            // A mono input feeds both sides of a stereo chain.
            const int source = j == 1 && inputChannels < channels ? 0 : j;
            DSPLib::FloatBuffer& input = inputs.sizeChannel (j, m);
            if (source < inputChannels)
                std::copy_n (buffer.getReadPointer (source) + offset, m, input.getData());
            else
                input.clear();
        }
        // The outputs are views of the host's own memory, so the result needs no copy back.
        for (int k = channels - 1; k >= 0; --k)
            outputs[size_t (k)].attach (buffer.getWritePointer (k) + offset, m);
        bridge.process (*manager, inputs.data(), outputs.data(), channels, m);
    }
    gate.leave();
}

// The lock is held for the whole write, so the chunk shows one state of the model and not half of
// a change.
void QMAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    ScopeLogger scope (__FILE__, __LINE__, "QMAudioProcessor::getStateInformation");
    std::lock_guard<std::recursive_mutex> model (modelMutex);
    const std::string chunk = ProcessorState::write (appModel);
    destination.replaceAll (chunk.data(), chunk.size());
    log (__FILE__, __LINE__, "getStateInformation called, sizeInBytes=[%d]", int (chunk.size()));
}

void QMAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    ScopeLogger scope (__FILE__, __LINE__, "QMAudioProcessor::setStateInformation");
    log (__FILE__, __LINE__, "setStateInformation called, sizeInBytes=[%d]", sizeInBytes);
    std::lock_guard<std::recursive_mutex> model (modelMutex);
    // A negative size is read as 0.
    const auto result = ProcessorState::read (appModel, data, size_t (std::max (sizeInBytes, 0)));
    // The presenter runs while this thread holds the model lock. The default one just posts a
    // message; a replacement must not wait for a thread that needs the model.
    if (! result.alert.empty() && alertPresenter)
        alertPresenter (result.alert);
    // Done whatever the result, so the parameters and targets match the model as the read left it.
    refreshParameters();
    refreshPanelTargets();
}

void QMAudioProcessor::setAlertPresenter (std::function<void (const std::string&)> presenter)
{
    alertPresenter = std::move (presenter);
}

// An index outside the panel is ignored. The parameter is refreshed before its listeners are told,
// and the message goes to the listeners without being written to the panel as a new host value.
void QMAudioProcessor::notifyHostOfPanelChange (int index, float value)
{
    if (index >= 0 && index < HostParameterNames::kCount)
    {
        parameters[size_t (index)]->refresh();
        parameters[size_t (index)]->sendValueChangedMessageToListeners (value);
    }
}

// Takes the model lock first and the publishing lock second; keep that order wherever both are
// needed. Without an amp the set is empty, so audio-thread writes reach no block.
void QMAudioProcessor::refreshPanelTargets()
{
    std::lock_guard<std::recursive_mutex> model (modelMutex);
    AmpModel* amp = appModel.project() != nullptr ? appModel.project()->amp() : nullptr;
    PanelTargetSet targets = amp != nullptr ? resolvePanelTargets (*amp) : PanelTargetSet();
    std::lock_guard<std::mutex> publishing (panelTargetsMutex);
    // The timer comes here every 30 ms; an unchanged set returns early and spares the wait for the
    // audio thread.
    if (targets == publishedTargets)
        return;
    // A copy is kept for the next comparison, because the original is moved away below.
    publishedTargets = targets;
    // Returns once the audio thread has left the set it replaces, which then lets go of its blocks.
    panelTargets.publish (std::move (targets));
}

// The hold keeps the published set, and with it the blocks, in place until this function ends; a
// publisher waits for that. This is how a value reaches the engine without the model lock.
void QMAudioProcessor::applyAudioThreadWrites()
{
    qm::audioprocessor::PublishedSnapshot<PanelTargetSet>::Hold hold (panelTargets);
    const PanelTargetSet& targets = panelTargets.inUse();
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        float value = 0.0f;
        // The write is taken before the block is checked, so one made while its control drives
        // nothing is dropped and not applied later to another block.
        if (parameters[i]->takeAudioThreadWrite (value) && targets[i].block != nullptr)
            targets[i].block->setParameter (targets[i].parameter, value);
    }
}

void QMAudioProcessor::refreshParameters()
{
    for (HostParameter* parameter : parameters)
        if (parameter != nullptr)
            parameter->refresh();
}

// Without an amp a control reads 0, its text is empty and a write to it is dropped, so the host
// can call at any time.
float QMAudioProcessor::getPanelValue (int index)
{
    std::lock_guard<std::recursive_mutex> model (modelMutex);
    AmpModel* amp = appModel.project() != nullptr ? appModel.project()->amp() : nullptr;
    return amp != nullptr ? amp->getPanelControlValue (index) : 0.0f;
}

std::string QMAudioProcessor::getPanelText (int index)
{
    std::lock_guard<std::recursive_mutex> model (modelMutex);
    AmpModel* amp = appModel.project() != nullptr ? appModel.project()->amp() : nullptr;
    return amp != nullptr ? amp->getPanelControlText (index) : std::string();
}

void QMAudioProcessor::setPanelValue (int index, float value)
{
    std::lock_guard<std::recursive_mutex> model (modelMutex);
    if (AmpModel* amp = appModel.project() != nullptr ? appModel.project()->amp() : nullptr)
        amp->setPanelControlValue (index, value);
}

// The lock has a second job: the destructor clears the pointer under it, so the editor can't be
// destroyed during this call.
void QMAudioProcessor::panelChangedByHost (int index, float value)
{
    // The editor reads the model (is a block selected?), so the model lock comes first.
    std::lock_guard<std::recursive_mutex> model (modelMutex);
    if (QMAudioEditor* pageEditor = editorForHost.load())
        pageEditor->parameterChanged (index, value);
}

// Follows up on the message thread what the audio thread could not do itself. The engine already
// has the value; this second, separate take of the same write lets the editor know.
void QMAudioProcessor::timerCallback()
{
    refreshPanelTargets();
    for (int i = 0; i < HostParameterNames::kCount; ++i)
    {
        float value = 0.0f;
        if (parameters[size_t (i)]->takeAudioThreadWriteForListeners (value))
            panelChangedByHost (i, value);
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QMAudioProcessor();
}
