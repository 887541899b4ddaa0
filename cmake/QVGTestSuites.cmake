# Registers the tests of a GoogleTest binary with ctest one suite to a process, each as
# "<prefix><Suite>" running "--gtest_filter=<Suite>.*", instead of one process per test.
# A sanitizer process takes about a second to start (Qt, the sanitizer run-times), which
# across some two thousand tests is more than the tests themselves on two cores.
#
# qv_gtest_suites_include(<target> ...) (at configure time, from tests/CMakeLists.txt) writes
# the script ctest includes before it runs: it lists the binary's tests when the binary is
# newer than the list made last, and adds one test per suite with
#   TIMEOUT   SUITE_TIMEOUT for the suite's first test and TEST_TIMEOUT for each further one,
#             stretched as the tests' own deadlines are by QV_TEST_TIMEOUT_SCALE when ctest runs
#             (tests/support/TestDeadlines.h), so that no wait of a test outlasts its suite
#   COST      COST (about the seconds one of its tests takes) times the suite's tests, so that
#             ctest starts the long suites first on a fresh clone
#   and the ENVIRONMENT and WORKING_DIRECTORY given.
# Each suite writes GoogleTest's XML report to RESULTS_DIR/<test name>.xml, and the binary's
# list of suites goes to <target>_suites.txt beside the script ("<test name>\t<tests>" a line):
# test.sh counts the tests passed and failed from both, a suite that crashed as all failed.

