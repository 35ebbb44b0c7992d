// The fixed tables that turn a control of the unit into a block parameter, read through their
// lookups.

#include "UnitControlCodes.h"

#include <gtest/gtest.h>

#include <optional>

using namespace qm::device;

TEST (UnitControlCodes, NotificationKindsMapPreampAndPowerAmpCodes)
{
    const struct
    {
        int blockCode, kind, parameterIndex;
    } cases[] {
        { 2, 12, 0 }, { 0, 12, 9 }, { 1, 12, -1 }, { 3, 12, -1 }, { 8, 14, 11 }, { 11, 14, 6 },
        { 8, 12, -1 }, { 0, 13, -1 }, { 2, 14, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lookupDeviceParam (c.blockCode, c.kind), c.parameterIndex) << c.blockCode << " / " << c.kind;
}

TEST (UnitControlCodes, KnobTablesGiveTheParameterOfTheCurrentBlock)
{
    enum class Table
    {
        preamp,
        powerAmp,
        tonestack,
    };
    struct Case
    {
        Table table;
        int controlCode, key;
        /** nullopt: the table lacks the control code. */
        std::optional<int> parameterIndex;
    };
    const Case cases[] {
        { Table::preamp, 2, 0, 14 },
        { Table::preamp, 3, 3, 6 },
        { Table::preamp, 7, 1, 4 },
        { Table::preamp, 2, 9, 0 }, // a block code without an entry gives parameter 0
        { Table::preamp, 5, 0, std::nullopt },
        { Table::powerAmp, 5, 9, -1 },
        { Table::powerAmp, 10, 8, 13 },
        { Table::powerAmp, 11, 11, 3 },
        { Table::powerAmp, 4, 0, 0 },
        { Table::powerAmp, 2, 8, std::nullopt },
        { Table::tonestack, 12, 14, 5 },
        { Table::tonestack, 12, 3, 3 }, // any other type takes the default entry
        { Table::tonestack, 9, 10, 3 },
        { Table::tonestack, 9, 0, 2 },
        { Table::tonestack, 8, 9, 1 },
        { Table::tonestack, 10, 9, std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (int (c.table)) + ": " + std::to_string (c.controlCode) + " / " + std::to_string (c.key));
        int parameterIndex = -99;
        bool found = false;
        bool mapped = false;
        switch (c.table)
        {
            case Table::preamp:
                found = lookupKnobParam (c.controlCode, c.key, parameterIndex);
                mapped = hasKnobParamMap (c.controlCode);
                break;
            case Table::powerAmp:
                found = lookupKnobParam2 (c.controlCode, c.key, parameterIndex);
                mapped = hasKnobParamMap2 (c.controlCode);
                break;
            case Table::tonestack:
                found = lookupKnobValue (c.controlCode, c.key, parameterIndex);
                mapped = hasKnobValueMap (c.controlCode);
                break;
        }
        EXPECT_EQ (found, c.parameterIndex.has_value());
        EXPECT_EQ (mapped, c.parameterIndex.has_value());
        EXPECT_EQ (parameterIndex, c.parameterIndex.value_or (-99)) << "a miss leaves the output alone";
    }
}

// The tables are constant data: usable in constant expressions, so nothing builds them at run time.
static_assert (PreampKnobTable.find (2) != nullptr && PreampKnobTable.find (2)->find (0)->parameterIndex == 14);
static_assert (DeviceParamTable.find (14)->find (10)->parameterIndex == 7);
