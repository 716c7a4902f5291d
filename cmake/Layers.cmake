# A layer is one static library made of every source under its folders.
#
# Each layer has its own include root in the build tree: include/<layer>/
# holds one link per folder of the layer (include/duvessa_engine/mirel ->
# src/mirel), so "mirel/MrlSprite.h" keeps its spelling. A layer target sees
# its own root and, through its links, those of the layers below it; an
# include of a higher layer's header does not compile. Test programs get the
# same for the tests' shared headers (include-tests/<layer>/).
set(DUVESSA_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)
set(DUVESSA_TEST_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-tests)

# Links root/<last part of dir> to the source folder dir.
function(duvessa_link_folders root dirs)
  file(MAKE_DIRECTORY ${root})
  foreach(dir IN LISTS dirs)
    get_filename_component(leaf ${dir} NAME)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${leaf} SYMBOLIC)
  endforeach()
endfunction()

# duvessa_library(NAME SOURCES LOWER_LAYER_OR_LIBRARY...): the library, its
# include root include/<NAME> (filled by the caller) and its tests' shared
# headers, which see those of the layers below.
function(duvessa_library name sources)
  add_library(${name} STATIC ${sources})
  file(MAKE_DIRECTORY ${DUVESSA_INCLUDE_ROOTS}/${name})
  target_include_directories(${name} PUBLIC ${DUVESSA_INCLUDE_ROOTS}/${name})
  target_link_libraries(${name} PUBLIC ${ARGN})

  add_library(${name}_test_headers INTERFACE)
  file(MAKE_DIRECTORY ${DUVESSA_TEST_INCLUDE_ROOTS}/${name})
  target_include_directories(${name}_test_headers INTERFACE ${DUVESSA_TEST_INCLUDE_ROOTS}/${name})
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep}_test_headers)
      target_link_libraries(${name}_test_headers INTERFACE ${dep}_test_headers)
    endif()
  endforeach()
endfunction()

# duvessa_layer(NAME FOLDERS LOWER_LAYER_OR_LIBRARY...)
function(duvessa_layer name dirs)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  duvessa_library(${name} "${sources}" ${ARGN})
  duvessa_link_folders(${DUVESSA_INCLUDE_ROOTS}/${name} "${dirs}")
endfunction()

# duvessa_split_layers(LOWER UPPER DIR UPPER_FILES UPPER_SUBFOLDERS LOWER_DEPS...):
# one folder shared by two layers. LOWER is made of DIR's own sources but
# UPPER_FILES (names without extension); its root holds a real folder DIR's
# last part with one link per header of those files, so neither the upper
# files' headers nor the subfolders are reachable through it. UPPER is made of
# UPPER_FILES and every source under UPPER_SUBFOLDERS; its root's folder of
# the same name links those files' headers and the subfolders. Both keep the
# includes' spelling ("dv/DvLevel.h", "dv/ui/GameUI.h").
function(duvessa_split_layers lower upper dir upper_files upper_dirs)
  set(src ${CMAKE_SOURCE_DIR}/${dir})
  get_filename_component(leaf ${dir} NAME)
  file(GLOB own_sources CONFIGURE_DEPENDS ${src}/*.cpp)
  file(GLOB own_headers CONFIGURE_DEPENDS ${src}/*.h)
  set(lower_sources)
  set(lower_headers)
  set(upper_sources)
  set(upper_headers)
  foreach(file IN LISTS own_sources own_headers)
    get_filename_component(stem ${file} NAME_WE)
    get_filename_component(ext ${file} EXT)
    if(stem IN_LIST upper_files)
      set(side upper)
    else()
      set(side lower)
    endif()
    if(ext STREQUAL ".cpp")
      list(APPEND ${side}_sources ${file})
    else()
      list(APPEND ${side}_headers ${file})
    endif()
  endforeach()
  foreach(sub IN LISTS upper_dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${src}/${sub}/*.cpp)
    list(APPEND upper_sources ${found})
    list(APPEND upper_headers ${src}/${sub})
  endforeach()

  duvessa_library(${lower} "${lower_sources}" ${ARGN})
  duvessa_library(${upper} "${upper_sources}" ${lower})
  duvessa_link_files(${DUVESSA_INCLUDE_ROOTS}/${lower}/${leaf} "${lower_headers}")
  duvessa_link_files(${DUVESSA_INCLUDE_ROOTS}/${upper}/${leaf} "${upper_headers}")
  # The lower layer's headers, as the include probes name them.
  set(names)
  foreach(header IN LISTS lower_headers)
    get_filename_component(name ${header} NAME)
    list(APPEND names ${leaf}/${name})
  endforeach()
  set(${lower}_HEADERS ${names} PARENT_SCOPE)
endfunction()

# Makes folder a real folder holding one link per path; links of earlier
# configures go first, so a removed header leaves none behind. Only links are
# ever removed (an older build tree may hold a link to the whole source folder
# there).
function(duvessa_link_files folder paths)
  if(IS_SYMLINK ${folder})
    file(REMOVE ${folder})
  endif()
  file(GLOB old LIST_DIRECTORIES true ${folder}/*)
  foreach(entry IN LISTS old)
    if(IS_SYMLINK ${entry})
      file(REMOVE ${entry})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${folder})
  foreach(path IN LISTS paths)
    get_filename_component(name ${path} NAME)
    file(CREATE_LINK ${path} ${folder}/${name} SYMBOLIC)
  endforeach()
endfunction()

# duvessa_tests(NAME FOLDERS LAYER [LIBRARY...]): one test program per layer.
# Its folders join the layer's test
# include root ("mirel/EngineFixture.h" for the engine's tests and those above).
function(duvessa_tests name dirs layer)
  duvessa_link_folders(${DUVESSA_TEST_INCLUDE_ROOTS}/${layer} "${dirs}")
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${layer} ${layer}_test_headers ${ARGN}
    GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# duvessa_include_probe(TARGET OWN_HEADERS HIGHER_HEADERS): two tests, one that
# a translation unit with TARGET's include folders compiles every header of
# OWN_HEADERS, one that it finds none of HIGHER_HEADERS, headers of the layers
# above.
function(duvessa_include_probe target own higher)
  set(dirs "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  set(work ${CMAKE_BINARY_DIR}/include-probes/${target})
  # The lists travel as one argument each, joined by '|'.
  string(REPLACE ";" "|" own "${own}")
  string(REPLACE ";" "|" higher "${higher}")
  add_test(NAME include_probe_${target}_own
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} "-DINCLUDES=${dirs}" "-DHEADERS=${own}"
            -DEXPECT=found -DWORK=${work} -P ${CMAKE_SOURCE_DIR}/cmake/IncludeProbe.cmake)
  add_test(NAME include_probe_${target}_higher
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} "-DINCLUDES=${dirs}" "-DHEADERS=${higher}"
            -DEXPECT=missing -DWORK=${work} -P ${CMAKE_SOURCE_DIR}/cmake/IncludeProbe.cmake)
endfunction()
