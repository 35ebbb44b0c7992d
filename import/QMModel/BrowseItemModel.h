#pragma once

#include "QMModel.h"

/** One step of the amp browser's path: its name ("name", "root" by default), its kind ("type",
    "FACTORY" by default) and the amp it points to ("ampId", empty for a category). */
class BrowseItemModel : public QMModel
{
public:
    AttributeMap defaults() const override;
    std::string toString() const override { return "BrowseItemModel"; }
    /** {"name", "type", "ampId"}. */
    Json::Value serializeToJson() override;
};
