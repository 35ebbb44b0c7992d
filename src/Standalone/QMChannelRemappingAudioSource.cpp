/*
 * Maps two input and two output slots to device channels and treats each audio block before and
 * after the processing chain, as the current amp-matching stage demands. Control calls store the
 * stage, the routing switch and the maps; the audio path reads them as atomics, with the maps
 * published from lists behind mapLock. Each block needs preProcess and then postProcess, because
 * the first may keep the device's input for the second to play. Entering a stage may also start a
 * watch for silence, switch the right input channel or send a usage record. Device changes and
 * timer starts are passed to the message thread.
 */
#include "QMChannelRemappingAudioSource.h"

#include "AnalyticLogThread.h"
#include "DummyAudioDeviceType.h"
#include "Log.h"
#include "QMAudioEditor.h"
#include "StyledJson.h"
#include "UsageRecords.h"

#include <algorithm>
#include <cmath>

namespace
{
using qm::audioprocessor::AudioBuffers;

/** What each amp-matching stage does, as the tone-matching block reports them; any other code
    is only stored. */
struct StageRule
{
    enum class Watch
    {
        none,
        source, // the source's input, device block channel 0
        target, // the target's input, device block channel 1
    };
    enum class RightInput
    {
        unchanged,
        off,
        on,
    };
    int code;
    /** Entering the stage (re)starts the watch for a silent input. */
    bool startsWatch;
    /** While the stage lasts, the watch's channel. */
    Watch watch;
    /** preProcess keeps the device's input and the chain hears the right input on both sides;
        postProcess then plays the kept lower input on the upper output only. */
    bool capturesInput;
    /** Every block processes its dry input. */
    bool readsDryInput;
    /** Without a capture, postProcess silences the upper output. */
    bool silencesUpperOutput;
    // Applied once, on entering the stage, and only while the two input slots lie on different
    // device channels.
    RightInput rightInput;
};

using Watch = StageRule::Watch;
using RightInput = StageRule::RightInput;
// setAmpMatchingStage returns early for rows that start the watch and for stages 301 and 500,
// before it looks at the right input, so those rows say unchanged. No row both captures and
// silences the upper output; postProcess would follow the capture alone. Stage 200, for example,
// starts a watch on channel 1, keeps the input and processes it dry.
constexpr StageRule kStageRules[] = {
    // code, starts watch, watch, captures, dry, silences upper, right input
    { 50, false, Watch::none, false, false, true, RightInput::off },
    { 51, false, Watch::none, true, false, false, RightInput::on },
    { 100, true, Watch::source, false, false, true, RightInput::unchanged },
    { 101, false, Watch::source, false, false, true, RightInput::unchanged },
    { 102, false, Watch::none, false, false, true, RightInput::off },
    { 200, true, Watch::target, true, true, false, RightInput::unchanged },
    { 201, false, Watch::target, true, true, false, RightInput::unchanged },
    { 202, false, Watch::none, true, true, false, RightInput::on },
    { 300, false, Watch::none, false, false, true, RightInput::off },
    { 301, false, Watch::none, false, false, false, RightInput::unchanged },
    { 400, false, Watch::none, false, false, true, RightInput::off },
    { 500, false, Watch::none, false, false, false, RightInput::unchanged },
};
// Stands in for codes without a row, so callers of ruleOf need no null test: nothing is watched,
// captured, silenced or switched.
constexpr StageRule kNoRule { 0, false, Watch::none, false, false, false, RightInput::unchanged };

/** Any thread, lock-free. */
const StageRule& ruleOf (int code)
{
    for (const auto& rule : kStageRules)
        if (rule.code == code)
            return rule;
    return kNoRule;
}

constexpr int kSendsRecordStage = 301;
constexpr int kResetsSwitchesStage = 500;

constexpr const char* kToneMatchingId = "zunt.toneMatching";

// Adds to the list without clearing it, so a caller that replaces a map empties it first. "3 1"
// appends 3 and 1; text that is no number appends 0.
void appendTokens (const juce::String& text, std::vector<int>& list)
{
    juce::StringArray tokens;
    tokens.addTokens (text, " \t\r\n", "");
    tokens.removeEmptyStrings();
    for (const auto& token : tokens)
        list.push_back (token.getIntValue());
}

juce::String joined (const std::vector<int>& list)
{
    juce::StringArray texts;
    for (const int entry : list)
        texts.add (juce::String (entry));
    return texts.joinIntoString (" ");
}

// Fills the gap before a slot with -1, the mark of an unset entry: setting slot 2 to channel 5 in
// an empty list gives -1 -1 5. A negative slot is ignored.
void setEntry (std::vector<int>& list, int slot, int value)
{
    if (slot < 0)
        return;
    while (int (list.size()) < slot)
        list.push_back (-1);
    if (int (list.size()) == slot)
        list.push_back (value);
    else
        list[size_t (slot)] = value;
}

// -1 means both a slot beyond the list and one that was never set.
int entryOf (const std::vector<int>& list, int slot)
{
    return slot >= 0 && slot < int (list.size()) ? list[size_t (slot)] : -1;
}

float peakOf (const DSPLib::FloatBuffer& channel)
{
    float peak = 0.0f;
    for (int32_t i = 0, n = channel.getSize(); i < n; ++i)
        peak = std::max (peak, std::fabs (channel[i]));
    return peak;
}
} // namespace

