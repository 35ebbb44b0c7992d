/*
 * Keeps an ordered collection of block models and repeats each structural change on the engine's
 * signal path through the collection's events. reset creates the link: it empties the engine,
 * starts a new collection and attaches the listeners, after which code edits the collection and
 * leaves the engine calls to them. Reading JSON goes through readPath, either with a backup to
 * fall back on or, for a staged path, without one. takeBlocksFrom then moves a staged path's
 * blocks into this one.
 */
#include "SigPathModel.h"

#include "BlockModel.h"
#include "BlockModelFactory.h"
#include "KnobDetents.h"
#include "NullSigPath.h"
#include "SigPathJsonError.h"

#include "Log.h"

namespace
{
const char* const kBlocksKey = "blocks";

/** The inactive tone-matching block that short paths gain. */
Json::Value addedToneMatchingEntry()
{
    Json::Value command (Json::objectValue);
    command["id"] = 0;
    command["value"] = 0;
    Json::Value entry (Json::objectValue);
    entry["id"] = BlockModel::kToneMatchingId;
    entry["isActive"] = false;
    entry["name"] = "";
    entry["selected"] = false;
    entry["params"] = Json::Value (Json::arrayValue);
    entry["params"].append (command);
    return entry;
}

bool holdsToneMatching (const Json::Value& items)
{
    // The id is compared as a JSON value, not converted to text, so an id of another type simply
    // does not match and cannot throw.
    for (const auto& item : items)
        if (item.isObject() && item["id"] == Json::Value (BlockModel::kToneMatchingId))
            return true;
    return false;
}

BlockModel* blockOf (const QMVariantPtr& item)
{
    // The cast gives null both for an empty value and for a model that is no block, so callers
    // need a single check.
    return dynamic_cast<BlockModel*> (asModel (item));
}
} // namespace

// The engine pointer is never null: NullSigPath stands in until a path is bound, so the listeners
// can call through it without a check.
SigPathModel::SigPathModel() : core (&NullSigPath::instance()) {}

SigPathModel::~SigPathModel()
{
    // The base class still holds the collection here, so the block cores are alive while the
    // engine lets go of them.
    detach (get (kBlocksKey));
}

QMModel::AttributeMap SigPathModel::defaults() const
{
    return { { kBlocksKey, makeModelVariant<QMCollection>() } };
}

void SigPathModel::reset()
{
    // This must come first, while the old collection is still the attribute and the old engine
    // path is still bound. After the next two steps there would be no way to reach either.
    detach (get (kBlocksKey));
    QMModel::reset();
    core.store (&NullSigPath::instance());
    // The listeners belong to one collection, so a new collection has to be given its own.
    if (auto* collection = blocks())
        listenTo (*collection);
}

void SigPathModel::detach (const QMVariantPtr& collectionValue)
{
    auto* collection = dynamic_cast<QMCollection*> (asModel (collectionValue));
    if (collection == nullptr)
        return;
    // Only the engine is emptied here; the collection keeps its blocks.
    collection->offAll (this);
    qm::zunt::ISigPath* path = core.load();
    // Going from the last position down keeps the remaining indices valid: three blocks are
    // removed as 2, 1, 0. Going upwards, the positions would shift after the first removal.
    for (int index = collection->size() - 1; index >= 0; --index)
        path->removeBlock (index);
}

void SigPathModel::listenTo (QMCollection& collection)
{
    // Registering under this object is what lets detach drop all three listeners with one offAll.
    // Each listener loads the engine pointer when its event arrives, so a path bound later is used
    // from the next event on.
    collection.on ("add", this, [this] (std::string, void*, const AttributeMap& args, void*)
    {
        BlockModel* block = blockOf (getEventArg (args, "item"));
        if (block == nullptr)
            return;
        core.load()->insertBlock (block->getCore(), asInt (getEventArg (args, "index")));
        log (__FILE__, __LINE__, "on block %s added", block->getString ("id").c_str());
    });
    collection.on ("remove", this, [this] (std::string, void*, const AttributeMap& args, void*)
    {
        core.load()->removeBlock (asInt (getEventArg (args, "index")));
    });
    collection.on ("exchange", this, [this] (std::string, void*, const AttributeMap& args, void*)
    {
        core.load()->swapBlocks (asInt (getEventArg (args, "index1")), asInt (getEventArg (args, "index2")));
    });
}

