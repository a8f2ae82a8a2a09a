include_guard(GLOBAL)

include(GoogleTest)

# Label of a test file, from how its name ends.
function(lumeko_test_label file out)
    get_filename_component(name "${file}" NAME)
    if(name MATCHES "_scene_test\\.cpp$")
        set(label scene)
    elseif(name MATCHES "_playthrough_test\\.cpp$")
        set(label playthrough)
    elseif(name MATCHES "_render_test\\.cpp$")
        set(label render)
    elseif(name MATCHES "_net_test\\.cpp$")
        set(label net)
    elseif(name MATCHES "_monkey_test\\.cpp$")
        set(label monkey)
    else()
        set(label unit)
    endif()
    set(${out} ${label} PARENT_SCOPE)
endfunction()

# lumeko_add_tests(<root> EXCLUDE <dirs relative to root...>)
#
# The test tree mirrors the source tree: tests/<layer>/<module>/*_test.cpp. Each module directory
# gives one executable per label, test_<layer>_<module>_<label>, whose CTest tests carry that label
# and are named "<layer>.<module>.<Suite>.<Test>". Other .cpp files in a module directory are that
# module's test helpers and go into each of its executables.
function(lumeko_add_tests root)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
    lumeko_all_libraries(libraries)

    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*.cpp")
    set(modules "")
    foreach(file IN LISTS files)
        foreach(excluded IN LISTS arg_EXCLUDE)
            if(file MATCHES "^${excluded}/")
                list(REMOVE_ITEM files "${file}")
            endif()
        endforeach()
    endforeach()
    foreach(file IN LISTS files)
        get_filename_component(dir "${file}" DIRECTORY)
        list(APPEND modules "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES modules)

    foreach(module IN LISTS modules)
        set(helpers "")
        set(labels "")
        foreach(file IN LISTS files)
            get_filename_component(dir "${file}" DIRECTORY)
            if(NOT dir STREQUAL module)
                continue()
            endif()
            if(file MATCHES "_test\\.cpp$")
                lumeko_test_label("${file}" label)
                list(APPEND labels ${label})
                list(APPEND "sources_${label}" "${root}/${file}")
            else()
                list(APPEND helpers "${root}/${file}")
            endif()
        endforeach()
        list(REMOVE_DUPLICATES labels)

        string(REPLACE "/" "_" stem "${module}")
        string(REPLACE "/" "." prefix "${module}")
        foreach(label IN LISTS labels)
            set(target test_${stem}_${label})
            add_executable(${target} ${sources_${label}} ${helpers})
            target_link_libraries(${target} PRIVATE
                lumeko_test_support ${libraries} GTest::gmock GTest::gtest_main lumeko_warnings)
            target_compile_definitions(${target} PRIVATE LUMEKO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
            # Random-touch runs play minutes of game each (longer under the sanitizers).
            set(timeout 300)
            if(label STREQUAL "monkey")
                set(timeout 1800)
            endif()
            gtest_discover_tests(${target}
                TEST_PREFIX "${prefix}."
                DISCOVERY_MODE PRE_TEST
                DISCOVERY_TIMEOUT 60
                PROPERTIES LABELS ${label} TIMEOUT ${timeout})
            unset(sources_${label})
        endforeach()
    endforeach()
endfunction()
