#include "StandaloneNativeCommandHandler.h"

#include "Log.h"
#include "QMChannelRemappingAudioSource.h"
#include "StandaloneContext.h"
#include "StyledJson.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace
{
/** The page wants null, not an empty array, for a list with nothing in it. */
Json::Value arrayOrNull (Json::Value array) { return array.empty() ? Json::Value() : array; }

Json::Value textArray (const juce::StringArray& texts)
{
    Json::Value array (Json::arrayValue);
    for (const auto& text : texts)
        array.append (text.toStdString());
    return arrayOrNull (array);
}

Json::Value channelArray (const juce::StringArray& names, const juce::BigInteger& active)
{
    Json::Value array (Json::arrayValue);
    for (int i = 0; i < names.size(); ++i)
    {
        Json::Value channel (Json::objectValue);
        channel["ChannelName"] = names[i].toStdString();
        channel["Enable"] = active[i];
        array.append (channel);
    }
    return arrayOrNull (array);
}

Json::Value midiArray (juce::AudioDeviceManager& deviceManager)
{
    Json::Value array (Json::arrayValue);
    for (const auto& device : juce::MidiInput::getAvailableDevices())
    {
        Json::Value entry (Json::objectValue);
        entry["DeviceName"] = device.name.toStdString();
        entry["Enable"] = deviceManager.isMidiInputDeviceEnabled (device.identifier);
        array.append (entry);
    }
    return arrayOrNull (array);
}

/** Applies the setup as the chosen device; its error text becomes the last device error. */
bool apply (juce::AudioDeviceManager& deviceManager, const juce::AudioDeviceManager::AudioDeviceSetup& setup)
{
    const juce::String error = deviceManager.setAudioDeviceSetup (setup, true);
    StandaloneContext::setLastDeviceError (error.toStdString());
    return error.isEmpty();
}

Json::Value errorReply()
{
    Json::Value reply (Json::objectValue);
    reply["error"] = StandaloneContext::getLastDeviceError();
    return reply;
}

int slotChannel (int mapped, int slot) { return mapped < 0 ? slot : mapped; }
} // namespace

StandaloneNativeCommandHandler::StandaloneNativeCommandHandler (Runner run)
    : StandaloneNativeCommandHandler (std::move (run), nullptr, nullptr)
{
}