void SigPathModel::setSigPath (qm::zunt::ISigPath* path)
{
    core.store (path != nullptr ? path : &NullSigPath::instance());
}

QMCollection* SigPathModel::blocks()
{
    // The value returned by get is released on return, so the pointer relies on the model's own
    // attribute to keep the collection alive.
    return dynamic_cast<QMCollection*> (asModel (get (kBlocksKey)));
}

int SigPathModel::blockCount()
{
    // The local shared pointer keeps the collection alive until the function returns, even if the
    // attribute is replaced meanwhile. The other methods that hold the value in a local do it for
    // the same reason.
    const auto value = get (kBlocksKey);
    auto* collection = dynamic_cast<QMCollection*> (asModel (value));
    return collection != nullptr ? collection->size() : 0;
}

BlockModel* SigPathModel::blockAt (int index)
{
    const auto value = get (kBlocksKey);
    auto* collection = dynamic_cast<QMCollection*> (asModel (value));
    return collection != nullptr ? blockOf (collection->at (index)) : nullptr;
}

BlockModel* SigPathModel::findBlockWhere (const std::function<bool (const std::string&)>& matches)
{
    const auto value = get (kBlocksKey);
    auto* collection = dynamic_cast<QMCollection*> (asModel (value));
    if (collection == nullptr)
        return nullptr;
    for (int i = 0, count = collection->size(); i < count; ++i)
        if (BlockModel* block = blockOf (collection->at (i)); block != nullptr && matches (block->getString ("id")))
            return block;
    return nullptr;
}

BlockModel* SigPathModel::findBlock (const std::string& typeId)
{
    return findBlockWhere ([&] (const std::string& id) { return id == typeId; });
}

BlockModel* SigPathModel::findPreamp()
{
    return findBlockWhere ([] (const std::string& id) { return id.find ("preamp") != std::string::npos; });
}

BlockModel* SigPathModel::findPoweramp()
{
    return findBlockWhere ([] (const std::string& id) { return id.find ("poweramp") != std::string::npos; });
}

void SigPathModel::exchangeBlocks (int index1, int index2)
{
    if (auto* collection = blocks())
        collection->exchange (index1, index2);
}

void SigPathModel::dropAddedToneMatching()
{
    // The exchange reads and clears the flag in one step, so a second call does nothing, even when
    // the first one found another block at the end and removed nothing.
    if (! addedToneMatching.exchange (false))
        return;
    const auto value = get (kBlocksKey);
    auto* collection = dynamic_cast<QMCollection*> (asModel (value));
    if (collection == nullptr)
        return;
    // Blocks may have been moved since: only the tone-matching block itself is ever dropped.
    const int last = collection->size() - 1;
    BlockModel* block = blockOf (collection->at (last));
    if (block != nullptr && block->getString ("id") == BlockModel::kToneMatchingId)
        collection->removeAt (last);
}

std::vector<float> SigPathModel::getKnobStopAt (const std::string& typeId, int parameterIndex)
{
    return KnobDetents::shared()->stopsOf (typeId, parameterIndex);
}

Json::Value SigPathModel::serializeToJson()
{
    return serializeJsonKeys ({ kBlocksKey });
}

void SigPathModel::deserializeJson (const Json::Value& json)
{
    // The backup has to be taken before reading, because readPath removes the current blocks
    // before it builds the new ones.
    const Json::Value backup = serializeToJson();
    try
    {
        readPath (json);
    }
    catch (const SigPathJsonError& error)
    {
        log (__FILE__, __LINE__, "[ERROR] signal path: %s, restoring the previous blocks", error.what());
        try
        {
            readPath (backup);
        }
        catch (const SigPathJsonError& again)
        {
            // The backup was written from blocks that existed a moment ago; only a broken effect
            // library could refuse them.
            log (__FILE__, __LINE__, "[ERROR] signal path: the previous blocks cannot be restored: %s", again.what());
        }
    }
}

