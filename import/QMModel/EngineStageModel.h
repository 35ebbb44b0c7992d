#pragma once

#include "BlockModel.h"

/** A block model of one of the chain's fixed stages (noise gate, room control), whose core is the
    engine's own block: it never owns nor deletes it. Reading its JSON passes on only the parameter
    values that differ from the engine's, so a page that writes back what it read raises no
    parameter change. */
class EngineStageModel : public BlockModel
{
public:
    /** Never deletes the core; logs when it finds itself owning one. */
    ~EngineStageModel() override;

    std::string toString() const override { return modelName; }
    bool ownsCore() const override { return false; }
    /** Each "params" value that differs from the core's (or where either is NaN) is set; then
        "isActive", "selected", "id" and "name" (a missing "isActive" switches the stage off). */
    void deserializeJson (const Json::Value& json) override;

protected:
    explicit EngineStageModel (const char* name);

private:
    const char* const modelName;
};
