# Every area's suite joins by having a Suite.cmake in its folder, so areas grow without editing this
# list. Sorted, so the build is the same on every machine.
file(GLOB zunt_suite_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/Suite.cmake)
list(SORT zunt_suite_files)
foreach(suite_file ${zunt_suite_files})
  include(${suite_file})
endforeach()