QMChannelRemappingAudioSource::QMChannelRemappingAudioSource (juce::AudioDeviceManager& manager,
                                                              std::chrono::milliseconds watchPeriod)
    : deviceManager (manager), watchTime (watchPeriod), alive (std::make_shared<std::atomic<bool>> (true))
{
    // Sized once here, so that the audio thread never has to allocate when it keeps an input
    // block.
    for (auto& buffer : captured)
        buffer.assign (size_t (kMaxCapturedBlock), 0.0f);
    {
        const std::lock_guard<std::mutex> guard (mapLock);
        // With both maps still empty this publishes slot 0 on channel 0 and slot 1 on channel 1.
        publishChannels();
    }
    deviceManager.addChangeListener (this);
    builtInInput.store (findDefaultInput());
}

// Lambdas still queued hold their own share of the flag and drop their work once it is false. They
// test it and then use this object on the message thread, so the object must be destroyed on that
// thread too.
QMChannelRemappingAudioSource::~QMChannelRemappingAudioSource()
{
    alive->store (false);
    deviceManager.removeChangeListener (this);
    stopTimer();
}

void QMChannelRemappingAudioSource::setEditor (QMAudioEditor* pageEditor) { editor.store (pageEditor); }

// An emptied map means that each slot uses the device channel of its own number, not that it is
// silent.
void QMChannelRemappingAudioSource::clearChannelMappings()
{
    const std::lock_guard<std::mutex> guard (mapLock);
    inputMap.clear();
    outputMap.clear();
    publishChannels();
}

void QMChannelRemappingAudioSource::clearInputChannelMapping()
{
    const std::lock_guard<std::mutex> guard (mapLock);
    inputMap.clear();
    publishChannels();
}

void QMChannelRemappingAudioSource::clearOutputChannelMapping()
{
    const std::lock_guard<std::mutex> guard (mapLock);
    outputMap.clear();
    publishChannels();
}

void QMChannelRemappingAudioSource::setInputChannelMapping (int slot, int deviceChannel)
{
    const std::lock_guard<std::mutex> guard (mapLock);
    setEntry (inputMap, slot, deviceChannel);
    publishChannels();
}

void QMChannelRemappingAudioSource::setOutputChannelMapping (int slot, int deviceChannel)
{
    const std::lock_guard<std::mutex> guard (mapLock);
    setEntry (outputMap, slot, deviceChannel);
    publishChannels();
}

// Gives the entry as set, so an unset slot reads -1 although audio for it uses the channel of the
// slot's own number.
int QMChannelRemappingAudioSource::getRemappedInputChannel (int slot)
{
    const std::lock_guard<std::mutex> guard (mapLock);
    return entryOf (inputMap, slot);
}

int QMChannelRemappingAudioSource::getRemappedOutputChannel (int slot)
{
    const std::lock_guard<std::mutex> guard (mapLock);
    return entryOf (outputMap, slot);
}

std::unique_ptr<juce::XmlElement> QMChannelRemappingAudioSource::createXml()
{
    auto element = std::make_unique<juce::XmlElement> ("MAPPINGS");
    const std::lock_guard<std::mutex> guard (mapLock);
    // Gaps are written as -1, so a restored map has the same unset slots.
    element->setAttribute ("inputs", joined (inputMap));
    element->setAttribute ("outputs", joined (outputMap));
    return element;
}

