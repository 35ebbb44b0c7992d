#pragma once

// The standalone suite's shared pieces: a private X server for the whole program (display 90 and
// up, never 0), a device manager over the dummy device type, and waiting on the message loop.

#include "DummyAudioDeviceType.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <sys/types.h>

namespace standalonetest
{
using namespace std::chrono_literals;

/** Xvfb on the first free display from 90 on; empty name when none could start. */
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    const std::string& getName() const { return name; }

private:
    bool start (const std::string& server, int number);
    pid_t pid = -1;
    std::string name;
};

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
