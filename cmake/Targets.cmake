# The kinds of target in this tree. Each takes its sources from a folder, so a new file needs no
# entry here.

function(quazel_sources_in result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# quazel_component(NAME FOLDER): one folder of the product, as a static library.
function(quazel_component name folder)
    quazel_sources_in(sources ${folder})
    add_library(${name} STATIC ${sources})
endfunction()

# quazel_test(NAME FOLDER LIBRARIES... [PROPERTIES NAME VALUE...]): one GoogleTest program; ctest runs
# each case in its own process, with the test properties given.
function(quazel_test name folder)
    cmake_parse_arguments(PARSE_ARGV 2 test "" "" "PROPERTIES")
    quazel_sources_in(sources ${folder})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${test_UNPARSED_ARGUMENTS} GTest::gmock GTest::gtest_main)
    set(properties)
    if(test_PROPERTIES)
        set(properties PROPERTIES ${test_PROPERTIES})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${properties})
endfunction()

# quazel_fuzzer(NAME LIBRARIES...): the libFuzzer program in NAME.cpp, with a short run as its test.
# Inputs are small, so the allocation limit catches memory reserved for a hostile count. The files in a
# folder NAME_seeds beside it, if there is one, are the run's first inputs; the run never writes there.
function(quazel_fuzzer name)
    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    file(GLOB seeds CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}_seeds/*)
    set(seed_option)
    if(seeds)
        list(JOIN seeds "," seed_list)
        set(seed_option -seed_inputs=${seed_list})
    endif()
    add_test(NAME ${name} COMMAND ${name} -seed=1 -max_total_time=15 -max_len=2048 -malloc_limit_mb=32 -timeout=10
             ${seed_option})
endfunction()

# quazel_benchmark(NAME FOLDER LIBRARIES...): one Google Benchmark program. NAME ends in "_bench".
function(quazel_benchmark name folder)
    quazel_sources_in(sources ${folder})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} bench_support benchmark::benchmark_main)
endfunction()