// An element with another tag leaves the maps alone. A missing attribute reads as empty text and
// so empties its map.
void QMChannelRemappingAudioSource::restoreFromXml (const juce::XmlElement& element)
{
    if (! element.hasTagName ("MAPPINGS"))
        return;
    const std::lock_guard<std::mutex> guard (mapLock);
    inputMap.clear();
    outputMap.clear();
    appendTokens (element.getStringAttribute ("inputs"), inputMap);
    appendTokens (element.getStringAttribute ("outputs"), outputMap);
    publishChannels();
}

// The caller holds mapLock. Unset entries are resolved here, so the audio thread finds a usable
// channel without the lock or the lists: the input map -1 3 is published as channels 0 and 3. Each
// change to a map must end with this call, or audio goes on with the old channels.
void QMChannelRemappingAudioSource::publishChannels()
{
    for (int slot = 0; slot < 2; ++slot)
    {
        const int input = entryOf (inputMap, slot);
        const int output = entryOf (outputMap, slot);
        inputChannels[size_t (slot)].store (input < 0 ? slot : input, std::memory_order_relaxed);
        outputChannels[size_t (slot)].store (output < 0 ? slot : output, std::memory_order_relaxed);
    }
}

// True only while the routing is on and the stage is 200, 201 or 202.
bool QMChannelRemappingAudioSource::usesAuxInput() { return routing.load() && ruleOf (stage.load()).readsDryInput; }

void QMChannelRemappingAudioSource::setAmpMatchingStage (int code)
{
    // Zero leaves the current stage in place.
    if (code == 0)
        return;
    // Stored before the actions below, because the usage record and the end of the watch read the
    // stage from here. A code without a row is stored as well, and then changes nothing else.
    stage.store (code);
    const StageRule& rule = ruleOf (code);
    if (code == kResetsSwitchesStage)
    {
        resetToneMatchingSwitches();
        return;
    }
    if (rule.startsWatch)
    {
        startInputWatch();
        return;
    }
    if (code == kSendsRecordStage)
    {
        reportAmpMatchingStage();
        return;
    }
    // One device channel for both slots: there is no right input of its own to switch.
    if (inputDeviceChannel (0) == inputDeviceChannel (1) || rule.rightInput == RightInput::unchanged)
        return;
    setRightInputEnabled (rule.rightInput == RightInput::on);
}

void QMChannelRemappingAudioSource::resetToneMatchingSwitches()
{
    QMAudioEditor* const page = editor.load();
    if (page == nullptr)
        return;
    // Through the page's own command, so the model, the engine and the host all follow.
    for (const int index : { 1, 2 })
    {
        Json::Value argument (Json::objectValue);
        argument["id"] = kToneMatchingId;
        argument["index"] = index;
        argument["value"] = false;
        page->onNativeCall ("Fx.SetParameter", StyledJson::write (argument));
    }
}

// Switching off turns the right input back on, which stages such as 102 or 300 may have left off,
// and sends the usage record if none has gone out yet.
void QMChannelRemappingAudioSource::setAmpMatchingRouting (bool on)
{
    if (! on)
    {
        if (inputDeviceChannel (0) != inputDeviceChannel (1))
            setRightInputEnabled (true);
        reportAmpMatchingStage();
    }
    routing.store (on);
}

void QMChannelRemappingAudioSource::reportAmpMatchingStage()
{
    if (reportSent.load())
        return;
    // A null record leaves reportSent false, so a later stage can still send one.
    const Json::Value record = UsageRecords::ampMatching (stage.load());
    if (record.isNull())
        return;
    if (reportSent.exchange (true))
        return; // one record per run, even when two threads get here at once
    // A sink, when set, takes the record in place of the page's log thread.
    if (usageRecordSink)
        usageRecordSink (record, UsageRecords::kAmpMatchingPath);
    else if (QMAudioEditor* const page = editor.load())
        page->getAnalyticLogThread().setAmpMatchingRecord (record, UsageRecords::kAmpMatchingPath);
}

// On the message thread the device has been switched when this returns; from another thread the
// switch is only queued.
void QMChannelRemappingAudioSource::setRightInputEnabled (bool on)
{
    // Asks without creating, so that a call from another thread does not bring a message manager
    // into being.
    auto* const messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager != nullptr && messageManager->isThisTheMessageThread())
    {
        applyRightInput (on);
        return;
    }
    // The device manager is the message thread's: the switch waits there, and is dropped when
    // this object has gone by then.
    juce::MessageManager::callAsync ([this, on, token = alive] {
        if (token->load())
            applyRightInput (on);
    });
}

