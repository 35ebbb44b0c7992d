/*
 * Keeps an ordered list of shared values behind one mutex and reports changes through the events
 * of QMModel. The mutators share a pattern: check and change the list under the lock, leave the
 * scope, then raise the event, since a listener may call back into the collection and the mutex is
 * not recursive. Reading JSON goes through the same add path, so each accepted element raises its
 * own "add".
 */
#include "QMCollection.h"

#include <algorithm>
#include <memory>
#include <utility>

// The base factory declines, so a collection using it skips all elements.
QMModel* QMCollection::ItemFactory::create (const Json::Value&)
{
    return nullptr;
}

QMCollection::QMCollection() = default;

QMCollection::~QMCollection() = default;

QMModel::AttributeMap QMCollection::defaults() const
{
    return {};
}

std::string QMCollection::toString() const
{
    return "QMCollection";
}

void QMCollection::setFactory (ItemFactory* newFactory)
{
    std::lock_guard<std::mutex> lock (itemsMutex);
    factory = newFactory;
}

void QMCollection::deserializeJson (const Json::Value& json)
{
    // Taken and cleared in one locked step, then used unlocked because create() runs foreign code.
    // This happens before the JSON is checked, so even a rejected document uses up the factory.
    ItemFactory* itemFactory = nullptr;
    {
        std::lock_guard<std::mutex> lock (itemsMutex);
        itemFactory = std::exchange (factory, nullptr);
    }

    if (itemFactory == nullptr || ! json.isObject())
        return;

    const auto& elements = json["items"];

    if (! elements.isArray())
        return;

    for (Json::ArrayIndex i = 0; i < elements.size(); ++i)
    {
        // Owned here until the collection holds it, so a failed reading frees it.
        std::unique_ptr<QMModel> model (itemFactory->create (elements[i]));

        if (model == nullptr)
            continue;

        // Read before it is added, so "add" listeners receive a filled model.
        model->deserializeJson (elements[i]);
        add (makeVariant (model.release()));
    }
}

Json::Value QMCollection::serializeToJson()
{
    // The copied pointers keep the items alive while they are written without the lock, which
    // their own serializeToJson() calls must not run under.
    ItemList snapshot;
    {
        std::lock_guard<std::mutex> lock (itemsMutex);
        snapshot = items;
    }

    Json::Value array (Json::arrayValue);

    for (const auto& item : snapshot)
        if (auto element = toJson (item))
            array.append (std::move (*element));

    Json::Value json (Json::objectValue);
    json["items"] = std::move (array);
    return json;
}

// The caller must already hold itemsMutex; locking here again would deadlock.
int QMCollection::findItem (const QMVariantPtr& item) const
{
    const auto it = std::find (items.begin(), items.end(), item);
    return it != items.end() ? static_cast<int> (it - items.begin()) : -1;
}

void QMCollection::add (QMVariantPtr item)
{
    // No index means the end, which insertItem works out under its lock; calling size() here could
    // give a position that is stale by then.
    insertItem (std::move (item), std::nullopt);
}

void QMCollection::insert (QMVariantPtr item, int index)
{
    insertItem (std::move (item), index);
}

void QMCollection::insertItem (QMVariantPtr item, std::optional<int> index)
{
    int position = 0;
    {
        std::lock_guard<std::mutex> lock (itemsMutex);
        position = index.value_or (static_cast<int> (items.size()));

        // With three items held, position 3 appends and position 4 is refused.
        if (findItem (item) >= 0 || position < 0 || position > static_cast<int> (items.size()))
            return;

        items.insert (items.begin() + position, item);
    }

    // The position is the one at insertion; another thread may have shifted the item before
    // listeners run.
    raiseWithItem ("add", item, position);
}

void QMCollection::remove (const QMVariantPtr& item)
{
    int position = 0;
    {
        std::lock_guard<std::mutex> lock (itemsMutex);
        position = findItem (item);

        if (position < 0)
            return;

        items.erase (items.begin() + position);
    }

    raiseWithItem ("remove", item, position);
}

void QMCollection::removeAt (int index)
{
    QMVariantPtr removed;
    {
        std::lock_guard<std::mutex> lock (itemsMutex);

        if (! isIndex (index))
            return;

        // Moved out before the erase, so the value is not destroyed under the lock. From A, B, C,
        // index 1 reports B and leaves A, C.
        removed = std::move (items[static_cast<std::size_t> (index)]);
        items.erase (items.begin() + index);
    }

    raiseWithItem ("remove", removed, index);
}

void QMCollection::raiseWithItem (const char* event, const QMVariantPtr& item, int index)
{
    trigger (event, { { "item", item }, { "index", makeVariant (static_cast<int32_t> (index)) } }, nullptr);
}

int QMCollection::indexOf (const QMVariantPtr& item) const
{
    std::lock_guard<std::mutex> lock (itemsMutex);
    return findItem (item);
}

QMVariantPtr QMCollection::at (int index) const
{
    std::lock_guard<std::mutex> lock (itemsMutex);
    return isIndex (index) ? items[static_cast<std::size_t> (index)] : QMVariantPtr();
}

QMModel* QMCollection::modelAt (int index) const
{
    return asModel (at (index));
}

int QMCollection::size() const
{
    std::lock_guard<std::mutex> lock (itemsMutex);
    return static_cast<int> (items.size());
}

void QMCollection::resetItems (const ItemList& newItems)
{
    // Outlives the lock, so the old items are let go only after the "reset" listeners have run.
    ItemList released;
    {
        std::lock_guard<std::mutex> lock (itemsMutex);
        released = std::exchange (items, newItems);
    }

    trigger ("reset", {}, nullptr);
}

void QMCollection::exchange (int index1, int index2)
{
    {
        std::lock_guard<std::mutex> lock (itemsMutex);

        if (! isIndex (index1) || ! isIndex (index2))
            return;

        // Only the pointers change places; the items themselves are untouched.
        std::swap (items[static_cast<std::size_t> (index1)], items[static_cast<std::size_t> (index2)]);
    }

    trigger ("exchange", { { "index1", makeVariant (static_cast<int32_t> (index1)) },
                           { "index2", makeVariant (static_cast<int32_t> (index2)) } },
             nullptr);
}
