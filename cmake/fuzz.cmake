# The save-file reader's fuzzer (libFuzzer), built with clang when clang is installed, and a
# CTest check that runs it once over the committed seed corpus. scripts/fuzz-save runs it
# for a bounded time. The fuzzer and the corpus maker are compiled here directly with clang,
# whatever compiler builds the rest.
find_program(JKB_CLANGXX NAMES clang++ clang++-14)
# clang alone is not enough: the fuzzer runtime (libclang-rt) must link too.
if(JKB_CLANGXX AND NOT DEFINED JKB_FUZZER_WORKS)
  set(probe_dir ${CMAKE_BINARY_DIR}/fuzz-probe)
  file(WRITE ${probe_dir}/probe.cpp
    "#include <cstddef>\n#include <cstdint>\n"
    "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(
    COMMAND ${JKB_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe_dir}/probe.cpp
            -o ${probe_dir}/probe
    RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(JKB_FUZZER_WORKS ON CACHE INTERNAL "clang can build libFuzzer targets")
  else()
    set(JKB_FUZZER_WORKS OFF CACHE INTERNAL "clang can build libFuzzer targets")
  endif()
endif()
if(JKB_CLANGXX AND JKB_FUZZER_WORKS)
  file(GLOB JKB_FUZZ_LIB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/nrbf/*.cpp)
  list(APPEND JKB_FUZZ_LIB_SOURCES
    ${CMAKE_SOURCE_DIR}/src/core/SaveLoad.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/Storage.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/Persist.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/FileSystem.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/Log.cpp)
  file(GLOB JKB_FUZZ_HEADERS CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/platform/nrbf/*.h
    ${CMAKE_SOURCE_DIR}/src/core/SaveLoad.h
    ${CMAKE_SOURCE_DIR}/src/core/SaveData.h
    ${CMAKE_SOURCE_DIR}/src/platform/Storage.h
    ${CMAKE_SOURCE_DIR}/src/platform/FileSystem.h
    ${CMAKE_SOURCE_DIR}/src/platform/Log.h)
  set(JKB_FUZZ_FLAGS -std=c++20 -g -O1 -I${CMAKE_SOURCE_DIR}/src ${SDL2_CFLAGS})

  set(JKB_FUZZ_SAVE ${CMAKE_BINARY_DIR}/fuzz_save)
  add_custom_command(OUTPUT ${JKB_FUZZ_SAVE}
    COMMAND ${JKB_CLANGXX} ${JKB_FUZZ_FLAGS} -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined
            ${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzSaveReader.cpp ${JKB_FUZZ_LIB_SOURCES}
            -o ${JKB_FUZZ_SAVE} ${SDL2_LDFLAGS}
    DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzSaveReader.cpp ${JKB_FUZZ_LIB_SOURCES} ${JKB_FUZZ_HEADERS}
    COMMENT "Building the save-file fuzzer with clang"
    COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(jkb_fuzz_save ALL DEPENDS ${JKB_FUZZ_SAVE})

  # Rewrites the generated part of the seed corpus (committed; run after format changes).
  set(JKB_MAKE_CORPUS ${CMAKE_BINARY_DIR}/make_fuzz_corpus)
  add_custom_command(OUTPUT ${JKB_MAKE_CORPUS}
    COMMAND ${JKB_CLANGXX} ${JKB_FUZZ_FLAGS} ${CMAKE_SOURCE_DIR}/tests/fuzz/MakeCorpus.cpp
            ${JKB_FUZZ_LIB_SOURCES} -o ${JKB_MAKE_CORPUS} ${SDL2_LDFLAGS}
    DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/MakeCorpus.cpp ${JKB_FUZZ_LIB_SOURCES} ${JKB_FUZZ_HEADERS}
    COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(jkb_fuzz_corpus
    COMMAND ${JKB_MAKE_CORPUS} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus
    DEPENDS ${JKB_MAKE_CORPUS})

  if(JKB_BUILD_TESTS)
    file(GLOB JKB_FUZZ_SEEDS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/*)
    if(JKB_FUZZ_SEEDS)
      add_test(NAME fuzz_save_seed_corpus COMMAND ${JKB_FUZZ_SAVE} ${JKB_FUZZ_SEEDS})
    endif()
  endif()
else()
  message(STATUS "clang++ with its fuzzer runtime not found: the save-file fuzzer is not built")
endif()
