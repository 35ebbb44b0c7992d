zunt_add_test_suite(zunt_device_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp LIBS zunt_device)
