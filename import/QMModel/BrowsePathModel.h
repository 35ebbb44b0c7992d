#pragma once

#include "QMCollection.h"

/** The amp browser's path: a collection of BrowseItemModel, never empty after a reading (a path
    read without items gets one default item). Its JSON is {"items": [...]}. */
class BrowsePathModel : public QMCollection
{
public:
    std::string toString() const override { return "BrowsePathModel"; }
    /** Removes every item (one "remove" each, from the front), then appends one item per element
        of "items"; with none, one default item. */
    void deserializeJson (const Json::Value& json) override;
    /** The collection's JSON; an empty path is logged. */
    Json::Value serializeToJson() override;
};
