/*
 * Finds what a command works on by going from the call's processor through app model, project and
 * amp to the signal path and its blocks. The member readers test the type first, because jsoncpp
 * throws when a non-object is indexed by name.
 */
#include "CommandTargets.h"

#include "AmpModel.h"
#include "ProjectModel.h"
#include "QMAudioProcessor.h"
#include "SigPathModel.h"

#include <cmath>
#include <limits>

namespace CommandTargets
{
AmpModel& currentAmp (const NativeContext& context) { return *context.processor->getAppModel().project()->amp(); }

SigPathModel& currentSigPath (const NativeContext& context) { return *currentAmp (context).sigPath(); }

BlockModel* namedBlock (const NativeContext& context)
{
    if (! context.argument.isObject() || ! context.argument["id"].isString())
        return nullptr;
    return currentSigPath (context).findBlock (context.argument["id"].asString());
}

std::string textMember (const Json::Value& argument, const char* name)
{
    if (! argument.isObject() || ! argument[name].isString())
        return {};
    return argument[name].asString();
}

int intMember (const Json::Value& argument, const char* name)
{
    if (! argument.isObject() || ! argument[name].isNumeric())
        return 0;
    // Read as a double because jsoncpp's asInt throws beyond int's range: -2.7 gives -2, 3e9 gives
    // -1.
    const double value = argument[name].asDouble();
    // Out of int's range a page's number means no valid index at all.
    if (! std::isfinite (value) || value < double (std::numeric_limits<int>::min())
        || value > double (std::numeric_limits<int>::max()))
        return -1;
    return int (value);
}
} // namespace CommandTargets
