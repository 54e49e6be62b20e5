# Run by cpack for each generator before it packs.
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(PALVOREEN_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(NOT PALVOREEN_DPKG_SHLIBDEPS)
        message(FATAL_ERROR "dpkg-shlibdeps is missing, so the package would declare no dependencies. "
            "Install it with: apt-get install dpkg-dev")
    endif()
endif()