StandaloneNativeCommandHandler::StandaloneNativeCommandHandler (Runner run, juce::AudioDeviceManager* deviceManager,
                                                                QMChannelRemappingAudioSource* remappingSource)
    : runner (run ? std::move (run) : Runner (&StandaloneNativeCommandHandler::runOnMessageThread)),
      givenDevices (deviceManager),
      givenRemapping (remappingSource),
      usesPublished (deviceManager == nullptr && remappingSource == nullptr)
{
    registerCommands ({
        { "Standalone.getDeviceInfo",
          [this] (NativeContext& context) {
              juce::AudioDeviceManager* const manager = devices();
              if (manager == nullptr)
                  return;
              Json::Value reply;
              runner ([&] { reply = describeDevices (*manager, remapping()); });
              context.result = reply;
          } },
        { "Standalone.SetDeviceType",
          [this] (NativeContext& context) {
              const juce::String type = context.argument["type"].asString();
              change (context, [type] (juce::AudioDeviceManager& manager) { manager.setCurrentAudioDeviceType (type, true); });
              if (devices() != nullptr)
                  if (QMChannelRemappingAudioSource* const source = remapping())
                      source->clearChannelMappings();
              // The page learns the outcome from the next description.
              context.result = Json::Value (Json::objectValue);
              context.result["error"] = "";
          } },
        { "Standalone.SetInputDevice",
          [this] (NativeContext& context) {
              const juce::String name = context.argument["name"].asString();
              change (context, [this, name] (juce::AudioDeviceManager& manager) {
                  auto setup = manager.getAudioDeviceSetup();
                  setup.inputDeviceName = name;
                  if (apply (manager, setup))
                      if (QMChannelRemappingAudioSource* const source = remapping())
                          source->clearInputChannelMapping();
              });
          } },
        { "Standalone.SetOutputDevice",
          [this] (NativeContext& context) {
              const juce::String name = context.argument["name"].asString();
              change (context, [this, name] (juce::AudioDeviceManager& manager) {
                  auto setup = manager.getAudioDeviceSetup();
                  setup.outputDeviceName = name;
                  if (apply (manager, setup))
                      if (QMChannelRemappingAudioSource* const source = remapping())
                          source->clearOutputChannelMapping();
              });
          } },
        { "Standalone.SetInputDeviceChannel", [this] (NativeContext& context) { setChannel (context, true); } },
        { "Standalone.SetOutputDeviceChannel", [this] (NativeContext& context) { setChannel (context, false); } },
        { "Standalone.SetDeviceSampleRate",
          [this] (NativeContext& context) {
              const double rate = context.argument["sampleRate"].asDouble();
              change (context, [rate] (juce::AudioDeviceManager& manager) {
                  auto setup = manager.getAudioDeviceSetup();
                  setup.sampleRate = rate;
                  apply (manager, setup);
              });
          } },
        { "Standalone.SetDeviceBufferSize",
          [this] (NativeContext& context) {
              const int size = context.argument["bufferSize"].asInt();
              change (context, [size] (juce::AudioDeviceManager& manager) {
                  auto setup = manager.getAudioDeviceSetup();
                  setup.bufferSize = size;
                  apply (manager, setup);
              });
          } },
        { "Standalone.SetInputMidiDevice",
          [this] (NativeContext& context) {
              const juce::String name = context.argument["DeviceName"].asString();
              const bool enable = context.argument["Enable"].asBool();
              change (context, [name, enable] (juce::AudioDeviceManager& manager) {
                  juce::String identifier = name;
                  for (const auto& device : juce::MidiInput::getAvailableDevices())
                      if (device.name == name)
                          identifier = device.identifier;
                  manager.setMidiInputDeviceEnabled (identifier, enable);
              });
          } },
        { "Standalone.PlayTestSound",
          [this] (NativeContext&) {
              if (juce::AudioDeviceManager* const manager = devices())
                  runner ([manager] { manager->playTestSound(); });
          } },
    },
    // Every device-manager call is the message thread's.
    Runs::onMessageThread);
}

juce::AudioDeviceManager* StandaloneNativeCommandHandler::devices() const
{
    return usesPublished ? StandaloneContext::getDeviceManager() : givenDevices;
}

QMChannelRemappingAudioSource* StandaloneNativeCommandHandler::remapping() const
{
    return usesPublished ? StandaloneContext::getRemappingSource() : givenRemapping;
}

bool StandaloneNativeCommandHandler::runOnMessageThread (const std::function<void()>& work)
{
    auto* const messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr)
        return false;
    if (messageManager->isThisTheMessageThread())
    {
        work();
        return true;
    }
    messageManager->callFunctionOnMessageThread (
        [] (void* pointer) -> void* {
            (*static_cast<const std::function<void()>*> (pointer))();
            return nullptr;
        },
        const_cast<std::function<void()>*> (&work));
    return true;
}

void StandaloneNativeCommandHandler::change (NativeContext& context,
                                             const std::function<void (juce::AudioDeviceManager&)>& work)
{
    if (juce::AudioDeviceManager* const manager = devices())
        runner ([&] { work (*manager); });
    context.result = errorReply();
}

void StandaloneNativeCommandHandler::setChannel (NativeContext& context, bool input)
{
    const std::string slotName = context.argument["Channel"].asString();
    const int index = context.argument["ChannelIndex"].asInt();
    const bool enable = context.argument["Enable"].asBool();
    change (context, [&] (juce::AudioDeviceManager& manager) {
        auto setup = manager.getAudioDeviceSetup();
        (input ? setup.useDefaultInputChannels : setup.useDefaultOutputChannels) = false;
        (input ? setup.inputChannels : setup.outputChannels).setBit (index, enable);
        // A slot follows a channel only when the device took it, so the maps never name a
        // channel that is not open.
        const bool applied = apply (manager, setup);
        QMChannelRemappingAudioSource* const source = remapping();
        if (source == nullptr)
            return;
        if (applied && enable && ! slotName.empty())
        {
            const int slot = slotName == "Left" ? 0 : 1;
            if (input)
                source->setInputChannelMapping (slot, index);
            else
                source->setOutputChannelMapping (slot, index);
        }
        // The amp-matching stage's routing follows the new input mapping.
        if (input)
            source->setAmpMatchingStage (source->getAmpMatchingStage());
    });
}

