# Trimmed-face topology of the IGES import: parameter-space numerics, edges, loops, faces, brep faces.
wyr_add_test(iges_topology_test
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreNumericsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CoreEdgeTest.cpp
                     ${CMAKE_CURRENT_LIST_DIR}/CoreLoopTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CoreSurfaceRowsTest.cpp
                     ${CMAKE_CURRENT_LIST_DIR}/CoreFaceTest.cpp
                     ${CMAKE_CURRENT_LIST_DIR}/BrepFaceBuilderTest.cpp
             LIBS WyrLib60_static)
wyr_add_test(iges_brep_entity_test
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/BrepEntityTest.cpp
             LIBS WyrLib60_static)
