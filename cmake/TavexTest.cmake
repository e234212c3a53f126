# tavex_add_test(<name> SOURCES <files...> [LIBS <libs...>] [LABELS <labels...>])
# A GoogleTest executable run through CTest, offscreen, with its own scratch folder.
function(tavex_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${TAVEX_MODULOS_DIR}")
  target_link_libraries(${name} PRIVATE TavexTestSupport ${T_LIBS} GTest::gtest Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABELS}"
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TAVEX_MODULOS=${TAVEX_MODULOS_DIR};TAVEX_FONTES=${CMAKE_SOURCE_DIR}")
endfunction()
