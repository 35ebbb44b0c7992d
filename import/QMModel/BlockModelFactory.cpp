/*
 * Turns one JSON element into a block model through its type id, and turns a null result of that
 * lookup into an exception.
 */
#include "BlockModelFactory.h"

#include "BlockModel.h"
#include "SigPathJsonError.h"

QMModel* BlockModelFactory::create (const Json::Value& element)
{
    // JsonCpp rejects a lookup by name on a value that is neither an object nor null, so such
    // elements read as null here.
    const Json::Value& id = element.isObject() ? element["id"] : Json::Value::nullSingleton();
    BlockModel* block = BlockModel::create (id.isString() ? id.asString() : std::string());
    if (block == nullptr)
        throw SigPathJsonError ("invalid block in json");
    return block;
}
