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

# duvessa_layer(NAME FOLDERS LOWER_LAYER_OR_LIBRARY...)
function(duvessa_layer name dirs)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  duvessa_link_folders(${DUVESSA_INCLUDE_ROOTS}/${name} "${dirs}")
  target_include_directories(${name} PUBLIC ${DUVESSA_INCLUDE_ROOTS}/${name})
  target_link_libraries(${name} PUBLIC ${ARGN})

  # The tests' shared headers of this layer and of the layers below it.
  add_library(${name}_test_headers INTERFACE)
  file(MAKE_DIRECTORY ${DUVESSA_TEST_INCLUDE_ROOTS}/${name})
  target_include_directories(${name}_test_headers INTERFACE ${DUVESSA_TEST_INCLUDE_ROOTS}/${name})
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep}_test_headers)
      target_link_libraries(${name}_test_headers INTERFACE ${dep}_test_headers)
    endif()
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

# duvessa_include_probe(TARGET OWN_HEADER HIGHER_HEADER): two tests, one that a
# translation unit with TARGET's include folders compiles OWN_HEADER, one that
# it cannot find HIGHER_HEADER, a header of a layer above.
function(duvessa_include_probe target own higher)
  set(dirs "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  set(work ${CMAKE_BINARY_DIR}/include-probes/${target})
  add_test(NAME include_probe_${target}_own
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} "-DINCLUDES=${dirs}" -DHEADER=${own}
            -DEXPECT=found -DWORK=${work} -P ${CMAKE_SOURCE_DIR}/cmake/IncludeProbe.cmake)
  add_test(NAME include_probe_${target}_higher
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} "-DINCLUDES=${dirs}" -DHEADER=${higher}
            -DEXPECT=missing -DWORK=${work} -P ${CMAKE_SOURCE_DIR}/cmake/IncludeProbe.cmake)
endfunction()
