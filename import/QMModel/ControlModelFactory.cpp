/*
 * Makes a reset control model; the unique_ptr frees it should reset() throw, and release() hands
 * ownership to the caller.
 */
#include "ControlModelFactory.h"

#include "ControlModel.h"

#include <memory>

QMModel* ControlModelFactory::create (const Json::Value&)
{
    auto control = std::make_unique<ControlModel>();
    control->reset();
    return control.release();
}
