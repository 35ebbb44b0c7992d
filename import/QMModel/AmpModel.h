#pragma once

#include "QMModel.h"

#include <mutex>

class PanelModel;
class SigPathModel;

/** One amp: its signal path ("sigPath") and its control panel ("controlPanel"), both made anew by
    every reset (which leaves the new signal path unbound), plus its identity ("ampId", "ampName",
    "ampCategory", set by the loads). Its JSON, the amp data, is {"sigPath": ...}; the panel is
    kept in the amp folder's template file apart from it.

    Threads: any thread (the QMModel rules); the copy of the amp data read last is guarded by the
    model's own lock. */
class AmpModel : public QMModel
{
public:
    AmpModel();

    AttributeMap defaults() const override;
    std::string toString() const override { return "AmpModel"; }
    /** Keeps a copy of the amp data, then the signal path reads its member "sigPath". */
    void deserializeJson (const Json::Value& json) override;
    Json::Value serializeToJson() override;

    /** Borrowed: valid until the next reset. */
    SigPathModel* sigPath();
    PanelModel* controlPanel();

    /** A copy of the amp data read last; null before the first reading (a reset keeps it). */
    Json::Value storedData() const;

private:
    mutable std::mutex storedDataMutex;
    Json::Value lastData;
};
