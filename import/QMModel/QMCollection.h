#pragma once

#include "QMModel.h"

/** An ordered list of values, usually child models, with events for every change
    of the list: "add" {"item", "index"}, "remove" {"item", "index"}, "reset" {} and
    "exchange" {"index1", "index2"}, each raised after the change with a null sender
    to the listeners of that name (never to any-change listeners).

    Its JSON form is {"items": [...]}; reading appends one item per element, made by
    the factory set just before. Each list operation (including the duplicate check
    of insert and the search of remove) is one atomic step under the collection's
    own leaf lock; events follow outside it (the thread rule of QMModel). Operations
    given an index outside the list do nothing and raise nothing. */
class QMCollection : public QMModel
{
public:
    /** Makes the model of one JSON element; the collection owns it. */
    class ItemFactory
    {
    public:
        virtual ~ItemFactory() = default;
        /** A new model for the element, or null to skip it. */
        virtual QMModel* create (const Json::Value& element);
    };

    using ItemList = std::vector<QMVariantPtr>;

    QMCollection();
    ~QMCollection() override;

    AttributeMap defaults() const override;
    std::string toString() const override;

    /** Appends the items of json["items"]. Uses the factory set last and then forgets
        it, so a factory that lived on its owner's stack is never used later; without
        a factory nothing is added. */
    void deserializeJson (const Json::Value& json) override;
    Json::Value serializeToJson() override;

    /** Borrowed; used by the next deserializeJson only. */
    void setFactory (ItemFactory* factory);

    /** insert() at the end. */
    void add (QMVariantPtr item);
    /** Inserts before index (0 to size()); an item already held is not added again. */
    void insert (QMVariantPtr item, int index);
    /** Removes the item when held. */
    void remove (const QMVariantPtr& item);
    /** Removes the item at index (0 to size() - 1); the event keeps the item alive for its listeners. */
    void removeAt (int index);
    /** The position of that very pointer, or -1. */
    int indexOf (const QMVariantPtr& item) const;
    /** The item at index, or an empty value outside the list. */
    QMVariantPtr at (int index) const;
    /** The model of the item at index, or null. Borrowed: while another thread may
        remove the item, hold at(index) instead. */
    QMModel* modelAt (int index) const;
    int size() const;

    /** The list becomes a copy of the given one. */
    void resetItems (const ItemList& newItems);
    /** Swaps two positions (0 to size() - 1); an index with itself still raises "exchange". */
    void exchange (int index1, int index2);

private:
    bool isIndex (int index) const { return index >= 0 && index < static_cast<int> (items.size()); }
    int findItem (const QMVariantPtr& item) const;
    void insertItem (QMVariantPtr item, std::optional<int> index);
    void raiseWithItem (const char* event, const QMVariantPtr& item, int index);

    mutable std::mutex itemsMutex;
    ItemFactory* factory = nullptr;
    ItemList items;
};
