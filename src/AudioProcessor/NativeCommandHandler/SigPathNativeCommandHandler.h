#pragma once

#include "NativeCommandHandler.h"

#include <cstdint>
#include <map>
#include <mutex>

class BlockModel;
class SigPathModel;

namespace qm::zunt
{
class IBlock;
}

/** The page's "SigPath" namespace: the block count of the current amp's signal path, opaque
    handles of its blocks, swapping two blocks, the selected block.

    A handle ({"high", "low"}: the two signed 32-bit halves of a 64-bit number) names a block's
    audio core by an id this handler hands out, 1, 2, 3 ... in order of first request, never by
    its address; a block without a core gives 0 and 0.

    Threads: the commands run on the web view's pipe thread; the id table has its own lock. */
class SigPathNativeCommandHandler : public NativeCommandHandler
{
public:
    /** The signal path lives as long as the handler (loading another amp refills it in place). */
    SigPathNativeCommandHandler (SigPathModel& sigPath, QMAudioEditor* editor);

private:
    void countOfFxOnPath (NativeContext& context);
    void getFxOnPath (NativeContext& context);
    void createFx (NativeContext& context);
    void exchangeFx (NativeContext& context);
    void getSelectedFx (NativeContext& context);

    /** The handle of the block, into result. */
    void writeHandle (BlockModel& block, Json::Value& result);

    SigPathModel& sigPath;
    QMAudioEditor* editor;

    std::mutex idLock;
    std::map<const qm::zunt::IBlock*, uint64_t> ids;
    uint64_t lastId = 0;
};
