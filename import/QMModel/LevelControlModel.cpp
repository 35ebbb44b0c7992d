/*
 * Keeps a level knob and an engine level stage in step: the attribute is a knob position, the core
 * takes dB, and a curve translates both ways. While a core is bound, reads are answered from it
 * rather than from the stored attribute. The curve exists only after reset() has run; until then
 * reads fall back to the stored value and changes do not reach the core.
 */
#include "LevelControlModel.h"

#include <utility>

namespace
{
const char* const kLevelKey = "level";
} // namespace

LevelControlModel::LevelControlModel() = default;

LevelControlModel::~LevelControlModel() = default;

std::unique_ptr<LevelCurve> LevelControlModel::makeCurve()
{
    // Both columns must rise together, since LevelCurve sorts by dB alone and searches positions
    // in that same order. Between points the line is straight: position 0.55 lies halfway from
    // 0.49 to 0.61 and gives 1.2 dB.
    return LevelCurve::create ({ { 12.0f, 1.0f },
                                 { 9.6f, 0.91f },
                                 { 7.2f, 0.82f },
                                 { 4.8f, 0.72f },
                                 { 2.4f, 0.61f },
                                 { 0.0f, 0.49f },
                                 { -2.4f, 0.36f },
                                 { -4.8f, 0.24f },
                                 { -7.2f, 0.16f },
                                 { -9.6f, 0.08f },
                                 { -12.0f, 0.0f } });
}

QMModel::AttributeMap LevelControlModel::defaults() const
{
    return { { kLevelKey, makeVariant (int32_t (0)) } };
}

void LevelControlModel::reset()
{
    // Built before the lock is taken, so readers wait only for the swap.
    std::shared_ptr<const LevelCurve> fresh = makeCurve();
    std::lock_guard<std::mutex> lock (curveMutex);
    std::swap (curve, fresh);
    // The old curve goes with 'fresh' after unlocking, or with the last reader holding it.
}

std::shared_ptr<const LevelCurve> LevelControlModel::currentCurve() const
{
    std::lock_guard<std::mutex> lock (curveMutex);
    // The returned copy keeps the curve alive for the caller even if reset() replaces it
    // meanwhile.
    return curve;
}

void LevelControlModel::setCore (qm::zunt::ILevelControl* newCore)
{
    core.store (newCore);
}

qm::zunt::ILevelControl* LevelControlModel::getCore() const
{
    return core.load();
}

void LevelControlModel::setCoreLevel (float db)
{
    // The pointer is loaded once, so an unbind between the test and the call cannot make it null
    // here.
    if (auto* stage = getCore())
        stage->setLevel (db);
}

QMVariantPtr LevelControlModel::get (const std::string& path)
{
    if (path == kLevelKey)
    {
        auto* stage = getCore();
        const auto levelCurve = currentCurve();
        // A stage at 0 dB reads as position 0.49, whatever the attribute stores.
        if (stage != nullptr && levelCurve != nullptr)
            return makeVariant (levelCurve->dbToPosition (stage->getLevel()));
    }
    return QMModel::get (path);
}

void LevelControlModel::applyChange (const std::string& key, QMVariantPtr oldValue, QMVariantPtr newValue, void* sender)
{
    // A listener that reads "level" during the change is answered from the core, so the core must
    // hold the new level by then. Position 0 sends -12 dB, position 1 sends 12 dB.
    if (key == kLevelKey)
        if (const auto levelCurve = currentCurve())
            setCoreLevel (levelCurve->positionToDb (asFloat (newValue)));
    QMModel::applyChange (key, std::move (oldValue), std::move (newValue), sender);
}

Json::Value LevelControlModel::serializeToJson()
{
    // Only a stored level or a bound core has a position to write; get() would insert the key.
    if (getCore() == nullptr && ! has (kLevelKey))
        return Json::Value (Json::objectValue);
    return serializeJsonKeys ({ kLevelKey });
}

void LevelControlModel::deserializeJson (const Json::Value& json)
{
    // The null test matters because JsonCpp converts null to 0.0, which would move the knob to the
    // bottom instead of leaving it alone.
    if (json.isObject() && json.isMember (kLevelKey) && ! json[kLevelKey].isNull())
        set (kLevelKey, makeVariant (static_cast<float> (json[kLevelKey].asDouble())), nullptr);
}
