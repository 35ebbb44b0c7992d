# The hardware unit's tests. The glob is recursive: support/ (the fake unit, its port provider, the
# rig that wires them to a device and JUCE's message loop on the main thread) is compiled into the
# same program.
zunt_add_test_suite(zunt_device_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp LIBS zunt_device zunt_juce)
