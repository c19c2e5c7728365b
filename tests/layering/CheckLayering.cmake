# Checks the folder rules of src/ that library links cannot see (a header reaches every file that includes
# it, whatever that file links):
#   - nothing under platform/ includes a header of a game folder (any folder of src/ but platform/): the
#     stand-ins know nothing of the game;
#   - the model's core and the solvers include no Qt header and nothing of platform/ (which is built on
#     Qt): their files are the sources listed in CORE_SOURCES_FILE, everything under solvers/, and every
#     header of src/ these include, directly or not.
# Prints each violation as "file: include (rule)", in the order of the files, and fails when there is one.
#
#   cmake -DSOURCE_ROOT=<src> -DCORE_SOURCES_FILE=<file with a list of sources> -P CheckLayering.cmake

cmake_minimum_required(VERSION 3.25)

function(includes_of file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(includes "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]*[>\"]).*" "\\1" include "${line}")
    list(APPEND includes "${include}")
  endforeach()
  set(${out} "${includes}" PARENT_SCOPE)
endfunction()

set(violations "")
macro(report file include rule)
  file(RELATIVE_PATH shown ${SOURCE_ROOT} ${file})
  list(APPEND violations "${shown}: ${include} (${rule})")
endmacro()

# The stand-ins know nothing of the game.
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*)
set(game_folders "")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${SOURCE_ROOT}/${folder} AND NOT folder STREQUAL "platform")
    list(APPEND game_folders ${folder})
  endif()
endforeach()
list(JOIN game_folders "|" game_pattern)
file(GLOB_RECURSE platform_files ${SOURCE_ROOT}/platform/*.h ${SOURCE_ROOT}/platform/*.cpp)
foreach(file IN LISTS platform_files)
  includes_of(${file} includes)
  foreach(include IN LISTS includes)
    if(game_pattern AND include MATCHES "^\"(${game_pattern})/")
      report(${file} ${include} "platform includes a game folder")
    endif()
  endforeach()
endforeach()

# The model's core and the solvers are standard C++ only.
file(READ ${CORE_SOURCES_FILE} pending)
file(GLOB_RECURSE solver_files ${SOURCE_ROOT}/solvers/*.h ${SOURCE_ROOT}/solvers/*.cpp)
list(APPEND pending ${solver_files})
set(seen "")
while(pending)
  list(POP_FRONT pending file)
  if(file IN_LIST seen)
    continue()
  endif()
  list(APPEND seen ${file})
  includes_of(${file} includes)
  foreach(include IN LISTS includes)
    if(include MATCHES "^<Q" OR include MATCHES "^\"platform/")
      report(${file} ${include} "the model's core and the solvers use no Qt")
    elseif(include MATCHES "^\"(.*)\"$" AND EXISTS ${SOURCE_ROOT}/${CMAKE_MATCH_1})
      list(APPEND pending ${SOURCE_ROOT}/${CMAKE_MATCH_1})
    endif()
  endforeach()
endwhile()

list(LENGTH violations count)
list(SORT violations)
foreach(violation IN LISTS violations)
  message(NOTICE "${violation}")
endforeach()
if(count GREATER 0)
  message(FATAL_ERROR "layering: includes that break the folder rules: ${count}")
endif()
list(LENGTH seen checked)
message(NOTICE "layering: no include breaks the folder rules (${checked} files of the core and the solvers)")
