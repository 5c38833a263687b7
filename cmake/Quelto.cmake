# One static library per source folder: every .cpp of the folder (not of its subfolders)
# goes in, so adding a unit never needs a CMake edit.
function(quelto_library name)
  cmake_parse_arguments(Q "" "PLATAFORMA" "LINKS" ${ARGN})
  if(NOT Q_PLATAFORMA)
    set(Q_PLATAFORMA offscreen)
  endif()
  file(GLOB _fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_fuentes})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${Q_LINKS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# One test binary per test folder: every *_test.cpp of the folder. Each GoogleTest case becomes a
# ctest test; windows are made offscreen. A test counts as two processors for ctest's -j: most run
# a simulated meter or a second program beside the test thread.
function(quelto_tests name)
  cmake_parse_arguments(Q "" "PLATAFORMA;FILTRO" "LINKS" ${ARGN})
  if(NOT Q_PLATAFORMA)
    set(Q_PLATAFORMA offscreen)
  endif()
  set(_filtro)
  if(Q_FILTRO)
    set(_filtro TEST_FILTER ${Q_FILTRO})
  endif()
  file(GLOB _fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/apoyo_*.cpp)
  if(NOT _fuentes)
    return()
  endif()
  add_executable(${name} ${_fuentes})
  target_link_libraries(${name} PRIVATE ${Q_LINKS} GTest::gtest GTest::gmock quelto_prueba_main)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  gtest_discover_tests(${name} ${_filtro}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${Q_PLATAFORMA}" PROCESSORS 2
    DISCOVERY_TIMEOUT 60)
endfunction()

# A read-only resource of the program (a file, or a folder with everything in it): copied into the
# build folder, where the program run from the build tree looks for it, and installed into
# share/quelto, where the installed program looks.
function(quelto_recurso origen)
  get_filename_component(_n ${origen} NAME)
  if(IS_DIRECTORY ${origen})
    file(GLOB_RECURSE _dentro CONFIGURE_DEPENDS RELATIVE ${origen} ${origen}/*)
    foreach(_f ${_dentro})
      configure_file(${origen}/${_f} ${CMAKE_BINARY_DIR}/${_n}/${_f} COPYONLY)
    endforeach()
    install(DIRECTORY ${origen}/ DESTINATION ${QUELTO_DESTINO_RECURSOS}/${_n})
  else()
    configure_file(${origen} ${CMAKE_BINARY_DIR}/${_n} COPYONLY)
    install(FILES ${origen} DESTINATION ${QUELTO_DESTINO_RECURSOS})
  endif()
endfunction()
