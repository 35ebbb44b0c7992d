# libFuzzer targets, one program per format the project reads, each one LLVMFuzzerTestOneInput.
# Built only with ZUNT_BUILD_FUZZ (clang); scripts/fuzz.sh builds the target zunt_fuzz and runs
# every fuzz/zunt_fuzz_<name> of the build folder over tests/fuzz/corpus/<name>/.
add_custom_target(zunt_fuzz)

# zunt_add_fuzz_target(name source libs...)
function(zunt_add_fuzz_target name source)
  set(target zunt_fuzz_${name})
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${source})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(${target} PRIVATE ${ARGN} zunt_warnings)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(zunt_fuzz ${target})
endfunction()

zunt_add_fuzz_target(model_json ModelJsonFuzz.cpp zunt_model)
zunt_add_fuzz_target(pipe_reader PipeReaderFuzz.cpp zunt_pipe)
zunt_add_fuzz_target(fx_load_data FxLoadDataFuzz.cpp zunt_dsp)
