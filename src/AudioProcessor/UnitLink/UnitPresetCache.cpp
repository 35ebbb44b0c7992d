#include "UnitPresetCache.h"

UnitPresetCache::UnitPresetCache (std::shared_ptr<qm::device::DeviceContext> unit)
    : context (std::move (unit)), original (context != nullptr ? context->getPresets() : std::vector<Json::Value>())
{
    for (const Json::Value& preset : original)
        presets.append (preset);
}

bool UnitPresetCache::isReadOut() const
{
    return context != nullptr && context->getStatus() == qm::device::DeviceStatus::kConnected
           && original.size() == std::size_t (kSlotCount);
}

int UnitPresetCache::commit()
{
    int written = 0;
    for (Json::ArrayIndex i = 0; i < presets.size() && i < Json::ArrayIndex (original.size()); ++i)
        if (presets[i] != original[i] && context->setPreset (int (i), presets[i]))
        {
            original[i] = presets[i];
            ++written;
        }
    return written;
}
