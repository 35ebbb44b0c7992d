#pragma once

#include "ISigPath.h"

/** The signal path of a model bound to no engine: holds nothing and ignores every edit. One
    process-wide instance; stateless, so any thread may use it. */
class NullSigPath : public qm::zunt::ISigPath
{
public:
    /** The process-wide instance, alive from program start to its end. */
    static NullSigPath& instance();

    int size() override { return 0; }
    qm::zunt::IBlock* getBlock (int) override { return nullptr; }
    void insertBlock (qm::zunt::IBlock*, int) override {}
    void removeBlock (int) override {}
    void swapBlocks (int, int) override {}
};
