# RUNPATHs: never an empty or relative entry, in the build tree or installed.
#
# CMake builds a program with its build-tree RUNPATH and rewrites it on
# install; to leave room for that it pads the build RUNPATH with a trailing
# ':', an empty entry that the loader reads as the current folder. A program
# or module that is installed is therefore built with the RUNPATH it is
# installed with ($ORIGIN-relative or none), and nothing is rewritten. The
# installed orvane and the platform runtime sit in bin/ and lib/ of the build
# tree as they do in the install, so that $ORIGIN/../lib holds in both.
# Everything that is not installed (tests, benchmarks, fuzz targets) keeps
# CMake's absolute build RUNPATH, which is not padded.
function(orv_build_with_install_runpath target)
    set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
endfunction()
