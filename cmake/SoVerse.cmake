# One static library per source folder, made from the folder's sources, linked in floor
# order (ARCHITECTURE.md): a folder's library links the libraries of the floor below it, and
# through them every lower floor, never a higher one.
#
# A floor is a list of folders separated by ",": folders side by side, which do not use each
# other. Folders joined by "+" are one unit: the families of one class spread over them call
# each other, so their libraries link each other (CMake repeats such static libraries on the
# link line).
#
# With SOVERSE_SHARED_CORE the folder libraries are also joined into one shared library
# each for the core and the window folders, so the many test programs stay small on disk.

function(_soverse_folder_sources folder out_var)
  file(GLOB _src CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
    ${PROJECT_SOURCE_DIR}/${folder}/*.h
    ${PROJECT_SOURCE_DIR}/${folder}/*.qrc)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  set(${out_var} ${_src} PARENT_SCOPE)
endfunction()

function(_soverse_has_cpp sources out_var)
  set(_has OFF)
  foreach(f IN LISTS sources)
    if(f MATCHES "\\.cpp$")
      set(_has ON)
    endif()
  endforeach()
  set(${out_var} ${_has} PARENT_SCOPE)
endfunction()

# soverse_add_floors(<kind> <floor>...): kind is CORE (QtCore and QtGui) or GUI (QtWidgets
# too, above the core). Sets SOVERSE_<kind>_LIBRARIES to every library made, lowest first,
# and SOVERSE_<kind>_TOP to the libraries of the highest floor that has any.
function(soverse_add_floors kind)
  if(kind STREQUAL "GUI")
    set(_qt Qt6::Core Qt6::Gui Qt6::Widgets)
    # Through the core's own target, so a shared core is not copied into the window libraries.
    set(_below soverse_core)
  else()
    set(_qt Qt6::Core Qt6::Gui)
    set(_below)
  endif()
  set(_all)
  foreach(floor IN LISTS ARGN)
    string(REPLACE "," ";" _units "${floor}")
    set(_floor_libs)
    foreach(unit IN LISTS _units)
      string(REPLACE "+" ";" _folders "${unit}")
      set(_unit_libs)
      foreach(folder IN LISTS _folders)
        _soverse_folder_sources(${folder} _sources)
        _soverse_has_cpp("${_sources}" _has)
        if(_has)
          string(REPLACE "/" "_" _name "soverse_${folder}")
          add_library(${_name} STATIC ${_sources})
          target_include_directories(${_name} PUBLIC ${PROJECT_SOURCE_DIR})
          target_link_libraries(${_name} PUBLIC ${_below} ${_qt} ${SOVERSE_EXTRA_LIBS_${folder}})
          list(APPEND _unit_libs ${_name})
        endif()
      endforeach()
      # The folders of one unit call each other; a static link goes over the unit as often as
      # it has folders, so a call that crosses all of them is found.
      list(LENGTH _unit_libs _unit_size)
      foreach(a IN LISTS _unit_libs)
        foreach(b IN LISTS _unit_libs)
          if(NOT a STREQUAL b)
            target_link_libraries(${a} PUBLIC ${b})
          endif()
        endforeach()
        if(_unit_size GREATER 1)
          set_property(TARGET ${a} PROPERTY LINK_INTERFACE_MULTIPLICITY ${_unit_size})
        endif()
      endforeach()
      list(APPEND _floor_libs ${_unit_libs})
    endforeach()
    if(_floor_libs)
      set(_below ${_floor_libs})
      list(APPEND _all ${_floor_libs})
    endif()
  endforeach()
  set(SOVERSE_${kind}_LIBRARIES ${_all} PARENT_SCOPE)
  set(SOVERSE_${kind}_TOP ${_below} PARENT_SCOPE)
endfunction()

# soverse_core: what the core gives its users (tests, tools, benchmarks).
macro(soverse_add_core_libraries)
  soverse_add_floors(CORE ${ARGN})
  add_library(soverse_core INTERFACE)
  target_include_directories(soverse_core INTERFACE ${PROJECT_SOURCE_DIR})
  if(SOVERSE_SHARED_CORE)
    # Made of the folder libraries' objects, every one of them.
    add_library(soverse_core_shared SHARED ${PROJECT_SOURCE_DIR}/cmake/shared_stub.cpp)
    foreach(_lib IN LISTS SOVERSE_CORE_LIBRARIES)
      target_sources(soverse_core_shared PRIVATE $<TARGET_OBJECTS:${_lib}>)
    endforeach()
    target_link_libraries(soverse_core_shared PUBLIC Qt6::Core Qt6::Gui)
    foreach(folder ${ARGN})
      string(REPLACE "," ";" _cf "${folder}")
      string(REPLACE "+" ";" _cf "${_cf}")
      foreach(f IN LISTS _cf)
        target_link_libraries(soverse_core_shared PUBLIC ${SOVERSE_EXTRA_LIBS_${f}})
      endforeach()
    endforeach()
    target_link_libraries(soverse_core INTERFACE soverse_core_shared)
  else()
    target_link_libraries(soverse_core INTERFACE ${SOVERSE_CORE_TOP})
  endif()
  target_link_libraries(soverse_core INTERFACE Qt6::Core Qt6::Gui)
endmacro()

# soverse_gui: the window folders over the core.
macro(soverse_add_gui_libraries)
  soverse_add_floors(GUI ${ARGN})
  add_library(soverse_gui INTERFACE)
  target_link_libraries(soverse_gui INTERFACE soverse_core Qt6::Widgets)
  if(SOVERSE_SHARED_CORE)
    add_library(soverse_gui_shared SHARED ${PROJECT_SOURCE_DIR}/cmake/shared_stub.cpp)
    foreach(_lib IN LISTS SOVERSE_GUI_LIBRARIES)
      target_sources(soverse_gui_shared PRIVATE $<TARGET_OBJECTS:${_lib}>)
    endforeach()
    target_link_libraries(soverse_gui_shared PUBLIC soverse_core Qt6::Widgets)
    foreach(folder ${ARGN})
      string(REPLACE "," ";" _gf "${folder}")
      string(REPLACE "+" ";" _gf "${_gf}")
      foreach(f IN LISTS _gf)
        target_link_libraries(soverse_gui_shared PUBLIC ${SOVERSE_EXTRA_LIBS_${f}})
      endforeach()
    endforeach()
    target_link_libraries(soverse_gui INTERFACE soverse_gui_shared)
  else()
    target_link_libraries(soverse_gui INTERFACE ${SOVERSE_GUI_TOP})
  endif()
endmacro()
