#include "SigPathImpl.h"

#include "BlockImpl.h"
#include "Log.h"

namespace qm::zunt
{
SigPathImpl::SigPathImpl()
{
    activate();
}

IBlock* SigPathImpl::getBlock (int index)
{
    return dynamic_cast<BlockImpl*> (at (index));
}

void SigPathImpl::insertBlock (IBlock* block, int index)
{
    auto* node = dynamic_cast<BlockImpl*> (block);
    if (node == nullptr)
    {
        // A null node in the list would crash the audio thread at its next block.
        log (__FILE__, __LINE__, "[ERROR] signal path: refused to insert a block that is not an engine block");
        return;
    }
    insert (index, node);
}
} // namespace qm::zunt
