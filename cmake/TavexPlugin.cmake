# tavex_add_plugin(<target> MENU <file.menu> SOURCES <files...>)
# A module plug-in: a shared library in the modulos folder that registers its
# menu form and screens by class name when loaded. The menu definition travels
# inside the library as a resource named ":/menus/<file.menu>".
function(tavex_add_plugin target)
  cmake_parse_arguments(P "" "" "MENU;SOURCES" ${ARGN})
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${target}_menus.qrc)
  set(body "<RCC><qresource prefix=\"/menus\">\n")
  foreach(m IN LISTS P_MENU)
    get_filename_component(abs ${m} ABSOLUTE)
    get_filename_component(nm ${m} NAME)
    string(APPEND body "  <file alias=\"${nm}\">${abs}</file>\n")
  endforeach()
  string(APPEND body "</qresource></RCC>\n")
  file(GENERATE OUTPUT ${qrc} CONTENT "${body}")
  add_library(${target} SHARED ${P_SOURCES} ${qrc})
  target_link_libraries(${target} PRIVATE ModulosComum SuiteComponents SuiteConnection Qt6::Widgets Qt6::Sql)
endfunction()
