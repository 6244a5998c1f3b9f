# Helpers that keep the per-folder build files out of the way: a folder is a library of
# all the sources it holds, so adding a unit needs no build-file edit.

find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_package(PNG REQUIRED)
set(OMBRIX_HAVE_SDL OFF)
if(OMBRIX_WITH_SDL)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
  if(SDL2_FOUND)
    set(OMBRIX_HAVE_SDL ON)
  endif()
endif()

# Per-library third-party dependencies.
set(OMBRIX_EXTRA_ombrix_win PkgConfig::FREETYPE PkgConfig::FONTCONFIG PNG::PNG)

# dirs: one folder, or a list of folders that build as one library.
function(ombrix_library name dirs)
  set(sources "")
  foreach(dir ${dirs})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(name STREQUAL "ombrix_backend" AND NOT OMBRIX_HAVE_SDL)
    list(FILTER sources EXCLUDE REGEX ".*/Sdl[^/]*\\.cpp$")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN} ${OMBRIX_EXTRA_${name}})
    if(name STREQUAL "ombrix_backend" AND OMBRIX_HAVE_SDL)
      target_link_libraries(${name} PUBLIC PkgConfig::SDL2)
      target_compile_definitions(${name} PUBLIC OMBRIX_HAVE_SDL=1)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test executable per folder of tests/, linked with everything it may use.
function(ombrix_test_folder dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${dir}")
  add_executable(${tname} ${sources})
  # The layers below the controls test without the application fixture, so they build and run
  # on their own.
  set(support ombrix_test_support)
  if(dir STREQUAL "core" OR dir STREQUAL "win" OR dir STREQUAL "graphics")
    set(support "")
  endif()
  target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${tname} PRIVATE ${support} ${ARGN} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${tname} PRIVATE OMBRIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                              OMBRIX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${tname} COMMAND ${tname} --gtest_brief=1)
  set_tests_properties(${tname} PROPERTIES ENVIRONMENT "OMBRIX_BACKEND=headless" TIMEOUT 900)
endfunction()
