# Trimmed-face topology of the IGES import: parameter-space numerics, edges, loops, faces, brep faces.
wyr_add_test(iges_topology_test
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreNumericsTest.cpp
             LIBS WyrLib60_static)
