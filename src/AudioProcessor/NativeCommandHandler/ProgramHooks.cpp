#include "ProgramHooks.h"

#include <atomic>
#include <mutex>

namespace
{
std::mutex makerLock;
ProgramHooks::FamilyMaker deviceCommandMaker;
std::atomic<bool> configurationMode { false };
} // namespace

void ProgramHooks::setDeviceCommands (FamilyMaker maker)
{
    const std::lock_guard<std::mutex> lock (makerLock);
    deviceCommandMaker = std::move (maker);
}

std::unique_ptr<NativeCommandHandler> ProgramHooks::makeDeviceCommands()
{
    const std::lock_guard<std::mutex> lock (makerLock);
    return deviceCommandMaker ? deviceCommandMaker() : nullptr;
}

void ProgramHooks::setConfigurationMode (bool on) { configurationMode = on; }

bool ProgramHooks::isConfigurationMode() { return configurationMode; }
