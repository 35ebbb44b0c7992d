# The editor's side of the hardware unit: a real processor and editor with a recording web view,
# mirroring the fake unit of the device tests.
if(TARGET zunt_editor AND TARGET Pagehost)
  zunt_add_test_suite(zunt_unitlink_tests
    GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../device/support/FakeUnit.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../device/support/MessageLoop.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../editor/EditorEnvironment.cpp
    LIBS zunt_editor zunt_device)
  if(TARGET zunt_unitlink_tests)
    target_include_directories(zunt_unitlink_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
      ${CMAKE_CURRENT_LIST_DIR}/../editor ${CMAKE_CURRENT_LIST_DIR}/../device/support)
    target_compile_definitions(zunt_unitlink_tests PRIVATE ZUNT_BUILD_INSTALL_FOLDER="${ZUNT_BUILD_INSTALL_FOLDER}")
    add_dependencies(zunt_unitlink_tests zunt_page_set)
  endif()
endif()
