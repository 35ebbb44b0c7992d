#pragma once

#include "QMCollection.h"

/** Makes the block model of one element of a signal path's JSON from its "id", core included. */
class BlockModelFactory : public QMCollection::ItemFactory
{
public:
    /** Any thread: a new block model; throws SigPathJsonError ("invalid block in json") for a type
        id that the effect library does not know. */
    QMModel* create (const Json::Value& element) override;
};
