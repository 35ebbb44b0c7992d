/*
 * Folds a finished tone match into the cabinet or impulse response block by running their data
 * through the FIR combiner and rewriting the parameter lists. The checks, the reads and the
 * combination come first and may return early; the writes follow and have no early exit. Inputs to
 * the combiner are looked up by parameter id, whereas the writes go by list position. The block
 * pointers held along the way point into items, so no block may be added or removed meanwhile. The
 * tone match block itself stays in the list unchanged.
 */
#include "CabToneMatchCombination.h"

#include "AmpJsonAccess.h"

#include "framework/FxRegistry.h"
#include "framework/IFxCommon.h"
#include "framework/ProcessBlock.h"

#include <cmath>
#include <memory>
#include <vector>

namespace qm::device
{
namespace
{
    /** The combiner's working length: curves and responses longer than this are not combined. */
    constexpr Json::ArrayIndex kWorkLength = 2048;
    /** The values the combined block carries. */
    constexpr Json::ArrayIndex kCombinedLength = 512;
    // Compared with the stored value times 1000, cut to a whole number: 0.4 and 0.4009 both give
    // 400, while 0.3999 gives 399.
    constexpr int kFinishedMatchStage = 400;

    /** The last block of items with this type id. */
    Json::Value* lastBlock (Json::Value& items, const char* typeId)
    {
        Json::Value* found = nullptr;
        for (auto& block : items)
            if (textOf (memberOf (block, "id")) == std::optional<std::string> (typeId))
                found = &block;
        return found;
    }

    /** The value of a block's last parameter with this id, or null. */
    const Json::Value& parameter (const Json::Value& block, int id)
    {
        // The result refers into block or to JsonCpp's shared null, so it must be used or copied
        // before that list is rewritten.
        const Json::Value* found = &Json::Value::nullSingleton();
        const Json::Value& params = memberOf (block, "params");
        if (params.isArray())
            for (const auto& entry : params)
                if (numberOf (memberOf (entry, "id")) == std::optional<double> (double (id)))
                    found = &memberOf (entry, "value");
        return *found;
    }

    /** Every parameter with id 100 says the match is finished (and there is one). */
    bool matchIsFinished (const Json::Value& toneMatch)
    {
        bool any = false;
        for (const auto& entry : memberOf (toneMatch, "params"))
        {
            if (numberOf (memberOf (entry, "id")) != std::optional<double> (100.0))
                continue;
            const auto value = numberOf (memberOf (entry, "value"));
            if (! value || std::trunc (*value * 1000.0) != kFinishedMatchStage)
                return false;
            any = true;
        }
        // Still false when no entry had id 100, so a match without a stage does not pass as
        // finished.
        return any;
    }

    /** The values of a non-empty array of at most kWorkLength numbers, as floats (a non-number
        counts as 0). Empty when the array is missing, empty or too long. */
    std::vector<float> responseOf (const Json::Value& value)
    {
        std::vector<float> out;
        if (! value.isArray() || value.empty() || value.size() > kWorkLength)
            return out;
        for (Json::ArrayIndex i = 0; i < value.size(); ++i)
            out.push_back (float (numberOf (value[i]).value_or (0.0)));
        return out;
    }

    Json::Value entry (int id, const Json::Value& value)
    {
        Json::Value e (Json::objectValue);
        e["id"] = id;
        e["value"] = value;
        return e;
    }

    /** The combiner's result, at most kWorkLength values; empty when it fails. */
    std::vector<float> combine (const std::vector<float>& curve, const std::vector<float>* response, std::optional<float> cabinetLevel)
    {
        std::unique_ptr<DSPLib::IFxCommon> combiner (DSPLib::FxRegistry::createFx ("zunt.combineFIR"));
        if (combiner == nullptr)
            return {};
        if (! combiner->loadData (0, curve.data(), int32_t (curve.size() * sizeof (float))))
            return {};
        if (response != nullptr && ! combiner->loadData (1, response->data(), int32_t (response->size() * sizeof (float))))
            return {};
        if (cabinetLevel)
            combiner->setParameter (0, *cabinetLevel);
        combiner->setParameter (1, response != nullptr ? 1.0f : 0.0f);
        DSPLib::ProcessBlock nothing { 0, 0, nullptr, nullptr, nullptr };
        combiner->process (nothing);

        // Slot 0 took the curve in and is read back for the result, so this must follow process.
        // Sizes are in bytes, capped at 2048 * 4 = 8192; a negative size becomes 0 and so an empty
        // result.
        const int32_t heldBytes = combiner->loadedDataSize (0);
        const int32_t bytes = std::min<int32_t> (heldBytes, int32_t (kWorkLength * sizeof (float)));
        std::vector<float> combined (size_t (std::max (bytes, 0)) / sizeof (float));
        if (combined.empty() || ! combiner->readLoadedData (0, combined.data(), int32_t (combined.size() * sizeof (float))))
            return {};
        return combined;
    }

