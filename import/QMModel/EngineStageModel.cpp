/*
 * Loads a fixed engine stage from JSON while leaving alone the parameters that already hold the
 * wanted value. Parameters are compared and set one by one first, then the plain attributes are
 * read.
 */
#include "EngineStageModel.h"

#include "Log.h"

#include <cmath>

// Only the pointer is kept, so the name must outlive the model, as a string literal does.
EngineStageModel::EngineStageModel (const char* name) : modelName (name) {}

EngineStageModel::~EngineStageModel()
{
    if (dropCoreWithoutDeleting())
        log (__FILE__, __LINE__, "%s: _ownCore is true, this is not possible", modelName);
}

void EngineStageModel::deserializeJson (const Json::Value& json)
{
    const Json::Value& params = json.isObject() ? json["params"] : Json::Value::nullSingleton();
    for (const auto& param : params)
    {
        if (! param.isObject() || ! param.isMember ("id") || ! param.isMember ("value"))
            continue;
        const int id = param["id"].asInt();
        // Narrowed to float before the exact comparison below: a JSON 0.1 becomes 0.1f and so
        // equals an engine value of 0.1f, which a double would not.
        const auto value = static_cast<float> (param["value"].asDouble());
        const float current = getParam (id);
        if (current != value || std::isnan (current) || std::isnan (value))
            setParam (id, value, nullptr);
    }
    deserializeJsonKeys ({ "isActive", "selected", "id", "name" }, json);
}
