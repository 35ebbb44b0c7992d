#pragma once

// The standalone suite's shared pieces: a private X server for the whole program (display 90 and
// up, never 0), a device manager over the dummy device type, and waiting on the message loop.

#include "DummyAudioDeviceType.h"
#include "VirtualDisplay.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>


namespace standalonetest
{
using namespace std::chrono_literals;

using testsupport::VirtualDisplay;

/** The display the suite's environment started (empty: none). */
const std::string& displayName();

/** Runs the message loop until the condition holds or the time is up; the condition's answer. */
bool runMessageLoopUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s);

/** A device manager with the dummy type as its only type, opened on its default device. */
struct DummyDevices
{
    explicit DummyDevices (DummyAudioDeviceType::Config config = {}, int inputs = 2, int outputs = 2);
    ~DummyDevices();
    juce::AudioDeviceManager manager;
    DummyAudioDeviceType* type = nullptr;
    juce::String openError;
};
} // namespace standalonetest
