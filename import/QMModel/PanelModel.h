#pragma once

#include "QMCollection.h"

/** An amp's control panel, the content of its template file: seven texts that choose the panel's
    look ("templateId", "panel", "corner", "cover", "case_material", "handler", "brand") and the
    controls in "elements" (a collection of ControlModel). "iconImage", the amp's icon as a data
    URL, exists once the amp model sets it; it is neither read nor written with the panel. */
class PanelModel : public QMModel
{
public:
    AttributeMap defaults() const override;
    std::string toString() const override { return "PanelModel"; }
    /** A new "elements" collection read from the member "elements" replaces the old one; then the
        seven texts (a missing member leaves its text). */
    void deserializeJson (const Json::Value& json) override;
    /** The seven texts and "elements" ({"items": [...]}). */
    Json::Value serializeToJson() override;

    /** Borrowed: valid until the next reading or reset. */
    QMCollection* elements();
};
