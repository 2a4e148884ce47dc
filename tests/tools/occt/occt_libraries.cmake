# Open CASCADE's IGES reading libraries, looked up one by one (Debian's package configuration file
# insists on modules that the data exchange package does not need). Sets WYR_OCCT_INCLUDE_DIR,
# WYR_OCCT_LIBRARIES and WYR_OCCT_COMPLETE (false when something is missing). scripts/setup installs
# libocct-data-exchange-dev.
set(WYR_OCCT_LIBRARY_NAMES TKernel TKMath TKG2d TKG3d TKGeomBase TKBRep TKGeomAlgo TKTopAlgo TKPrim TKMesh TKXSBase TKIGES)
find_path(WYR_OCCT_INCLUDE_DIR IGESControl_Reader.hxx PATH_SUFFIXES opencascade)
set(WYR_OCCT_LIBRARIES)
set(WYR_OCCT_COMPLETE ${WYR_OCCT_INCLUDE_DIR})
foreach(name ${WYR_OCCT_LIBRARY_NAMES})
  find_library(WYR_OCCT_${name} ${name})
  if(WYR_OCCT_${name})
    list(APPEND WYR_OCCT_LIBRARIES ${WYR_OCCT_${name}})
  else()
    set(WYR_OCCT_COMPLETE FALSE)
  endif()
endforeach()
