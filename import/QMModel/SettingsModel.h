#pragma once

#include "QMModel.h"

/** The three system settings of the settings menu that the program itself looks at: "Input
    Channel", "Knob Gesture" and "Latency", all texts. They are read from the menu's page
    "Settings" and kept by the page's own settings file, so the model writes nothing. */
class SettingsModel : public QMModel
{
public:
    AttributeMap defaults() const override;
    std::string toString() const override { return "SettingsModel"; }
    /** From {"Settings": {"items": [{"name", "value"}, ...]}}: an item whose name is exactly one of
        the three sets it to its value as text; a later item of the same name wins. */
    void deserializeJson (const Json::Value& json) override;
    /** The JSON null value. */
    Json::Value serializeToJson() override { return Json::Value(); }
};