    // JsonCpp grows the array with nulls when position is past its end, so a short list needs no
    // resizing first.
    void setPosition (Json::Value& params, Json::ArrayIndex position, const Json::Value& value) { params[position] = value; }

    /** The entry at position as an object whose keys can be set (the list grows with null entries
        up to it). */
    Json::Value& objectAt (Json::Value& params, Json::ArrayIndex position)
    {
        Json::Value& slot = params[position];
        if (! slot.isObject())
            slot = Json::Value (Json::objectValue);
        return slot;
    }
} // namespace

void combineCabAndToneMatch (Json::Value& items)
{
    if (! items.isArray() || items.empty())
        return;
    Json::Value* toneMatch = lastBlock (items, "zunt.toneMatching");
    if (toneMatch == nullptr || ! matchIsFinished (*toneMatch))
        return;
    Json::Value* cab = lastBlock (items, "zunt.cab");
    Json::Value* loader = lastBlock (items, "zunt.IRLoader");
    if (cab == nullptr && loader == nullptr)
        return;
    // Positions are written below: the lists must be lists.
    if ((cab != nullptr && ! memberOf (*cab, "params").isArray()) || (loader != nullptr && ! memberOf (*loader, "params").isArray()))
        return;

    const std::vector<float> curve = responseOf (parameter (*toneMatch, 0));
    if (curve.empty())
        return;
    std::optional<float> cabinetLevel;
    if (cab != nullptr)
    {
        // A missing or non-number level becomes -1 and fails the same test as a negative one; 0 is
        // accepted.
        cabinetLevel = float (numberOf (parameter (*cab, 0)).value_or (-1.0));
        if (*cabinetLevel < 0.0f)
            return;
    }
    std::vector<float> response;
    if (loader != nullptr)
    {
        response = responseOf (parameter (*loader, 8));
        if (response.empty())
            return;
    }
    const std::vector<float> combined = combine (curve, loader != nullptr ? &response : nullptr, cabinetLevel);
    if (combined.empty())
        return;

    // Only now is anything changed.
    const Json::Value matchSettings[5] = { parameter (*toneMatch, 4), parameter (*toneMatch, 5), parameter (*toneMatch, 6),
                                           parameter (*toneMatch, 7), parameter (*toneMatch, 8) };
    if (cab != nullptr)
    {
        Json::Value& params = (*cab)["params"];
        for (Json::ArrayIndex position = 11; position <= 18; ++position)
            setPosition (params, position, entry (int (position), 0));
    }
    if (loader != nullptr)
    {
        Json::Value& params = (*loader)["params"];
        const Json::Value former = params;
        // Positions 12 to 18 take the values formerly at 0 to 6, by place and not by id; a list
        // too short for that gives null. This must precede the writes to 6 to 10 below: when the
        // loader is also the target, those replace position 6, whose old value belongs at 18.
        for (Json::ArrayIndex position = 11; position <= 18; ++position)
        {
            Json::Value& slot = objectAt (params, position);
            slot["id"] = int (position);
            slot["value"] = position == 11 ? Json::Value (1) : memberOf (former.get (position - 12, Json::Value()), "value");
        }
    }
    // With both blocks present the cabinet becomes the combined block and the loader keeps its
    // type id, changed only at 11 to 18; without a cabinet the loader itself is converted.
    Json::Value& target = cab != nullptr ? *cab : *loader;
    target["id"] = "zunt.CabAMCombine";
    Json::Value& params = target["params"];
    for (Json::ArrayIndex position = 6; position <= 10; ++position)
    {
        Json::Value& slot = objectAt (params, position);
        slot["id"] = int (position);
        // Position 6 takes match parameter 4 and position 10 takes parameter 8. A setting the
        // match lacks leaves the slot's value as it was.
        const Json::Value& setting = matchSettings[position - 6];
        if (! setting.isNull())
            slot["value"] = setting;
    }
    // The length is fixed at 512: a 2048-value result loses its last 1536 values, and one of 300
    // gains 212 zeros.
    Json::Value values (Json::arrayValue);
    for (Json::ArrayIndex i = 0; i < kCombinedLength; ++i)
        values.append (i < combined.size() ? double (combined[i]) : 0.0);
    setPosition (params, 19, entry (100, values));
}
} // namespace qm::device
