/*
 * Builds the panel's attributes and carries them to and from JSON through the key-driven reading
 * and writing of QMModel. One key list serves the defaults, the reading and the writing of the
 * look texts, while the controls take their own path through a collection and its factory.
 */
#include "PanelModel.h"

#include "ControlModelFactory.h"

namespace
{
const char* const kElementsKey = "elements";
const QMModel::KeyList kLookKeys { "templateId", "panel", "corner", "cover", "case_material", "handler", "brand" };
} // namespace

QMModel::AttributeMap PanelModel::defaults() const
{
    AttributeMap attributes;
    for (const auto& key : kLookKeys)
        attributes[key] = makeVariant (std::string());
    attributes[kElementsKey] = makeModelVariant<QMCollection>();
    return attributes;
}

void PanelModel::deserializeJson (const Json::Value& json)
{
    // A new collection rather than the old one read again, which would append to its controls.
    QMVariantPtr controls = makeModelVariant<QMCollection>();
    auto* collection = static_cast<QMCollection*> (asModel (controls));
    ControlModelFactory factory;
    collection->setFactory (&factory);
    collection->deserializeJson (json.isObject() ? json[kElementsKey] : Json::Value::nullSingleton());
    // Stored only once filled, so listeners of this change find the new controls complete.
    set (kElementsKey, std::move (controls), nullptr);

    deserializeJsonKeys (kLookKeys, json);
}

Json::Value PanelModel::serializeToJson()
{
    KeyList keys = kLookKeys;
    keys.push_back (kElementsKey);
    return serializeJsonKeys (keys);
}

QMCollection* PanelModel::elements()
{
    // The cast gives null when the attribute holds no collection.
    return dynamic_cast<QMCollection*> (asModel (get (kElementsKey)));
}
