// A library for the crash tests: it stands for our own module, a fault inside it is ours.

extern "C" __attribute__ ((visibility ("default"))) const void* crashFixtureAnchor()
{
    return reinterpret_cast<const void*> (&crashFixtureAnchor);
}

extern "C" __attribute__ ((visibility ("default"), noinline)) void crashFixtureSegfault()
{
    // The compiler cannot see that this is null, so the store stays a real fault.
    static volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}
