/*
 * Holds the process-wide settings that new editors pick up: a factory for device commands, a mode
 * flag and a usage poster. The factory and the poster share one mutex, while the flag is atomic
 * and needs none.
 */
#include "ProgramHooks.h"

#include <atomic>
#include <mutex>

namespace
{
std::mutex makerLock;
ProgramHooks::FamilyMaker deviceCommandMaker;
std::atomic<bool> configurationMode { false };
std::shared_ptr<IUsageReportPoster> programUsagePoster; // under makerLock
} // namespace

void ProgramHooks::setDeviceCommands (FamilyMaker maker)
{
    const std::lock_guard<std::mutex> lock (makerLock);
    deviceCommandMaker = std::move (maker);
}

std::unique_ptr<NativeCommandHandler> ProgramHooks::makeDeviceCommands()
{
    // The maker runs while the lock is held, so it must not call any function here that takes
    // makerLock.
    const std::lock_guard<std::mutex> lock (makerLock);
    return deviceCommandMaker ? deviceCommandMaker() : nullptr;
}

void ProgramHooks::setConfigurationMode (bool on) { configurationMode = on; }

bool ProgramHooks::isConfigurationMode() { return configurationMode; }

void ProgramHooks::setUsagePoster (std::shared_ptr<IUsageReportPoster> poster)
{
    const std::lock_guard<std::mutex> lock (makerLock);
    programUsagePoster = std::move (poster);
}

std::shared_ptr<IUsageReportPoster> ProgramHooks::usagePoster()
{
    // The caller gets its own reference, so a poster in use outlives its replacement here.
    const std::lock_guard<std::mutex> lock (makerLock);
    return programUsagePoster;
}
