#include "AmpModel.h"

#include "PanelModel.h"
#include "SigPathModel.h"

namespace
{
const char* const kSigPathKey = "sigPath";
const char* const kControlPanelKey = "controlPanel";
} // namespace

AmpModel::AmpModel() = default;

QMModel::AttributeMap AmpModel::defaults() const
{
    return { { kSigPathKey, makeModelVariant<SigPathModel>() }, { kControlPanelKey, makeModelVariant<PanelModel>() } };
}

void AmpModel::deserializeJson (const Json::Value& json)
{
    {
        Json::Value copy = json;
        std::lock_guard<std::mutex> lock (storedDataMutex);
        std::swap (lastData, copy);
    }
    deserializeJsonKeys ({ kSigPathKey }, json);
}

Json::Value AmpModel::serializeToJson()
{
    return serializeJsonKeys ({ kSigPathKey });
}

SigPathModel* AmpModel::sigPath()
{
    return dynamic_cast<SigPathModel*> (asModel (get (kSigPathKey)));
}

PanelModel* AmpModel::controlPanel()
{
    return dynamic_cast<PanelModel*> (asModel (get (kControlPanelKey)));
}

Json::Value AmpModel::storedData() const
{
    std::lock_guard<std::mutex> lock (storedDataMutex);
    return lastData;
}