Json::Value StandaloneNativeCommandHandler::describeDevices (juce::AudioDeviceManager& manager,
                                                             QMChannelRemappingAudioSource* source)
{
    juce::AudioIODevice* const device = manager.getCurrentAudioDevice();
    Json::Value rates, sizes, inputChannels, outputChannels;
    if (device != nullptr)
    {
        Json::Value rateList (Json::arrayValue), sizeList (Json::arrayValue);
        for (const double rate : device->getAvailableSampleRates())
            rateList.append (rate);
        for (const int size : device->getAvailableBufferSizes())
            sizeList.append (size);
        rates = arrayOrNull (rateList);
        sizes = arrayOrNull (sizeList);
        inputChannels = channelArray (device->getInputChannelNames(), device->getActiveInputChannels());
        outputChannels = channelArray (device->getOutputChannelNames(), device->getActiveOutputChannels());
    }
    const Json::Value midi = midiArray (manager);

    Json::Value options (Json::arrayValue);
    const auto& types = manager.getAvailableDeviceTypes();
    for (int i = 0; i < types.size(); ++i)
    {
        juce::AudioIODeviceType* const type = types[i];
        // Every call rescans, so devices plugged in or removed since show at once.
        type->scanForDevices();
        Json::Value entry (Json::objectValue);
        entry["name"] = type->getTypeName().toStdString();
        entry["outputs"] = textArray (type->getDeviceNames (false));
        entry["inputs"] = type->hasSeparateInputsAndOutputs() ? textArray (type->getDeviceNames (true)) : entry["outputs"];
        entry["sampleRate"] = rates;
        entry["bufferSize"] = sizes;
        entry["InputMidi"] = midi;
        entry["InputChannels"] = inputChannels;
        entry["OutputChannels"] = outputChannels;
        log (__FILE__, __LINE__, "result_setup_options[%d]= %s", i, StyledJson::write (entry).c_str());
        options.append (entry);
    }

    const auto setup = manager.getAudioDeviceSetup();
    juce::AudioIODeviceType* const currentType = manager.getCurrentDeviceTypeObject();
    Json::Value current (Json::objectValue);
    current["hasSeparateInputsAndOutputs"] = currentType == nullptr || currentType->hasSeparateInputsAndOutputs();
    current["AudioDeviceType"] = manager.getCurrentAudioDeviceType().toStdString();
    current["outputDeviceName"] = setup.outputDeviceName.toStdString();
    current["inputDeviceName"] = setup.inputDeviceName.toStdString();
    current["sampleRate"] = setup.sampleRate;
    current["bufferSize"] = setup.bufferSize;
    current["inputLeftChannelIndex"] = slotChannel (source != nullptr ? source->getRemappedInputChannel (0) : -1, 0);
    current["inputRightChannelIndex"] = slotChannel (source != nullptr ? source->getRemappedInputChannel (1) : -1, 1);
    current["outputLeftChannelIndex"] = slotChannel (source != nullptr ? source->getRemappedOutputChannel (0) : -1, 0);
    current["outputRightChannelIndex"] = slotChannel (source != nullptr ? source->getRemappedOutputChannel (1) : -1, 1);

    Json::Value reply (Json::objectValue);
    reply["options"] = arrayOrNull (options);
    reply["current"] = current;
    reply["error"] = StandaloneContext::getLastDeviceError();
    log (__FILE__, __LINE__, "result_setup_current= %s", StyledJson::write (current).c_str());
    return reply;
}
