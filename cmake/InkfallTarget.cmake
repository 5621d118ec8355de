# Warning and sanitizer flags, set once per target so that every translation unit builds alike.
function(inkfall_configure target)
  # No fused multiply-adds where a platform has them: the simulation's floats round alike everywhere.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:engine_float_math>)
  endif()
  if(INKFALL_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Development asserts (engine/platform/dev_assert.h): on in Debug and sanitizer builds and where asked for
  # (INKFALL_DEV_ASSERTS, which the test script sets), off in the builds that ship.
  target_compile_definitions(${target} PRIVATE
    $<$<OR:$<CONFIG:Debug>,$<BOOL:${INKFALL_SANITIZE}>,$<BOOL:${INKFALL_DEV_ASSERTS}>>:INKFALL_DEV_ASSERTS=1>)
  if(INKFALL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(INKFALL_FUZZ)
    # Coroutine frames trip clang 14's function sanitizer, so it is left out.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                                             -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# inkfall_engine_module(NAME SOURCES... DEPS ...): one library per engine module, aliased engine::NAME.
function(inkfall_engine_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(engine_${name} STATIC ${ARG_SOURCES})
  add_library(engine::${name} ALIAS engine_${name})
  inkfall_include_roots(engine_${name} PUBLIC engine)
  target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  inkfall_configure(engine_${name})
endfunction()

# inkfall_include_roots(TARGET PUBLIC|PRIVATE LAYER...): each layer (engine, game, app, tools, tests, bench) is
# reached through a folder of the build that holds that layer alone, so a target sees only the layers it names
# or links: an engine file that includes a game header does not build.
function(inkfall_include_roots target visibility)
  foreach(layer ${ARGN})
    set(root ${PROJECT_BINARY_DIR}/include_roots/${layer})
    if(NOT EXISTS ${root}/${layer})
      file(MAKE_DIRECTORY ${root})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
    endif()
    target_include_directories(${target} ${visibility} ${root})
  endforeach()
endfunction()
