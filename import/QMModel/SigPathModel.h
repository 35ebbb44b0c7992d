#pragma once

#include "QMCollection.h"

#include "ISigPath.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class BlockModel;

/** The model of an amp's serial signal path: the block models in "blocks" (a collection) and the
    type id of the selected block in "selBlock" (set by the first JSON reading).

    Every structural change of the collection is mirrored into the engine's signal path: an added
    block's core is inserted at the same position, a removed position is removed, two exchanged
    positions are swapped. Until the engine binds it the model talks to NullSigPath. Blocks leave
    the engine before their models (and with them their cores) go: a removed block through the
    "remove" event, and every block when the path is reset or destroyed.

    Reading JSON rebuilds the whole path; a path of fewer than 8 blocks without a tone-matching
    block gains an inactive one at its end, so that every amp can be tone-matched. A path that
    cannot be read leaves the previous one in place.

    Threads: any thread, one structural edit of a path at a time (reading, adding, removing and
    exchanging blocks come from the thread that loads the amp or runs the page's commands): the
    engine follows the events in the order they are raised. The engine pointer and the
    tone-matching flag are atomics. */
class SigPathModel : public QMModel
{
public:
    static constexpr int kMinimumBlocksWithoutToneMatching = 8;

    SigPathModel();
    /** Takes its blocks out of the engine first. */
    ~SigPathModel() override;

    /** {"blocks": a new empty collection}. */
    AttributeMap defaults() const override;
    std::string toString() const override { return "SigPathModel"; }
    /** Takes the blocks out of the engine, then a new empty path, unbound (NullSigPath). */
    void reset() override;
    /** Rebuilds the path from {"blocks": {"items": [block entries]}}; restores the previous path when
        that fails. Raises the collection's "remove" and "add" events, "change:selBlock" and last
        "didDeserializeJson". */
    void deserializeJson (const Json::Value& json) override;
    /** {"blocks": {"items": [...]}}; "selBlock" is not written. */
    Json::Value serializeToJson() override;

    /** Reads a path as deserializeJson does, but one that cannot be read is not restored: the
        SigPathJsonError, or the JSON library's error, reaches the caller, the path as far as it was
        built. For a staged path, read off the engine and thrown away when the reading fails. */
    void readStaged (const Json::Value& json);
    /** Takes over the blocks of a staged path, in order, with what its reading left (the appended
        tone-matching block, "selBlock"): this path's blocks leave the engine and the new ones enter
        it, with the events a reading raises. The staged path is left empty. */
    void takeBlocksFrom (SigPathModel& staged);

    /** Binds the engine's signal path (null unbinds). Copies nothing: blocks already in the model
        are not inserted. Not owned; whoever destroys the bound path unbinds it first. */
    void setSigPath (qm::zunt::ISigPath* path);
    qm::zunt::ISigPath* getSigPath() const { return core.load(); }

    /** Borrowed: valid until the next reset. */
    QMCollection* blocks();
    int blockCount();
    /** The block at index, or null outside the path. Borrowed: see QMCollection::modelAt. */
    BlockModel* blockAt (int index);
    /** The first block whose "id" is exactly the type id. */
    BlockModel* findBlock (const std::string& typeId);
    /** The first block whose "id" contains "preamp" / "poweramp". */
    BlockModel* findPreamp();
    BlockModel* findPoweramp();
    void exchangeBlocks (int index1, int index2);

    /** Whether the last reading appended the tone-matching block. */
    bool hasAddedToneMatching() const { return addedToneMatching.load(); }
    /** Removes the tone-matching block that the last reading appended, when it is still the last
        block; nothing otherwise. Once only: the flag is cleared. */
    void dropAddedToneMatching();

    /** Any thread: the detents of a knob of a preamp or power amp (KnobDetents::shared()). */
    static std::vector<float> getKnobStopAt (const std::string& typeId, int parameterIndex);

private:
    /** The reading proper; throws SigPathJsonError for a path that cannot be read. */
    void readPath (const Json::Value& json);
    void listenTo (QMCollection& collection);
    /** "selBlock" := empty, then the "id" of the first selected block, if any. */
    void selectFromBlocks (QMCollection& collection);
    /** Takes every block of the collection out of the engine, last first, and stops listening to it. */
    void detach (const QMVariantPtr& collectionValue);
    BlockModel* findBlockWhere (const std::function<bool (const std::string&)>& matches);

    std::atomic<qm::zunt::ISigPath*> core;
    std::atomic<bool> addedToneMatching { false };
};
