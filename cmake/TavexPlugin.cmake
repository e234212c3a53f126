# tavex_add_menus(<target> <file.menu>...)
# Carries menu definitions inside a library as resources named ":/menus/<file.menu>",
# where a system's menu form reads its definition.
function(tavex_add_menus target)
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${target}_menus.qrc)
  set(body "<RCC><qresource prefix=\"/menus\">\n")
  foreach(m IN LISTS ARGN)
    get_filename_component(abs ${m} ABSOLUTE)
    get_filename_component(nm ${m} NAME)
    string(APPEND body "  <file alias=\"${nm}\">${abs}</file>\n")
  endforeach()
  string(APPEND body "</qresource></RCC>\n")
  file(GENERATE OUTPUT ${qrc} CONTENT "${body}")
  target_sources(${target} PRIVATE ${qrc})
endfunction()

# tavex_add_plugin(<target> MENU <file.menu> SOURCES <files...>)
# A module plug-in: a shared library in the modulos folder that registers its
# menu form and screens by class name when loaded, carrying its menu definition.
function(tavex_add_plugin target)
  cmake_parse_arguments(P "" "" "MENU;SOURCES" ${ARGN})
  add_library(${target} SHARED ${P_SOURCES})
  tavex_add_menus(${target} ${P_MENU})
  target_link_libraries(${target} PRIVATE ModulosComum SuiteComponents SuiteConnection Qt6::Widgets Qt6::Sql)
endfunction()
