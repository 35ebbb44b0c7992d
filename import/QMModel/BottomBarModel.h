#pragma once

#include "QMModel.h"

class BlockModel;
class LevelControlModel;
class NoiseGateModel;
class RoomControlModel;

/** The bottom bar: the input-level lock ("inputLevelLock"), the input and output level stages, the
    chain's noise gate, room control and hum reduction ("inputLevel", "outputLevel", "noisegate",
    "roomControl", "humReduction"), and up to eight quick presets ("quickPreset_1" to
    "quickPreset_8"), which exist only once the page has set them.

    Its JSON holds those keys in that order; a quick preset is read and written only while its
    attribute holds a value. The engine's owner binds the five stages' cores after a reset. */
class BottomBarModel : public QMModel
{
public:
    static constexpr int kQuickPresetCount = 8;

    AttributeMap defaults() const override;
    std::string toString() const override { return "BottomBarModel"; }
    void deserializeJson (const Json::Value& json) override;
    Json::Value serializeToJson() override;

    /** The six keys, then the quick presets. */
    static const KeyList& jsonKeys();

    /** Borrowed: valid until the next reset. */
    LevelControlModel* inputLevel();
    LevelControlModel* outputLevel();
    NoiseGateModel* noiseGate();
    RoomControlModel* roomControl();
    BlockModel* humReduction();

    /** Reads the "bottomBar" member of the page set's default application model; nothing when that
        file does not parse. */
    void loadDefaults();
};
