#pragma once

#include "AmpMatchingRouting.h"
#include "ChannelRemapping.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <json/json.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QMAudioEditor;

/** The standalone program's one channel-remapping source, around the chain of its processor.

    Channel maps: which device channel feeds each input slot (0 left, 1 right) and which device
    channel each output slot goes to (-1 or a missing entry: the slot's own number). When either
    map is crossed, the chain's two outputs are exchanged after every block.
    Auto-mute: the chain hears and plays silence.
    Amp matching: the page's tone-matching block reports stage codes; some switch the device's
    right input off or on, some capture the device's input and route it around the chain, some
    watch for a silent input and tell the page when none arrives in time.

    Threads: the maps and switches on any control thread (the page's pipe thread, the message
    thread); the maps are under one mutex, and the audio thread reads copies of their first two
    entries from atomics, so preProcess and postProcess never lock. Every device-manager call runs
    on the message thread: a switch of the right input from another thread is posted there. The
    watch's timer and the device listener run on the message thread. */
class QMChannelRemappingAudioSource : public qm::zunt::IChannelRemapping,
                                      public qm::zunt::IAmpMatchingRouting,
                                      private juce::Timer,
                                      private juce::ChangeListener
{
public:
    /** The longest block whose input is captured whole; the host bridge hands the chain 64. */
    static constexpr int kMaxCapturedBlock = 8192;
    static constexpr float kSourceThreshold = 0.001f;
    static constexpr float kTargetThreshold = 0.001f;

    /** Message thread. watchTime: how long the amp-matching input may stay silent. */
    explicit QMChannelRemappingAudioSource (juce::AudioDeviceManager& deviceManager,
                                            std::chrono::milliseconds watchTime = std::chrono::milliseconds (10000));
    /** Message thread. */
    ~QMChannelRemappingAudioSource() override;

    /** Any thread: the editor that receives the page events and the usage record (null: none). */
    void setEditor (QMAudioEditor* editor);
    /** Where the one amp-matching usage record goes (its record and request path); by default
        the editor's usage-report thread. Set before the first stage. */
    using UsageRecordSink = std::function<void (const Json::Value& record, const std::string& path)>;
    void setUsageRecordSink (UsageRecordSink sink) { usageRecordSink = std::move (sink); }

    /** Any thread: the channel maps. A set appends -1 until the slot exists. */
    void clearChannelMappings();
    void clearInputChannelMapping();
    void clearOutputChannelMapping();
    void setInputChannelMapping (int slot, int deviceChannel);
    void setOutputChannelMapping (int slot, int deviceChannel);
    /** The entry, -1 when the slot is negative or beyond the list. */
    int getRemappedInputChannel (int slot);
    int getRemappedOutputChannel (int slot);
    /** The maps as the element "MAPPINGS" with "inputs" and "outputs" (space-separated). */
    std::unique_ptr<juce::XmlElement> createXml();
    /** Replaces both maps from a "MAPPINGS" element; any other element changes nothing. */
    void restoreFromXml (const juce::XmlElement& element);

    /** Any thread, lock-free. */
    void setAutoMuteInput (bool on) { autoMute.store (on); }
    bool isAutoMuteInput() const { return autoMute.load(); }
    bool isAmpMatchingRouting() const { return routing.load(); }
    int getAmpMatchingStage() const { return stage.load(); }
    /** Control thread: off switches the right input on again and sends the usage record. */
    void setAmpMatchingRouting (bool on);
    /** Whether the device's input is the system's default (built-in) input. Message thread:
        asks the device manager; any other thread: the answer of the last device change. */
    bool isNeedToAutoMuteInput();

    // IAmpMatchingRouting
    bool usesAuxInput() override;
    /** Control thread: 0 keeps the stage; what each stage does is the table in the .cpp. */
    void setAmpMatchingStage (int stage) override;
    bool isHardwareUnitConnected() override { return unitConnected.load(); }
    /** Any thread: the hardware unit's connection, which then runs amp matching itself. */
    void setHardwareUnitConnected (bool connected) { unitConnected.store (connected); }

    // IChannelRemapping
    /** Audio thread: the input watch, then auto-mute or the amp-matching capture. */
    void preProcess (qm::audioprocessor::AudioBuffers& block) override;
    /** Audio thread: auto-mute, the output exchange of crossed maps, or the amp-matching routing. */
    void postProcess (qm::audioprocessor::AudioBuffers& block) override;

    /** Message thread: the watch's deadline check against the steady clock in ms (the timer calls
        it with the present; tests may with any time). */
    void checkInputWatch (std::int64_t nowMs);
    /** Any thread: whether a watch is running. */
    bool isWatchingInput() const { return watching.load(); }
    static std::int64_t steadyNowMs();

private:
    void timerCallback() override { checkInputWatch (steadyNowMs()); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** Under mapLock: republishes the audio thread's copies of the first two entries. */
    void publishChannels();
    int inputDeviceChannel (int slot) const { return inputChannels[size_t (slot)].load (std::memory_order_relaxed); }
    int outputDeviceChannel (int slot) const { return outputChannels[size_t (slot)].load (std::memory_order_relaxed); }
    void startInputWatch();
    void setRightInputEnabled (bool on);
    /** Message thread. */
    void applyRightInput (bool on);
    bool findDefaultInput();
    void reportAmpMatchingStage();
    void resetToneMatchingSwitches();

    juce::AudioDeviceManager& deviceManager;
    const std::chrono::milliseconds watchTime;

    std::mutex mapLock;
    std::vector<int> inputMap, outputMap;
    std::array<std::atomic<int>, 2> inputChannels, outputChannels;

    std::array<std::vector<float>, 2> captured;
    bool capturedThisBlock = false; // audio thread only

    std::atomic<int> stage { -1 };
    std::atomic<bool> routing { false };
    std::atomic<bool> autoMute { false };
    std::atomic<bool> unitConnected { false };
    std::atomic<bool> reportSent { false };
    std::atomic<bool> builtInInput { false };
    std::atomic<QMAudioEditor*> editor { nullptr };
    UsageRecordSink usageRecordSink;
    int savedRightChannel = -1; // message thread only

    /** The watch for a silent amp-matching input: armed on a control thread, stopped by the
        audio thread when a block is loud enough, its deadline checked on the message thread. */
    std::atomic<bool> watching { false };
    std::atomic<std::int64_t> watchDeadlineMs { 0 };
    /** Lets work posted to the message thread know whether this object still exists there. */
    std::shared_ptr<std::atomic<bool>> alive;
};
