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
# ESCRITORIOS names desktop locales (en_US, es_ES): the tests of a fixture named
# Escritorio_<locale> run under a desktop of that language, and only there.
function(quelto_tests name)
  cmake_parse_arguments(Q "" "PLATAFORMA" "LINKS;ESCRITORIOS" ${ARGN})
  if(NOT Q_PLATAFORMA)
    set(Q_PLATAFORMA offscreen)
  endif()
  file(GLOB _fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/apoyo_*.cpp)
  if(NOT _fuentes)
    return()
  endif()
  add_executable(${name} ${_fuentes})
  target_link_libraries(${name} PRIVATE ${Q_LINKS} GTest::gtest GTest::gmock quelto_prueba_main)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set(_filtro "")
  if(Q_ESCRITORIOS)
    set(_filtro "-Escritorio_*")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "${_filtro}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${Q_PLATAFORMA}" PROCESSORS 2
    DISCOVERY_TIMEOUT 60)
  foreach(_locale ${Q_ESCRITORIOS})
    # The locale need not be installed: Qt takes the desktop's language from the variable alone.
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      TEST_FILTER "Escritorio_${_locale}.*"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${Q_PLATAFORMA}" ENVIRONMENT_MODIFICATION "LC_ALL=set:${_locale}.UTF-8"
                 PROCESSORS 2
      DISCOVERY_TIMEOUT 60)
  endforeach()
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
