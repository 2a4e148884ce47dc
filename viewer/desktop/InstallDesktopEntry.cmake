# Run by `cmake --install`: writes the desktop entry with the installed program's path and installs
# it. Set before: ZYNVIEWER_DESKTOP_TEMPLATE, ZYNVIEWER_BINDIR, ZYNVIEWER_APPLICATIONS_DIR (install
# folders, relative to the prefix or absolute), ZYNVIEWER_STAGING (a folder of the build tree, in
# which each install writes its own file: two installs into different prefixes may run at once).
foreach(dir BINDIR APPLICATIONS_DIR)
  if(IS_ABSOLUTE "${ZYNVIEWER_${dir}}")
    set(${dir} "${ZYNVIEWER_${dir}}")
  else()
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${ZYNVIEWER_${dir}}")
  endif()
endforeach()
# Exec: the path in double quotes with \ " ` $ escaped and % doubled, then escaped as a string
# value (every backslash doubled).
set(exec "${BINDIR}/ZynViewer")
string(REPLACE "\\" "\\\\" exec "${exec}")
foreach(ch "\"" "`" "$")
  string(REPLACE "${ch}" "\\${ch}" exec "${exec}")
endforeach()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
set(ZYNVIEWER_EXEC "\"${exec}\"")
string(RANDOM LENGTH 16 token)
set(staging "${ZYNVIEWER_STAGING}/desktop-entry-${token}")
configure_file("${ZYNVIEWER_DESKTOP_TEMPLATE}" "${staging}/zynviewer.desktop" @ONLY)
file(INSTALL "${staging}/zynviewer.desktop" DESTINATION "${APPLICATIONS_DIR}")
file(REMOVE_RECURSE "${staging}")
