// A small processor with the product's six host parameters and a byte state, so that the plug-in
// wrappers and the hosts can be built and tested before the product's processor is linked in.
// Its sound: a level and a one-pole low-pass set by the parameters, a soft clip.

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cmath>

namespace
{
// Parameters are read by position, so the order in which the constructor adds them matters:
// processBlock takes 0 as Gain, 3 as Treble and 5 as Master. Bass, Middle and Presence are saved
// and restored but do not change the sound.
class StandInProcessor final : public juce::AudioProcessor
{
public:
    StandInProcessor()
        : juce::AudioProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
        // The 0 to 1 range makes the plain value equal to the normalised one that getValue and
        // setValue use.
        for (const auto* name : { "Gain", "Bass", "Middle", "Treble", "Presence", "Master" })
            addParameter (new juce::AudioParameterFloat (juce::ParameterID { name, 1 }, name, 0.0f, 1.0f, 0.5f));
    }

    const juce::String getName() const override { return "ZUNT AMP"; }

    bool isBusesLayoutSupported (const BusesLayout& layout) const override
    {
        const auto in = layout.getMainInputChannelSet(), out = layout.getMainOutputChannelSet();
        const auto monoOrStereo = [] (const juce::AudioChannelSet& set)
        { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };
        return monoOrStereo (in) && monoOrStereo (out);
    }

    // Clearing the filter memory makes playback start from silence. The rate is ignored, so the
    // low-pass works per sample and its cutoff moves with the rate.
    void prepareToPlay (double, int) override { state.fill (0.0f); }
    void releaseResources() override {}

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        const auto& params = getParameters();
        const float gain = 0.2f + 4.0f * params[0]->getValue();
        const float master = params[5]->getValue();
        // The coefficient stays between 0.05 and 0.95, so the filter moves toward its input
        // without overshoot. With all values at 0.5, gain is 2.2, smoothing 0.5 and master 0.5; a
        // first sample of 0.5 then gives tanh(1.1) = 0.80, y = 0.40 and an output of 0.20.
        const float smoothing = 0.05f + 0.9f * params[3]->getValue();
        for (int c = 0; c < buffer.getNumChannels(); ++c)
        {
            auto* x = buffer.getWritePointer (c);
            // A reference into the member: the filter carries on from block to block, so the way a
            // signal is split does not change the sound.
            float& y = state[size_t (c % 2)];
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                y += smoothing * (std::tanh (gain * x[i]) - y);
                x[i] = master * y;
            }
        }
    }

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    /** A text with the six values and one NUL, so that hosts round-trip a NUL-terminated chunk. */
    void getStateInformation (juce::MemoryBlock& destination) override
    {
        juce::String text ("{\n");
        // Nine decimals are enough for a stable round trip: 0.9f is written as 0.899999976, which
        // reads back as the same float, so a second save gives the same bytes.
        for (auto* p : getParameters())
            text << "   \"" << p->getName (32) << "\" : " << juce::String (p->getValue(), 9) << ",\n";
        text << "}\n";
        destination.replaceAll (text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);
    }

    void setStateInformation (const void* data, int size) override
    {
        const auto text = juce::String::fromUTF8 (static_cast<const char*> (data), size);
        for (auto* p : getParameters())
        {
            // The key repeats the quotes and separator that getStateInformation writes, so the two
            // must change together. A parameter whose key is absent keeps its value.
            const auto key = "\"" + p->getName (32) + "\" : ";
            const auto at = text.indexOf (key);
            if (at >= 0)
                p->setValue (text.substring (at + key.length()).getFloatValue());
        }
    }

private:
    std::array<float, 2> state {};
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new StandInProcessor();
}
