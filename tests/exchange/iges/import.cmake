# The IGES import's reader, parameter blocks, pipeline and entity conversion.
wyr_add_test(iges_reader_test
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/ValueParsingTest.cpp ${CMAKE_CURRENT_LIST_DIR}/IgesReaderTest.cpp
                     ${CMAKE_CURRENT_LIST_DIR}/ParameterBlockTest.cpp
             LIBS WyrLib60_static)
wyr_add_test(iges_import_test
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImportObjectClassesTest.cpp
                     ${CMAKE_CURRENT_LIST_DIR}/ImportPipelineTest.cpp
             LIBS WyrLib60_static)
wyr_add_test(iges_conversion_test
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/EntityConversionCoreTest.cpp
             LIBS WyrLib60_static)
wyr_add_test(iges_curve_test
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/CurveEntityTest.cpp
             LIBS WyrLib60_static)
wyr_add_test(iges_surface_test
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/SurfaceEntityTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FixtureFileTest.cpp
             LIBS WyrLib60_static)
wyr_add_test(iges_occt_test
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/OcctCrossCheckTest.cpp
             LIBS WyrLib60)
if(TARGET occt_iges)
  add_dependencies(iges_occt_test occt_iges)
endif()
if(TARGET occt_iges)
  add_dependencies(iges_surface_test occt_iges)
endif()
