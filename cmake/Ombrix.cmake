# Helpers that keep the per-folder build files out of the way: a folder is a library of
# all the sources it holds, so adding a unit needs no build-file edit. Every path starts from
# this project's own folders, so the build works the same when a host adds it as a subdirectory.

include(GNUInstallDirs)
# Installed headers keep their paths below one folder: "framework/ui/Forms.h", "host/OmbrixMan.h".
set(OMBRIX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/ombrix)

# The third-party packages; cmake/OmbrixConfig.cmake.in finds the same for the installed library.
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(PNG REQUIRED)
set(OMBRIX_HAVE_SDL OFF)
if(OMBRIX_WITH_SDL)
  find_package(SDL2 CONFIG QUIET)
  if(TARGET SDL2::SDL2)
    set(OMBRIX_HAVE_SDL ON)
  endif()
endif()

# Per-library third-party dependencies.
set(OMBRIX_EXTRA_ombrix_win Freetype::Freetype Fontconfig::Fontconfig PNG::PNG)

# The umbrella: the one target a host links, here as in the installed package. It links its
# parts in the order they are added, lowest layer first; the install and the pkg-config file
# are made from the same list.
add_library(ombrix INTERFACE)
add_library(Ombrix::Ombrix ALIAS ombrix)
set_target_properties(ombrix PROPERTIES EXPORT_NAME Ombrix)
target_compile_features(ombrix INTERFACE cxx_std_20)

# Adds a library or an object library to the umbrella. An object library's objects are linked
# into the host itself, so what they hold (a start-up, say) is never dropped from an archive.
function(ombrix_umbrella_add target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "OBJECT_LIBRARY")
    target_link_libraries(ombrix INTERFACE ${target}
      "$<BUILD_INTERFACE:$<TARGET_OBJECTS:${target}>>"
      "$<INSTALL_INTERFACE:$<TARGET_OBJECTS:Ombrix::${target}>>")
  else()
    target_link_libraries(ombrix INTERFACE ${target})
  endif()
  set_property(GLOBAL APPEND PROPERTY OMBRIX_UMBRELLA_PARTS ${target})
endfunction()

# A library of every source below its folders (one folder, or a list of them), linked with
# what follows. Libraries are declared lowest layer first: one may only link libraries
# declared before it, which keeps the umbrella's order a valid link order.
function(ombrix_library name dirs)
  get_property(declared GLOBAL PROPERTY OMBRIX_UMBRELLA_PARTS)
  foreach(dep ${ARGN})
    if(dep MATCHES "^ombrix_" AND NOT dep IN_LIST declared)
      message(FATAL_ERROR "${name} links ${dep}, which is not declared before it")
    endif()
  endforeach()
  set(sources "")
  foreach(dir ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${Ombrix_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(name STREQUAL "ombrix_backend" AND NOT OMBRIX_HAVE_SDL)
    list(FILTER sources EXCLUDE REGEX ".*/Sdl[^/]*\\.cpp$")
  endif()
  set(include_dirs $<BUILD_INTERFACE:${Ombrix_SOURCE_DIR}> $<INSTALL_INTERFACE:${OMBRIX_INSTALL_INCLUDEDIR}>)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_dirs})
    target_link_libraries(${name} PUBLIC ${ARGN} ${OMBRIX_EXTRA_${name}})
    if(name STREQUAL "ombrix_backend" AND OMBRIX_HAVE_SDL)
      target_link_libraries(${name} PUBLIC SDL2::SDL2)
      target_compile_definitions(${name} PUBLIC OMBRIX_HAVE_SDL=1)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_dirs})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set_target_properties(${name} PROPERTIES OMBRIX_FOLDERS "${dirs}")
  ombrix_umbrella_add(${name})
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
  target_include_directories(${tname} PRIVATE ${Ombrix_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${tname} PRIVATE ${support} ${ARGN} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${tname} PRIVATE OMBRIX_SOURCE_DIR="${Ombrix_SOURCE_DIR}"
                                              OMBRIX_BINARY_DIR="${Ombrix_BINARY_DIR}")
  add_test(NAME ${tname} COMMAND ${tname} --gtest_brief=1)
  set_tests_properties(${tname} PROPERTIES ENVIRONMENT "OMBRIX_BACKEND=headless" TIMEOUT 900)
endfunction()
