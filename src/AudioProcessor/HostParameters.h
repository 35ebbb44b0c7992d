#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

/** The amp panel's controls as the host sees them. */
class IPanelControls
{
public:
    virtual ~IPanelControls() = default;

    /** Control threads: the value, display text and write of panel control index; 0, "" and no
        change for an index the current amp's panel lacks. */
    virtual float getPanelValue (int index) = 0;
    virtual std::string getPanelText (int index) = 0;
    virtual void setPanelValue (int index, float value) = 0;
    /** Control threads: the host wrote value to control index (after setPanelValue; for a write
        made on the audio thread, later from a control thread). */
    virtual void panelChangedByHost (int /*index*/, float /*value*/) {}
};

/** The six host parameters and their names, which depend only on the index. */
namespace HostParameterNames
{
inline constexpr int kCount = 6;
/** "Gain", "Bass", "Middle", "Treble", "Presence", "Master"; "Invalid" for any other index. */
std::string nameOf (int index);
/** The parameter's stable id for the hosts that store one ("gain", "bass", ...). */
std::string idOf (int index);
} // namespace HostParameterNames

/** One host parameter: the panel control of its index, through the amp model, which passes the
    value on to the block's engine core.

    The set of six is fixed for the processor's life, since the plug-in wrappers fix the count when
    they are created: an amp whose panel has fewer controls reads 0 and ignores writes at the
    missing indexes.

    Threads: the host may call from any thread, the audio thread included. The model takes locks
    and allocates, so a write made on the audio thread only stores the value and marks it pending;
    the processor's next block hands it straight to the engine block the control drives (whose
    value the model then reads), before that block's audio. Reads on the audio thread give the
    value last read or written. */
class HostParameter : public juce::HostedAudioProcessorParameter
{
public:
    HostParameter (int index, IPanelControls& controls, const std::atomic<std::thread::id>& audioThread);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override { return 0.5f; }
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override { return {}; }
    /** The panel's own text of the current value; a plain number for any other value. */
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override { return text.getFloatValue(); }
    juce::String getParameterID() const override { return HostParameterNames::idOf (index); }

    /** Audio thread, lock-free: the value written on the audio thread since the last call, if any. */
    bool takeAudioThreadWrite (float& value);
    /** Control thread: the value the host wrote on the audio thread since the last call, if any,
        for those who follow host automation (the editor). */
    bool takeAudioThreadWriteForListeners (float& value);
    /** Control thread: reads the panel value again (after the amp or the state changed). */
    void refresh();

private:
    bool onAudioThread() const { return std::this_thread::get_id() == audioThread.load (std::memory_order_relaxed); }

    const int index;
    IPanelControls& controls;
    const std::atomic<std::thread::id>& audioThread;
    mutable std::atomic<float> lastValue { 0.0f };
    std::atomic<bool> pending { false };
    std::atomic<bool> unheard { false };
};
