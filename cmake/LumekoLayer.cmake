include_guard(GLOBAL)

# lumeko_add_layer(<layer> [DEPS <targets...>] [LIBS <external libs...>])
#
# Builds every .cpp under <layer>/ (public headers in <layer>/<module>/, private sources and
# headers in <layer>/<module>/src/) into the static library lumeko_<layer>. A layer with no
# sources yet is an INTERFACE library, so the targets above it link the same name either way.
# DEPS are the lower layers' targets, LIBS the third-party libraries; both are public so a
# consumer of a layer gets everything beneath it.
function(lumeko_add_layer layer)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPS;LIBS")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "lumeko_add_layer(${layer}): unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()

    set(target lumeko_${layer})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${layer}/*.cpp")

    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target} PUBLIC ${arg_DEPS} ${arg_LIBS} PRIVATE lumeko_warnings)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target} INTERFACE ${arg_DEPS} ${arg_LIBS})
    endif()

    set_property(GLOBAL APPEND PROPERTY LUMEKO_LIBRARIES ${target})
endfunction()

# Every library target made so far (layers lowest first, then app libraries), for tests and benchmarks.
function(lumeko_all_libraries out)
    get_property(libraries GLOBAL PROPERTY LUMEKO_LIBRARIES)
    set(${out} ${libraries} PARENT_SCOPE)
endfunction()
