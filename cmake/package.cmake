# `cpack -G DEB` in a build: a Debian package of what `cmake --install` puts in
# place, under /usr, the binary stripped. Its library dependencies come from
# dpkg-shlibdeps on the binary; the fonts the game draws with are found at run
# time through fontconfig, so they are named here.
set(NZ_PACKAGE_MAINTAINER "Nimbet Zindles developers" CACHE STRING
    "The package's Maintainer field, as Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nimbet-zindles)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NZ_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle: guess a hidden shape from where instruments strike it")
set(CPACK_PACKAGE_DESCRIPTION "An invisible shape sits in a physics world. Throw instruments at it (balls,
chains, a rope, a piston, bullets, sonar, rain, bubbles, comets), read the hint
lines drawn where they strike, turn the shape, and guess which of three
candidates it is, against the clock. Fifty levels, 108 shapes and 25 kinds of
instrument.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-bebas-neue, fonts-urw-base35, fonts-dejavu-core")
# Links in the credits open in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
