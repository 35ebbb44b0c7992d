#include "PipePair.h"

#include "PosixPipe.h"

using zunt::platform::closeDescriptor;

void createPipePair (PipePair& pair)
{
    zunt::platform::PipeEnds childToUs, usToChild;
    zunt::platform::createPipe (childToUs);
    zunt::platform::createPipe (usToChild);

    pair.ourRead = childToUs.readEnd;
    pair.childWrite = childToUs.writeEnd;
    pair.childRead = usToChild.readEnd;
    pair.ourWrite = usToChild.writeEnd;
}

void closePipePair (PipePair& pair)
{
    closeDescriptor (pair.ourRead);
    closeDescriptor (pair.childWrite);
    closeDescriptor (pair.childRead);
    closeDescriptor (pair.ourWrite);
}
