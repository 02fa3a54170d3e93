include_directories("${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}")

# One precompiled header of the libraries that nearly every file uses.
function(velmora_precompiled_header name)
    set(source "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "")
    add_library(${name} OBJECT "${source}")
    target_precompile_headers(${name} PRIVATE ${ARGN})
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
    file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum"
        CONTENT "${CMAKE_CXX_COMPILER_VERSION} ${ARGN}")
endfunction()

set(VELMORA_COMMON_HEADERS
    <algorithm> <array> <bitset> <charconv> <cmath> <coroutine> <cstring> <deque> <filesystem> <functional> <map>
    <memory> <optional> <set> <span> <string> <unordered_map> <variant> <vector>
    <fmt/core.h> <glm/common.hpp> <glm/geometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>
    <nlohmann/json_fwd.hpp>)
velmora_precompiled_header(common_headers ${VELMORA_COMMON_HEADERS})

function(velmora_library name kind)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    add_library(${name} ${kind} ${sources} "${PROJECT_BINARY_DIR}/common_headers.cpp")
    target_precompile_headers(${name} REUSE_FROM common_headers)
endfunction()

function(velmora_program name folder)
    add_executable(${name} "${folder}/Main.cpp")
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