set(QV_GTEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

# The factor QV_TEST_TIMEOUT_SCALE of the environment ctest runs in, in hundredths (100 when
# unset, never less): ctest's time-outs stretch with the deadlines of the tests.
function(qv_gtest_timeout_percent out)
    set(percent 100)
    if("$ENV{QV_TEST_TIMEOUT_SCALE}" MATCHES "^([0-9]*)(\\.([0-9]*))?$")
        set(whole "${CMAKE_MATCH_1}")
        string(SUBSTRING "${CMAKE_MATCH_3}00" 0 2 hundredths)
        if(whole STREQUAL "")
            set(whole 0)
        endif()
        math(EXPR scaled "${whole} * 100 + 1${hundredths} - 100")
        if(scaled GREATER percent)
            set(percent ${scaled})
        endif()
    endif()
    set(${out} ${percent} PARENT_SCOPE)
endfunction()

# qv_gtest_suites_include(<target> RESULTS_DIR <dir> [PREFIX <p>] [COST <s>]
#                         [SUITE_TIMEOUT <s>] [TEST_TIMEOUT <s>] [ENVIRONMENT <var=value>...])
function(qv_gtest_suites_include target)
    cmake_parse_arguments(ARG "" "RESULTS_DIR;PREFIX;COST;SUITE_TIMEOUT;TEST_TIMEOUT;PER_TEST" "ENVIRONMENT" ${ARGN})
    if(NOT ARG_COST)
        set(ARG_COST 0)
    endif()
    if(NOT ARG_SUITE_TIMEOUT)
        set(ARG_SUITE_TIMEOUT 300)
    endif()
    if(NOT ARG_TEST_TIMEOUT)
        set(ARG_TEST_TIMEOUT 60)
    endif()
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
    set(tests_file "${base}_suites.cmake")
    # The environment goes through as one bracketed argument, its ";" kept.
    string(CONCAT content
        "include(\"${QV_GTEST_SUITES_SCRIPT}\")\n"
        "qv_gtest_timeout_percent(qv_timeout_percent)\n"
        "if(EXISTS \"$<TARGET_FILE:${target}>\")\n"
        "  if(NOT EXISTS \"${tests_file}\" OR\n"
        "     NOT \"${tests_file}\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\" OR\n"
        "     NOT \"${tests_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
        "    qv_gtest_suites_discover(\n"
        "      EXECUTABLE [==[$<TARGET_FILE:${target}>]==]\n"
        "      WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==]\n"
        "      CTEST_FILE [==[${tests_file}]==]\n"
        "      LIST_FILE [==[${base}_suites.txt]==]\n"
        "      RESULTS_DIR [==[${ARG_RESULTS_DIR}]==]\n"
        "      PREFIX [==[${ARG_PREFIX}]==]\n"
        "      COST [==[${ARG_COST}]==]\n"
        "      SUITE_TIMEOUT [==[${ARG_SUITE_TIMEOUT}]==]\n"
        "      TEST_TIMEOUT [==[${ARG_TEST_TIMEOUT}]==]\n"
        "      PER_TEST [==[${ARG_PER_TEST}]==]\n"
        "      ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])\n"
        "  endif()\n"
        "  include(\"${tests_file}\")\n"
        "else()\n"
        "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    file(GENERATE OUTPUT "${base}_suites_include.cmake" CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_suites_include.cmake")
endfunction()

# Writes a bracket argument that holds any text.
function(qv_gtest_suites_bracket out text)
    set(eq "=")
    while(text MATCHES "\\]${eq}\\]")
        string(APPEND eq "=")
    endwhile()
    set(${out} "[${eq}[${text}]${eq}]" PARENT_SCOPE)
endfunction()

# Appends one ctest test (name, GoogleTest filter, its number of tests) to the script and the list.
macro(qv_gtest_suites_add script_var list_var name filter count)
    string(REPLACE "/" "_" file "${name}")
    set(xml "${ARG_RESULTS_DIR}/${file}.xml")
    if(${count} EQUAL 0)
        set(timeout ${ARG_SUITE_TIMEOUT})
    else()
        math(EXPR timeout "${ARG_SUITE_TIMEOUT} + (${count} - 1) * ${ARG_TEST_TIMEOUT}")
    endif()
    math(EXPR cost "${ARG_COST} * ${count}")
    string(APPEND ${script_var}
        "add_test([==[${name}]==] [==[${ARG_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==]"
        " [==[--gtest_output=xml:${xml}]==])\n"
        "math(EXPR qv_timeout \"${timeout} * \${qv_timeout_percent} / 100\")\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${ARG_WORKING_DIR}]==]"
        " TIMEOUT \${qv_timeout} ENVIRONMENT ${env}")
    if(cost GREATER 0)
        string(APPEND ${script_var} " COST ${cost}")
    endif()
    if(${count} EQUAL 0)
        string(APPEND ${script_var} " DISABLED TRUE")
    endif()
    string(APPEND ${script_var} ")\n")
    string(APPEND ${list_var} "${name}\t${count}\n")
endmacro()

# Run by ctest (through the script above): lists the binary's tests and writes CTEST_FILE.
function(qv_gtest_suites_discover)
    cmake_parse_arguments(ARG ""
        "EXECUTABLE;WORKING_DIR;CTEST_FILE;LIST_FILE;RESULTS_DIR;PREFIX;COST;SUITE_TIMEOUT;TEST_TIMEOUT;PER_TEST"
        "ENVIRONMENT" ${ARGN})
    execute_process(
        COMMAND "${ARG_EXECUTABLE}" --gtest_list_tests
        WORKING_DIRECTORY "${ARG_WORKING_DIR}"
        TIMEOUT 60
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        string(REPLACE "\n" "\n    " output "${output}${errors}")
        message(FATAL_ERROR "Listing the tests of ${ARG_EXECUTABLE} failed (${result}):\n    ${output}")
    endif()

    # "Suite.  # TypeParam = ..." starts a suite, "  Test  # GetParam() = ..." is one of its
    # tests. Disabled tests are left out of the count (GoogleTest does not run them); a suite
    # of only disabled tests is registered disabled, so that ctest still shows it.
    string(REPLACE ";" "\\;" output "${output}")
    string(REPLACE "\n" ";" lines "${output}")
    set(suites "")
    set(suite "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
            set(count_${suite} 0)
            set(disabled_${suite} 0)
            set(tests_${suite} "")
        elseif(suite AND line MATCHES "^  ([^ ]+)")
            set(test "${CMAKE_MATCH_1}")
            if(test MATCHES "^DISABLED_" OR suite MATCHES "(^|/)DISABLED_")
                math(EXPR disabled_${suite} "${disabled_${suite}} + 1")
            else()
                math(EXPR count_${suite} "${count_${suite}} + 1")
                list(APPEND tests_${suite} "${test}")
            endif()
        endif()
    endforeach()

    qv_gtest_suites_bracket(env "${ARG_ENVIRONMENT}")
    set(script "")
    set(list "")
    set(names "")
    foreach(suite IN LISTS suites)
        # A suite whose tests need a process each (PER_TEST, a regular expression of suites)
        # is registered a test to a process, "<prefix><Suite>.<Test>".
        if(ARG_PER_TEST AND suite MATCHES "^(${ARG_PER_TEST})$")
            foreach(test IN LISTS tests_${suite})
                qv_gtest_suites_add(script list "${ARG_PREFIX}${suite}.${test}" "${suite}.${test}" 1)
            endforeach()
        else()
            qv_gtest_suites_add(script list "${ARG_PREFIX}${suite}" "${suite}.*" ${count_${suite}})
        endif()
    endforeach()
    file(WRITE "${ARG_LIST_FILE}" "${list}")
    file(WRITE "${ARG_CTEST_FILE}" "${script}")
endfunction()
