#pragma once

#include "FxFactory.h"

#include <string>
#include <vector>

namespace DSPLib
{
/** What the registry knows of one type id, as data: the class behind it, that class's parameter
    count (kVariableParameterCount where it depends on a setting) and channel mode. A row whose
    class is not part of this build has no factory. */
struct FxTypeInfo
{
    static constexpr int kVariableParameterCount = -1;

    const char* id;
    const char* className;
    int numParameters;
    int channelMode;
    IFxFactory* factory;
};

/** The only way effects come into being: a case-sensitive type id ("Plexi", "zunt.preamp") maps
    to the factory of one effect class. The table is built once, thread-safely, on first use. */
class FxRegistry
{
public:
    /** Any thread: a new effect of the id's class, owned by the caller; null for an id that is not
        registered or whose class is not part of this build. */
    static IFxCommon* createFx (const std::string& id);
    /** Byte size of the id's class; 0 when there is none. */
    static size_t getFxSize (const std::string& id);
    /** Every registered id in ascending byte order. */
    static std::vector<std::string> getFxIds();
    /** The table row of an id, or null. */
    static const FxTypeInfo* findType (const std::string& id);
    /** Every row, in the table's own order. */
    static const std::vector<FxTypeInfo>& getTypeTable();
    /** Builds the map if it is not built yet; the other calls do it themselves. */
    static void registerAll();
};
} // namespace DSPLib
