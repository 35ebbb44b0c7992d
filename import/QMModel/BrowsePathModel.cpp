/*
 * Rebuilds the browse path from JSON: the old steps go first, then the base collection reads the
 * new ones through a factory, and an empty outcome is filled with one default step.
 */
#include "BrowsePathModel.h"

#include "BrowseItemModel.h"

#include "Log.h"

namespace
{
class BrowseItemFactory : public QMCollection::ItemFactory
{
public:
    QMModel* create (const Json::Value&) override
    {
        // The element is not looked at here; the item is handed over in its reset state.
        auto* item = new BrowseItemModel();
        item->reset();
        return item;
    }
};
} // namespace

void BrowsePathModel::deserializeJson (const Json::Value& json)
{
    while (size() > 0)
        removeAt (0);

    BrowseItemFactory factory;
    setFactory (&factory);
    QMCollection::deserializeJson (json);

    // Tested after the reading, so it covers every way of ending up without items.
    if (size() == 0)
    {
        log (__FILE__, __LINE__, "BrowsePath: No BrowseItem, add default one");
        add (makeModelVariant<BrowseItemModel>());
    }
}

Json::Value BrowsePathModel::serializeToJson()
{
    if (size() == 0)
        log (__FILE__, __LINE__, "BrowsePath: No BrowseItem!!");
    return QMCollection::serializeToJson();
}
