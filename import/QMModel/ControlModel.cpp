/*
 * Keeps a panel control as five texts; one key list feeds both the defaults, all empty, and the
 * JSON writer, so the two stay in step.
 */
#include "ControlModel.h"

namespace
{
const QMModel::KeyList kControlKeys { "type", "paramID", "indexID", "res", "position" };
} // namespace

QMModel::AttributeMap ControlModel::defaults() const
{
    AttributeMap texts;
    for (const auto& key : kControlKeys)
        texts[key] = makeVariant (std::string());
    return texts;
}

Json::Value ControlModel::serializeToJson()
{
    return serializeJsonKeys (kControlKeys);
}
