# The web build (emscripten; scripts/web.sh): settings for every target, set once here as the native build sets its
# flags once per target. Exceptions are on because the game catches them at its dispatch boundaries. SDL 2 and the
# other libraries come from scripts/web-deps.sh; emscripten's own SDL port (SDL 1 headers) stays off the path.
add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1)
# Headers the old standard library lacks; each defers to the library's own where there is one.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)

# A program run by node (the unit suite, the simulator): the machine's files and environment, and an exit code.
function(inkfall_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/web/node_program.js")
endfunction()
