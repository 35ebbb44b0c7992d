#pragma once

#include "PresetManagerDeviceContext.h"

#include "DeviceContext.h"

#include <memory>

/** The preset store's view of the unit's cached presets. The context's cache sits behind its
    lock and only hands out copies, so this takes one copy at construction, lets the store change
    it in place, and writes back with commit() every entry that changed, each under the context's
    lock. Threads: one thread at a time, the one doing the store's unit operation. */
class UnitPresetCache final : public IUnitDeviceContext
{
public:
    explicit UnitPresetCache (std::shared_ptr<qm::device::DeviceContext> context);

    bool isReadOut() const override;
    Json::Value& cachedPresets() override { return presets; }

    /** Writes the changed entries back; the number written. */
    int commit();

private:
    const std::shared_ptr<qm::device::DeviceContext> context;
    std::vector<Json::Value> original;
    Json::Value presets { Json::arrayValue };
};
