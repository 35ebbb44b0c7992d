#include "NullSigPath.h"

NullSigPath& NullSigPath::instance()
{
    // Never destroyed: models released by other files' static destructors may still talk to it.
    static NullSigPath* const path = new NullSigPath();
    return *path;
}