void SigPathModel::readPath (const Json::Value& json)
{
    // JSON that is no object counts as having no blocks. Both checks come before the first
    // removal, so a path refused here has not lost a block.
    const Json::Value& given = json.isObject() ? json[kBlocksKey] : Json::Value::nullSingleton();
    if (given.isNull())
        throw SigPathJsonError ("no blocks in json");
    if (! given.isObject())
        throw SigPathJsonError ("invalid block in json");

    const auto value = get (kBlocksKey);
    auto* collection = dynamic_cast<QMCollection*> (asModel (value));
    if (collection == nullptr)
        return;

    // Blocks go one at a time through removeAt so that the "remove" event for position 0 takes
    // each one out of the engine too.
    while (collection->size() > 0)
        collection->removeAt (0);
    addedToneMatching = false;

    // A short path gains the tone-matching block only when it has none: a path saved with the
    // appended block reads back with the same blocks, so saving and reading again is stable.
    const Json::Value& items = given["items"];
    const Json::ArrayIndex count = items.isArray() ? items.size() : 0;
    Json::Value extended;
    // Seven blocks without tone matching become eight, and eight stay eight. Three blocks that
    // include tone matching stay three.
    if (count < Json::ArrayIndex (kMinimumBlocksWithoutToneMatching) && ! (items.isArray() && holdsToneMatching (items)))
    {
        extended = Json::Value (Json::objectValue);
        // Missing items, or items that are no array, count as an empty path, which then holds just
        // the tone-matching block.
        extended["items"] = items.isArray() ? items : Json::Value (Json::arrayValue);
        extended["items"].append (addedToneMatchingEntry());
        addedToneMatching = true;
    }

    BlockModelFactory factory;
    collection->setFactory (&factory);
    // A null extended means that nothing was appended, so the given JSON is read directly without
    // a copy.
    collection->deserializeJson (extended.isNull() ? given : extended);

    selectFromBlocks (*collection);
    // Raised last, so listeners find the new blocks and "selBlock" already in place.
    trigger ("didDeserializeJson", {}, nullptr);
}

void SigPathModel::selectFromBlocks (QMCollection& collection)
{
    // Cleared first, so that a path with no selected block does not keep the id of one that is
    // gone.
    set ("selBlock", QMVariantPtr(), nullptr);
    for (int i = 0, n = collection.size(); i < n; ++i)
    {
        if (BlockModel* block = blockOf (collection.at (i)); block != nullptr && block->isSelected())
        {
            set ("selBlock", block->get ("id"), nullptr);
            break;
        }
    }
}

void SigPathModel::readStaged (const Json::Value& json)
{
    readPath (json);
}

void SigPathModel::takeBlocksFrom (SigPathModel& staged)
{
    const auto value = get (kBlocksKey);
    const auto stagedValue = staged.get (kBlocksKey);
    auto* collection = dynamic_cast<QMCollection*> (asModel (value));
    auto* stagedCollection = dynamic_cast<QMCollection*> (asModel (stagedValue));
    // Taking from the same collection has to be ruled out, because the loop below would empty the
    // source before anything was moved.
    if (collection == nullptr || stagedCollection == nullptr || collection == stagedCollection)
        return;

    while (collection->size() > 0)
        collection->removeAt (0);
    // Each block is held here between the two collections, so it lives through the move; leaving
    // the staged path touches no engine, entering this one inserts its core.
    while (stagedCollection->size() > 0)
    {
        const QMVariantPtr block = stagedCollection->at (0);
        stagedCollection->removeAt (0);
        collection->add (block);
    }
    // The flag moves along with the blocks: this path can still drop the appended block later, and
    // the emptied staged path no longer claims to have one.
    addedToneMatching = staged.addedToneMatching.exchange (false);
    selectFromBlocks (*collection);
    trigger ("didDeserializeJson", {}, nullptr);
}
