#pragma once

/** The two pipes between this process and a child. The child ends are handed to the child
    when it is started (as its standard handles or as descriptor numbers in its start data);
    the other two stay here. All four are -1 until createPipePair has filled them. */
struct PipePair
{
    int ourRead = -1;    // pipe 1, child to us: read end
    int childWrite = -1; // pipe 1: write end, for the child
    int childRead = -1;  // pipe 2, us to child: read end, for the child
    int ourWrite = -1;   // pipe 2: write end
};

/** Any thread. Fills the pair with two new pipes. None of the ends is inherited by a child on
    its own: a child receives exactly the ends it is started with, so pipes made at the same
    time for two page hosts never reach the wrong one. An end that could not be made stays -1
    and fails its first transfer with CPipeException. */
void createPipePair (PipePair& pair);

/** Closes every end of the pair that is open and sets it to -1. */
void closePipePair (PipePair& pair);
