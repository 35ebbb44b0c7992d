/*
 * Supplies default texts for three settings and overwrites them from a page's JSON, skipping
 * entries that do not fit.
 */
#include "SettingsModel.h"

QMModel::AttributeMap SettingsModel::defaults() const
{
    return { { "Input Channel", makeVariant ("Left Channel") },
             { "Knob Gesture", makeVariant ("Auto Detect") },
             { "Latency", makeVariant ("Normal") } };
}

void SettingsModel::deserializeJson (const Json::Value& json)
{
    if (! json.isObject() || ! json["Settings"].isObject())
        return;
    const Json::Value& items = json["Settings"]["items"];
    if (! items.isArray())
        return;

    const AttributeMap known = defaults();
    for (const auto& item : items)
    {
        if (! item.isObject() || ! item["name"].isString())
            continue;
        const std::string name = item["name"].asString();
        const Json::Value& value = item["value"];
        // The defaults double as the list of accepted names. Arrays and objects are skipped
        // because asString throws for them; a missing value is null and stores empty text.
        if (known.count (name) != 0 && ! value.isArray() && ! value.isObject())
            set (name, makeVariant (value.asString()), nullptr);
    }
}
