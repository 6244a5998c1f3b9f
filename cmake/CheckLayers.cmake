# The include arrows between the libraries: a file may include only its own folder and the layers
# below it (docs/architecture.md). Run by CTest as include_layers:
#   cmake -DOMBRIX_SOURCE_DIR=<source tree> -P cmake/CheckLayers.cmake
# Fails listing every include that points up or sideways.
cmake_minimum_required(VERSION 3.20)

set(below_ui framework/core framework/win framework/graphics framework/backend)
set(framework framework/core framework/win framework/graphics framework/backend framework/ui
              framework/controls framework/toolbars)
set(designer ide design shell tools)

set(allowed_framework/core     framework/core)
set(allowed_framework/win      framework/core framework/win)
set(allowed_framework/graphics framework/core framework/win framework/graphics)
set(allowed_framework/backend  framework/core framework/win framework/backend)
set(allowed_framework/ui       ${below_ui} framework/ui)
set(allowed_framework/controls ${below_ui} framework/ui framework/controls)
set(allowed_framework/toolbars ${below_ui} framework/ui framework/controls framework/toolbars)
set(allowed_components         ${framework} components)
set(allowed_properties         ${framework} components properties)
set(allowed_host               ${framework} components properties host)
foreach(folder ${designer})
  set(allowed_${folder} ${framework} components properties host ${designer})
endforeach()

# Headers private to a layer, with the files outside it allowed to include them: the font engine's
# internals stay behind the windowing layer and the control kit.
set(private_headers framework/win/FontEngine.h)
set(private_users_framework/win/FontEngine.h framework/win framework/backend framework/ui/ControlKit.cpp)

set(faults "")
foreach(folder ${framework} components properties host ${designer})
  file(GLOB_RECURSE files ${OMBRIX_SOURCE_DIR}/${folder}/*.h ${OMBRIX_SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      # The folder of the included header: framework/<layer> or a top-level folder.
      if(header MATCHES "^(framework/[^/]+)/")
        set(target ${CMAKE_MATCH_1})
      elseif(header MATCHES "^([^/]+)/")
        set(target ${CMAKE_MATCH_1})
      else()
        continue()   # a header beside the file
      endif()
      file(RELATIVE_PATH rel ${OMBRIX_SOURCE_DIR} ${file})
      if(NOT target IN_LIST allowed_${folder})
        string(APPEND faults "\n  ${rel} includes ${header} (${folder} may include: ${allowed_${folder}})")
      elseif(header IN_LIST private_headers AND NOT folder IN_LIST private_users_${header}
             AND NOT rel IN_LIST private_users_${header})
        string(APPEND faults "\n  ${rel} includes ${header}, which is private to its layer")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layers:${faults}")
endif()
