# The page set the program ships (HTML/, written by tools/pageset/generate.py). It is installed
# into the install folder, beside the program, and copied into the build folder, which the program
# built there finds as its install folder and the tests read as the shipped page set.
set(ZUNT_INSTALL_FOLDER "lib/zunt-amp" CACHE STRING "Install folder of the program, its plug-ins and the page set, below the prefix")
set(ZUNT_PAGE_SET_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/HTML)
set(ZUNT_BUILD_INSTALL_FOLDER ${CMAKE_BINARY_DIR})

# The page set's identity, which the program compiles in: both must name the same page set.
file(READ ${ZUNT_PAGE_SET_SOURCE}/res.id ZUNT_RESOURCE_ID)
string(STRIP "${ZUNT_RESOURCE_ID}" ZUNT_RESOURCE_ID)

file(GLOB_RECURSE zunt_page_set_files CONFIGURE_DEPENDS ${ZUNT_PAGE_SET_SOURCE}/*)
set(zunt_page_set_stamp ${CMAKE_BINARY_DIR}/HTML.stamp)
add_custom_command(OUTPUT ${zunt_page_set_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZUNT_BUILD_INSTALL_FOLDER}/HTML
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${ZUNT_PAGE_SET_SOURCE} ${ZUNT_BUILD_INSTALL_FOLDER}/HTML
  COMMAND ${CMAKE_COMMAND} -E touch ${zunt_page_set_stamp}
  DEPENDS ${zunt_page_set_files}
  COMMENT "Copying the page set into the build folder")
add_custom_target(zunt_page_set ALL DEPENDS ${zunt_page_set_stamp})

install(DIRECTORY ${ZUNT_PAGE_SET_SOURCE} DESTINATION ${ZUNT_INSTALL_FOLDER})

# The install folder's other data, beside the page set: the log's public key ("keys") and the
# pictures amp icons are drawn from ("TemplateIconImages"). Copied and installed the same way.
set(ZUNT_DATA_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/data)
file(GLOB_RECURSE zunt_data_files CONFIGURE_DEPENDS ${ZUNT_DATA_SOURCE}/*)
set(zunt_data_stamp ${CMAKE_BINARY_DIR}/data.stamp)
add_custom_command(OUTPUT ${zunt_data_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${ZUNT_DATA_SOURCE} ${ZUNT_BUILD_INSTALL_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E touch ${zunt_data_stamp}
  DEPENDS ${zunt_data_files}
  COMMENT "Copying the install data into the build folder")
add_custom_target(zunt_install_data ALL DEPENDS ${zunt_data_stamp})
add_dependencies(zunt_page_set zunt_install_data)

install(DIRECTORY ${ZUNT_DATA_SOURCE}/ DESTINATION ${ZUNT_INSTALL_FOLDER})
