#pragma once

#include <json/json.h>

#include <functional>
#include <memory>

/** What the preset store needs of the connected hardware unit: whether its presets have been read
    out, and its cache of them. The unit's code implements it; the store only uses it.

    The cache is a JSON array of 25 preset objects {"data", "template", "meta", "icon"} in slot
    order, slot = model + 5 × type with model and type 0 to 4; "icon" is a PNG data URL.

    Threads: whoever holds a context keeps it for the length of its work; the unit keeps its other
    users of the cache away while the store changes it. */
class IUnitDeviceContext
{
public:
    static constexpr int kSlotsPerType = 5;
    static constexpr int kSlotCount = 25;

    virtual ~IUnitDeviceContext() = default;

    /** Whether the unit is connected and all its presets are read into the cache. */
    virtual bool isReadOut() const = 0;
    /** The cached presets, changed in place by the store's unit operations. */
    virtual Json::Value& cachedPresets() = 0;
};

/** Gives the connected unit's context, or null when no unit is connected. The standalone program
    sets one on its preset store; the plug-in, which has no unit, sets none. */
using UnitDeviceContextSource = std::function<std::shared_ptr<IUnitDeviceContext>()>;
