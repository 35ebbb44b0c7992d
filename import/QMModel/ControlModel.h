#pragma once

#include "QMModel.h"

/** One control of an amp's panel: its kind ("type"), the block it drives ("indexID", a type id)
    and that block's parameter ("paramID", decimal), its picture folder ("res") and its placement
    ("position"); all texts. */
class ControlModel : public QMModel
{
public:
    AttributeMap defaults() const override;
    std::string toString() const override { return "ControlModel"; }
    /** The five texts. */
    Json::Value serializeToJson() override;
};
