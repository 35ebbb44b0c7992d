#pragma once

#include "QMModel.h"

class AmpModel;
class SettingsModel;

/** The project: the amp being played ("amp") and the system settings ("settings"). Its JSON is
    {"amp": the amp data, "panel": the amp's control panel, "ampName": the amp's name}; the
    settings are not written. */
class ProjectModel : public QMModel
{
public:
    AttributeMap defaults() const override;
    std::string toString() const override { return "Project"; }
    /** "amp" and "settings" read their members; the amp's panel reads "panel" (none: an empty
        control list); the amp's "ampName" := "ampName" (none: the empty text). */
    void deserializeJson (const Json::Value& json) override;
    Json::Value serializeToJson() override;

    /** Borrowed: valid until the next reset. */
    AmpModel* amp();
    SettingsModel* settings();
};
