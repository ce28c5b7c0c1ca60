# The base forms: the marker lines and criteria as pure code (sql_*.cpp) and the forms on the in-memory
# database with the server routines, driven by the scripted user (forms_*.cpp).
file(GLOB sql_framework_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sql_*.cpp)
if(sql_framework_tests)
  vornu_add_test(test_framework_sql SOURCES ${sql_framework_tests} LIBS vornu_framework)
endif()
file(GLOB forms_framework_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms_*.cpp)
if(forms_framework_tests)
  vornu_add_test(test_framework_forms SOURCES ${forms_framework_tests} ${qt_test_environment}
                 LIBS vornu_framework vornu_dbutil vornu_server vornu_test_engines Qt6::Test)
endif()
