# The Debian package: after the release build, `cpack --preset release` makes build/sorvane_<version>_<arch>.deb
# of all that `cmake --install` installs, and of Mirrel's configuration folder.

set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
                                 "${PROJECT_BINARY_DIR};${PROJECT_NAME};conf_folder;/")
set(CPACK_PACKAGE_NAME sorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${MURVEL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "experiments with human subjects in a computer lab")
set(CPACK_PACKAGE_DESCRIPTION [=[
Sorvane is the experimenter's program: it edits treatments and questionnaires,
runs them over the lab's network and writes the data and the payments. Mirrel
runs on each subject's computer, shows the subject's screens and sends the
answers back.

The package holds both programs, a manual in /usr/share/doc/sorvane and
example treatments and a questionnaire in /usr/share/doc/sorvane/examples.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries that the programs link to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What they load by name at run time: Qt's plugins for SVG icons, GStreamer's decoders for sound and video,
# the fonts of the subjects' texts (Arial's metrics, Cyrillic and Greek, Chinese and Japanese), and the
# desktop's opener of the manual.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6svg6, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, fonts-liberation, fonts-dejavu-core, fonts-wqy-microhei, xdg-utils")

include(CPack)
