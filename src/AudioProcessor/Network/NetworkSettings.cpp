#include "NetworkSettings.h"

#include <mutex>

namespace
{
std::mutex& settingsLock()
{
    static std::mutex lock;
    return lock;
}

NetworkSettings& stored()
{
    static NetworkSettings settings;
    return settings;
}
} // namespace

NetworkSettings NetworkSettings::current()
{
    const std::lock_guard<std::mutex> guard (settingsLock());
    return stored();
}

void NetworkSettings::replace (const NetworkSettings& settings)
{
    const std::lock_guard<std::mutex> guard (settingsLock());
    stored() = settings;
}
