# The base list reports and the report preview: report_*.cpp and preview_*.cpp, one program.
file(GLOB report_framework_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/report_*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/preview_*.cpp)
if(report_framework_tests)
  vornu_add_test(test_framework_report SOURCES ${report_framework_tests} ${qt_test_environment}
                 LIBS vornu_framework vornu_dbutil vornu_server vornu_test_engines Qt6::Test)
endif()