void QMChannelRemappingAudioSource::applyRightInput (bool on)
{
    juce::AudioDeviceManager::AudioDeviceSetup setup = deviceManager.getAudioDeviceSetup();
    // While this flag is set, JUCE picks the input channels itself and the bits changed below
    // would not count.
    setup.useDefaultInputChannels = false;
    const int channel = inputDeviceChannel (1);
    if (! on)
    {
        setup.inputChannels.setBit (channel, false);
        // Remembers which channel was switched off, so that switching on restores that one even if
        // the map has changed since. With slot 1 on channel 3, off saves 3; if the slot then moves
        // to channel 1, on still sets bit 3.
        savedRightChannel = channel;
    }
    else if (savedRightChannel >= 0)
    {
        setup.inputChannels.setBit (savedRightChannel, true);
        savedRightChannel = -1;
    }
    else
    {
        setup.inputChannels.setBit (channel, true);
    }
    // A failure leaves the device as it is, and the procedure goes on with it.
    deviceManager.setAudioDeviceSetup (setup, true);
}

// The device manager is asked on the message thread only; other threads get the answer found last.
bool QMChannelRemappingAudioSource::isNeedToAutoMuteInput()
{
    auto* const messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager != nullptr && messageManager->isThisTheMessageThread())
        builtInInput.store (findDefaultInput());
    return builtInInput.load();
}

void QMChannelRemappingAudioSource::changeListenerCallback (juce::ChangeBroadcaster*)
{
    builtInInput.store (findDefaultInput());
}

// Looks for the current input device among the first input names of at most two device types, and
// so tells whether the input in use is a type's first-listed one.
bool QMChannelRemappingAudioSource::findDefaultInput()
{
    const juce::String inputName = deviceManager.getAudioDeviceSetup().inputDeviceName;
    log (__FILE__, __LINE__, "setup.inputDeviceName: %s", inputName.toRawUTF8());
    bool found = false;
    const auto& types = deviceManager.getAvailableDeviceTypes();
    for (int i = 0; i < std::min (2, types.size()) && ! found; ++i)
    {
        // The dummy device has no microphone that could feed back into the speakers.
        if (types[i]->getTypeName() == DummyAudioDeviceType::kTypeName)
            continue;
        const juce::StringArray names = types[i]->getDeviceNames (true);
        const juce::String first = names.isEmpty() ? juce::String() : names[0];
        log (__FILE__, __LINE__, "defaultInputDeviceName: %s", first.toRawUTF8());
        if (first == inputName)
        {
            log (__FILE__, __LINE__, "setup.inputDeviceName == defaultInputDeviceName");
            found = true;
        }
    }
    log (__FILE__, __LINE__, "bUseBuiltInInputDevice: %d", found ? 1 : 0);
    return found;
}

// The steady clock keeps the watch's deadline unmoved when the system time is changed.
std::int64_t QMChannelRemappingAudioSource::steadyNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void QMChannelRemappingAudioSource::startInputWatch()
{
    // A new start restarts a watch that runs.
    watchDeadlineMs.store (steadyNowMs() + watchTime.count());
    // Set after the deadline, so that a check which sees the watch running does not judge it by
    // the deadline of an earlier one.
    watching.store (true);
    // The timer belongs to the message thread, while a stage may be set from another.
    juce::MessageManager::callAsync ([this, token = alive] {
        if (token->load())
            startTimer (100);
    });
}

void QMChannelRemappingAudioSource::checkInputWatch (std::int64_t nowMs)
{
    // The audio thread ends a watch by clearing this flag and never touches the timer; the next
    // check stops it here.
    if (! watching.load())
    {
        stopTimer();
        return;
    }
    if (nowMs < watchDeadlineMs.load())
        return;
    // Cleared before the page is told, so one watch reports at most one error.
    watching.store (false);
    stopTimer();
    QMAudioEditor* const page = editor.load();
    if (page == nullptr)
        return;
    // The stage at the time of expiry decides, not the one that started the watch: going from 100
    // to 101 still reports the source, while 102 watches nothing and reports nothing.
    const Watch watched = ruleOf (stage.load()).watch;
    if (watched == Watch::source)
        page->notifyAmpMatchingSourceSamplingError();
    else if (watched == Watch::target)
        page->notifyAmpMatchingTargetSamplingError();
}

