# Run by cpack after it has built the package: a package whose Depends does not name Qt's widget
# library installs on a machine without Qt and cannot start there. dpkg-shlibdeps (in dpkg-dev)
# computes that field from the libraries the program links; when it is missing, or finds no
# package for Qt's libraries, cpack carries on without a word. Here that fails the build.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND dpkg-deb --field ${package} Depends
                  OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT depends MATCHES "(^|[ ,])libqt6widgets6([ ,(]|$)")
    file(REMOVE ${package})
    message(FATAL_ERROR "The package's Depends (\"${depends}\") does not name libqt6widgets6: "
            "install dpkg-dev, which computes it, and Qt 6 from Debian's packages "
            "(scripts/bootstrap package does both).")
  endif()
endforeach()
