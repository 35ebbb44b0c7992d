/*
 * Gives a browse step its three text attributes at their defaults and writes those same three to
 * JSON.
 */
#include "BrowseItemModel.h"

QMModel::AttributeMap BrowseItemModel::defaults() const
{
    return { { "name", makeVariant ("root") }, { "type", makeVariant ("FACTORY") }, { "ampId", makeVariant (std::string()) } };
}

Json::Value BrowseItemModel::serializeToJson()
{
    return serializeJsonKeys ({ "name", "type", "ampId" });
}
