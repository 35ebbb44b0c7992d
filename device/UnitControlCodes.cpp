#include "UnitControlCodes.h"

namespace qm::device
{
namespace
{
    template <std::size_t Rows>
    bool lookupBlockEntry (const ControlCodeTable<Rows>& table, int controlCode, int blockCode, int& parameterIndex)
    {
        const ControlCodeRow* row = table.find (controlCode);
        if (row == nullptr)
            return false;
        const ControlCodeEntry* entry = row->find (blockCode);
        parameterIndex = entry != nullptr ? entry->parameterIndex : 0;
        return true;
    }
} // namespace

int lookupDeviceParam (int blockCode, int notificationKind)
{
    const ControlCodeRow* row = DeviceParamTable.find (notificationKind);
    const ControlCodeEntry* entry = row != nullptr ? row->find (blockCode) : nullptr;
    return entry != nullptr ? entry->parameterIndex : -1;
}

bool hasKnobParamMap (int controlCode) { return PreampKnobTable.find (controlCode) != nullptr; }
bool hasKnobParamMap2 (int controlCode) { return PowerAmpKnobTable.find (controlCode) != nullptr; }
bool hasKnobValueMap (int controlCode) { return TonestackKnobTable.find (controlCode) != nullptr; }

bool lookupKnobParam (int controlCode, int blockCode, int& parameterIndex)
{
    return lookupBlockEntry (PreampKnobTable, controlCode, blockCode, parameterIndex);
}

bool lookupKnobParam2 (int controlCode, int blockCode, int& parameterIndex)
{
    return lookupBlockEntry (PowerAmpKnobTable, controlCode, blockCode, parameterIndex);
}

bool lookupKnobValue (int controlCode, int tonestackType, int& parameterIndex)
{
    const ControlCodeRow* row = TonestackKnobTable.find (controlCode);
    if (row == nullptr)
        return false;
    const ControlCodeEntry* entry = row->find (tonestackType);
    if (entry == nullptr)
        entry = row->find (kAnyTonestackType);
    parameterIndex = entry != nullptr ? entry->parameterIndex : 0;
    return true;
}
} // namespace qm::device
