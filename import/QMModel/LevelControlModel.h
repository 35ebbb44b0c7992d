#pragma once

#include "LevelCurve.h"
#include "QMModel.h"

#include "ILevelControl.h"

#include <atomic>
#include <memory>
#include <mutex>

/** The model of the input or the output level stage: "level" is a knob position (0 to 1) that a
    level curve maps to the stage's level in dB. With a core bound, reads of "level" come from the
    core's level and writes reach the core before the change is raised.

    The core belongs to the engine; the model never deletes it. Threads: any thread; the core
    pointer is an atomic and the curve is shared, so no lock is held while the core is called. */
class LevelControlModel : public QMModel
{
public:
    LevelControlModel();
    ~LevelControlModel() override;

    /** {"level": int 0}; reset does not apply them. */
    AttributeMap defaults() const override;
    std::string toString() const override { return "LevelControlModel"; }
    /** Builds the curve again; keeps the attributes as they are (a new model has none). */
    void reset() override;
    /** "level" with a core bound: the position of the core's level. */
    QMVariantPtr get (const std::string& path) override;
    /** "level" when present and not null, as a float. */
    void deserializeJson (const Json::Value& json) override;
    /** {"level": position} from the core, else from the stored value; {} with neither. */
    Json::Value serializeToJson() override;
    /** "level": the core takes the curve's dB of the new position first. */
    void applyChange (const std::string& key, QMVariantPtr oldValue, QMVariantPtr newValue, void* sender) override;

    /** Any thread: the engine's level stage (null unbinds); not owned. */
    void setCore (qm::zunt::ILevelControl* newCore);
    qm::zunt::ILevelControl* getCore() const;
    /** Any thread: the core's setLevel when a core is bound. */
    void setCoreLevel (float db);

    /** The knob-position-to-dB curve of every level stage. */
    static std::unique_ptr<LevelCurve> makeCurve();

private:
    std::shared_ptr<const LevelCurve> currentCurve() const;

    std::atomic<qm::zunt::ILevelControl*> core { nullptr };
    mutable std::mutex curveMutex;
    std::shared_ptr<const LevelCurve> curve;
};
