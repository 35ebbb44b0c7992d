/*
 * Holds the bottom bar's state as attributes and moves it between JSON and nested models. One key
 * list drives both reading and writing, so a key added there takes part in both. Typed accessors
 * find the nested models through the same attribute names. The defaults from the application model
 * file come in through deserializeJson() like any other JSON.
 */
#include "BottomBarModel.h"

#include "BlockModel.h"
#include "LevelControlModel.h"
#include "NoiseGateModel.h"
#include "RoomControlModel.h"
#include "ZuntAmpHelper.h"

#include <cstdio>

QMModel::AttributeMap BottomBarModel::defaults() const
{
    return { { "inputLevelLock", makeVariant (true) },
             { "inputLevel", makeModelVariant<LevelControlModel>() },
             { "outputLevel", makeModelVariant<LevelControlModel>() },
             { "noisegate", makeModelVariant<NoiseGateModel>() },
             { "roomControl", makeModelVariant<RoomControlModel>() },
             { "humReduction", makeModelVariant<BlockModel>() } };
}

const QMModel::KeyList& BottomBarModel::jsonKeys()
{
    // Built by the lambda on the first call; C++ makes the initialisation of a local static
    // thread-safe, and the list is constant afterwards.
    static const KeyList keys = []
    {
        KeyList list { "inputLevelLock", "inputLevel", "outputLevel", "noisegate", "roomControl", "humReduction" };
        for (int i = 1; i <= kQuickPresetCount; ++i)
        {
            char key[32];
            std::snprintf (key, sizeof (key), "quickPreset_%d", i);
            list.emplace_back (key);
        }
        return list;
    }();
    return keys;
}

void BottomBarModel::deserializeJson (const Json::Value& json)
{
    deserializeJsonKeys (jsonKeys(), json);
}

Json::Value BottomBarModel::serializeToJson()
{
    // Only the keys the model holds: a quick preset never set is not created by asking for it.
    KeyList held;
    // Filtering keeps the order of jsonKeys(): with only the third preset set, the list is the six
    // fixed keys and "quickPreset_3", if all six are held.
    for (const auto& key : jsonKeys())
        if (has (key))
            held.push_back (key);
    return serializeJsonKeys (held);
}

LevelControlModel* BottomBarModel::inputLevel()
{
    // dynamic_cast gives null for a model of another type, here and in the accessors below, so
    // callers must check the result.
    return dynamic_cast<LevelControlModel*> (asModel (get ("inputLevel")));
}

LevelControlModel* BottomBarModel::outputLevel()
{
    return dynamic_cast<LevelControlModel*> (asModel (get ("outputLevel")));
}

NoiseGateModel* BottomBarModel::noiseGate()
{
    return dynamic_cast<NoiseGateModel*> (asModel (get ("noisegate")));
}

RoomControlModel* BottomBarModel::roomControl()
{
    return dynamic_cast<RoomControlModel*> (asModel (get ("roomControl")));
}

BlockModel* BottomBarModel::humReduction()
{
    return dynamic_cast<BlockModel*> (asModel (get ("humReduction")));
}

void BottomBarModel::loadDefaults()
{
    Json::Value model;
    // The isObject() test guards the lookup by name, which JsonCpp rejects on an array or a
    // number. A file without "bottomBar" passes a null value on.
    if (ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (ZuntAmpHelper::getFactoryAppModelPath()), model) && model.isObject())
        deserializeJson (model["bottomBar"]);
}
