#pragma once

#include "MidiPorts.h"

namespace qm::device
{
/** The system's MIDI ports through JUCE's device lists (ALSA here). Inputs deliver on JUCE's MIDI
    input thread. JUCE is reached only from JuceMidiPorts.cpp, so the protocol code stays without it. */
class JuceMidiPortProvider final : public MidiPortProvider
{
public:
    std::vector<MidiPortInfo> listInputs() override;
    std::vector<MidiPortInfo> listOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const std::string& identifier, MidiInputHandler handler) override;
    std::unique_ptr<MidiOutputPort> openOutput (const std::string& identifier) override;
};
} // namespace qm::device
