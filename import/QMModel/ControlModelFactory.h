#pragma once

#include "QMCollection.h"

/** Makes a fresh control model for every element of a panel's JSON; the collection reads the
    element into it. */
class ControlModelFactory : public QMCollection::ItemFactory
{
public:
    /** Any thread: a new, reset ControlModel. */
    QMModel* create (const Json::Value& element) override;
};
