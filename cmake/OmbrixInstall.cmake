# The install, made from the umbrella's parts: the headers below include/ombrix, the libraries,
# a CMake package (find_package(Ombrix) gives Ombrix::Ombrix), the pkg-config file ombrix.pc,
# and the stream converter when it is built.
# A part added with ombrix_umbrella_add is installed, and linked through the CMake package and
# ombrix.pc, without more edits.

include(CMakePackageConfigHelpers)

set(OMBRIX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Ombrix)
set(OMBRIX_INSTALL_OBJECTDIR ${CMAKE_INSTALL_LIBDIR}/ombrix)

function(ombrix_install)
  get_property(parts GLOBAL PROPERTY OMBRIX_UMBRELLA_PARTS)
  install(TARGETS ombrix ${parts} EXPORT OmbrixTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          OBJECTS DESTINATION ${OMBRIX_INSTALL_OBJECTDIR})
  foreach(part ${parts})
    ombrix_install_headers(${part})
  endforeach()
  if(TARGET ombrix-convert)
    install(TARGETS ombrix-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  ombrix_install_cmake_package()
  ombrix_install_pkg_config("${parts}")
endfunction()

# The headers of a library's folders, at the paths they have in the source tree.
function(ombrix_install_headers part)
  get_target_property(folders ${part} OMBRIX_FOLDERS)
  if(NOT folders)
    return()
  endif()
  set(excluded "")
  if(part STREQUAL "ombrix_backend" AND NOT OMBRIX_HAVE_SDL)
    set(excluded PATTERN "Sdl*.h" EXCLUDE)   # their sources are not built either
  endif()
  foreach(dir ${folders})
    if(IS_DIRECTORY ${Ombrix_SOURCE_DIR}/${dir})
      install(DIRECTORY ${Ombrix_SOURCE_DIR}/${dir}/ DESTINATION ${OMBRIX_INSTALL_INCLUDEDIR}/${dir}
              FILES_MATCHING PATTERN "*.h" ${excluded})
    endif()
  endforeach()
endfunction()

function(ombrix_install_cmake_package)
  install(EXPORT OmbrixTargets NAMESPACE Ombrix:: DESTINATION ${OMBRIX_INSTALL_CMAKEDIR})
  set(config ${Ombrix_BINARY_DIR}/OmbrixConfig.cmake)
  set(version ${Ombrix_BINARY_DIR}/OmbrixConfigVersion.cmake)
  configure_package_config_file(${Ombrix_SOURCE_DIR}/cmake/OmbrixConfig.cmake.in ${config}
                                INSTALL_DESTINATION ${OMBRIX_INSTALL_CMAKEDIR})
  # Before 1.0 a minor version may break what a host wrote against the one before.
  write_basic_package_version_file(${version} COMPATIBILITY SameMinorVersion)
  install(FILES ${config} ${version} DESTINATION ${OMBRIX_INSTALL_CMAKEDIR})
endfunction()

# ombrix.pc links what the umbrella links: object files first, then the libraries highest layer
# first, so that each archive comes before those it needs. It finds its prefix from its own
# folder, so an installed tree can be moved.
function(ombrix_install_pkg_config parts)
  set(objects "")
  set(libraries "")
  foreach(part ${parts})
    get_target_property(type ${part} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(PREPEND libraries "-l${part}")
    elseif(type STREQUAL "OBJECT_LIBRARY")
      ombrix_installed_objects(${part} installed)
      list(APPEND objects ${installed})
    endif()
  endforeach()
  list(JOIN objects " " objects)
  list(JOIN libraries " " libraries)
  set(OMBRIX_PC_LIBS "${objects} -L\${libdir} ${libraries}")
  string(STRIP "${OMBRIX_PC_LIBS}" OMBRIX_PC_LIBS)
  set(OMBRIX_PC_REQUIRES "freetype2 fontconfig libpng")
  set(OMBRIX_PC_CFLAGS "")
  if(OMBRIX_HAVE_SDL)
    string(APPEND OMBRIX_PC_REQUIRES " sdl2")
    set(OMBRIX_PC_CFLAGS " -DOMBRIX_HAVE_SDL=1")
  endif()
  file(RELATIVE_PATH OMBRIX_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
  string(REGEX REPLACE "/$" "" OMBRIX_PC_PREFIX "${OMBRIX_PC_PREFIX}")
  configure_file(${Ombrix_SOURCE_DIR}/cmake/ombrix.pc.in ${Ombrix_BINARY_DIR}/ombrix.pc @ONLY)
  install(FILES ${Ombrix_BINARY_DIR}/ombrix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# Where install(TARGETS ... OBJECTS) puts an object library's objects: below
# objects-<config>/<target>/, at each source's path from the target's folder.
function(ombrix_installed_objects part result)
  get_target_property(sources ${part} SOURCES)
  get_target_property(source_dir ${part} SOURCE_DIR)
  set(config_dir objects)
  if(CMAKE_BUILD_TYPE)
    set(config_dir objects-${CMAKE_BUILD_TYPE})
  endif()
  set(paths "")
  list(FILTER sources INCLUDE REGEX "\\.(c|cc|cpp|cxx)$")
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${source_dir})
    list(APPEND paths "\${libdir}/ombrix/${config_dir}/${part}/${source}${CMAKE_CXX_OUTPUT_EXTENSION}")
  endforeach()
  set(${result} ${paths} PARENT_SCOPE)
endfunction()
