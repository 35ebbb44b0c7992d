/*
 * Presents the amp, its panel and its name as separate members of one JSON document, although the
 * panel and name are attributes of the amp. Reading therefore runs in two stages: the base class
 * first reads the project's own attributes, then the remaining members are pushed down into the
 * amp.
 */
#include "ProjectModel.h"

#include "AmpModel.h"
#include "PanelModel.h"
#include "SettingsModel.h"

namespace
{
const char* const kAmpKey = "amp";
const char* const kPanelMember = "panel";
const char* const kAmpNameKey = "ampName";
} // namespace

QMModel::AttributeMap ProjectModel::defaults() const
{
    return { { kAmpKey, makeModelVariant<AmpModel>() }, { "settings", makeModelVariant<SettingsModel>() } };
}

void ProjectModel::deserializeJson (const Json::Value& json)
{
    // "panel" and "ampName" are not default attributes here, so this pass skips them.
    QMModel::deserializeJson (json);

    // Held for the whole reading, so a reset on another thread cannot free the amp under it.
    const QMVariantPtr ampValue = get (kAmpKey);
    auto* currentAmp = dynamic_cast<AmpModel*> (asModel (ampValue));
    if (currentAmp == nullptr)
        return;
    const Json::Value& none = Json::Value::nullSingleton();
    // A null member still has to reach the panel: it empties the control list but leaves the look
    // texts.
    if (auto* panel = currentAmp->controlPanel())
        panel->deserializeJson (json.isObject() ? json[kPanelMember] : none);
    currentAmp->set (kAmpNameKey, makeVariant ((json.isObject() ? json[kAmpNameKey] : none).asString()), nullptr);
}

Json::Value ProjectModel::serializeToJson()
{
    Json::Value json (Json::objectValue);
    const QMVariantPtr ampValue = get (kAmpKey);
    auto* currentAmp = dynamic_cast<AmpModel*> (asModel (ampValue));
    if (currentAmp == nullptr)
        return json;
    json[kAmpKey] = currentAmp->serializeToJson();
    // This copy keeps the panel alive while it is written.
    const QMVariantPtr panelValue = currentAmp->get ("controlPanel");
    if (auto* panel = asModel (panelValue))
        json[kPanelMember] = panel->serializeToJson();
    json[kAmpNameKey] = currentAmp->getString (kAmpNameKey);
    return json;
}

AmpModel* ProjectModel::amp()
{
    return dynamic_cast<AmpModel*> (asModel (get (kAmpKey)));
}

SettingsModel* ProjectModel::settings()
{
    return dynamic_cast<SettingsModel*> (asModel (get ("settings")));
}