void QMChannelRemappingAudioSource::preProcess (AudioBuffers& block)
{
    const int32_t channels = block.numChannels;
    const StageRule& rule = ruleOf (stage.load (std::memory_order_relaxed));
    const bool routed = routing.load (std::memory_order_relaxed);

    // The watch: one block loud enough on the stage's watched channel ends it.
    if (routed && rule.watch != Watch::none && watching.load (std::memory_order_relaxed))
    {
        const bool source = rule.watch == Watch::source;
        const int32_t channel = source ? 0 : 1;
        // One sample at or above the threshold is enough, and a block without the watched channel
        // leaves the watch running.
        if (channel < channels && peakOf (block.inputs[channel]) >= (source ? kSourceThreshold : kTargetThreshold))
            watching.store (false, std::memory_order_relaxed);
    }

    if (autoMute.load (std::memory_order_relaxed))
    {
        for (int32_t c = channels - 1; c >= 0; --c)
            block.inputs[c].clear();
        return;
    }
    if (! routed)
        return;
    // Decided once per block: postProcess goes by this flag and not by the stage, so a stage
    // change between the two calls cannot make it play an input that was not kept.
    capturedThisBlock = rule.capturesInput;
    if (! capturedThisBlock)
        return;
    // The copies must be taken before channel 0 is overwritten below. Samples beyond
    // kMaxCapturedBlock are not kept, and postProcess fills that part of the output with silence.
    for (int32_t c = std::min<int32_t> (channels, 2) - 1; c >= 0; --c)
    {
        const int32_t n = std::min (block.inputs[c].getSize(), kMaxCapturedBlock);
        std::copy_n (block.inputs[c].getData(), n, captured[size_t (c)].data());
    }
    // The chain plays the right input on both sides.
    if (channels > 1)
        std::copy_n (block.inputs[1].getData(), std::min (block.inputs[0].getSize(), block.inputs[1].getSize()),
                     block.inputs[0].getData());
}

void QMChannelRemappingAudioSource::postProcess (AudioBuffers& block)
{
    const int32_t channels = block.numChannels;
    if (autoMute.load (std::memory_order_relaxed))
    {
        for (int32_t c = channels - 1; c >= 0; --c)
            block.outputs[c].clear();
        return;
    }
    if (! routing.load (std::memory_order_relaxed))
    {
        if (channels < 2)
            return;
        // Crossed means that slot 0 lies on the higher device channel, as with slot 0 on 3 and
        // slot 1 on 2. Two slots on one channel are not crossed.
        const bool inputsCrossed = inputDeviceChannel (0) > inputDeviceChannel (1);
        const bool outputsCrossed = outputDeviceChannel (0) > outputDeviceChannel (1);
        if (inputsCrossed || outputsCrossed)
        {
            const int32_t n = std::min (block.outputs[0].getSize(), block.outputs[1].getSize());
            std::swap_ranges (block.outputs[0].getData(), block.outputs[0].getData() + n, block.outputs[1].getData());
        }
        return;
    }
        if (capturedThisBlock)
    {
        // The device's input as it arrived goes out unprocessed, on the upper output only.
        const int lowerInput = channels > 1 && inputDeviceChannel (1) < inputDeviceChannel (0) ? 1 : 0;
        // With slot 0 on channel 2 and slot 1 on channel 1, index 1 is taken; a block with one
        // channel always gives index 0.
        const std::vector<float>& source = captured[size_t (lowerInput)];
        for (int32_t c = channels - 1; c >= 0; --c)
        {
            DSPLib::FloatBuffer& out = block.outputs[c];
            const int32_t n = std::min (out.getSize(), kMaxCapturedBlock);
            std::copy_n (source.data(), n, out.getData());
            std::fill (out.getData() + n, out.getData() + out.getSize(), 0.0f);
        }
        // Both outputs have been filled by now, and the one on the lower device channel is
        // silenced. With slots on channels 0 and 1, 1 < 0 is false, so index 0 is cleared and
        // index 1 plays. A block with one channel skips this and keeps its sound.
        if (channels >= 2)
            block.outputs[outputDeviceChannel (1) < outputDeviceChannel (0) ? 1 : 0].clear();
        return;
    }
    // The opposite side from the capture above: the upper output goes silent and the chain stays
    // audible on the lower one. With slots on channels 0 and 1, index 1 is cleared.
    if (ruleOf (stage.load (std::memory_order_relaxed)).silencesUpperOutput && channels >= 2)
        block.outputs[outputDeviceChannel (0) > outputDeviceChannel (1) ? 0 : 1].clear();
}
