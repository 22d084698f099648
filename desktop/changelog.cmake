# Run by cpack's install step only: installs the package's changelog,
# <prefix>/share/doc/brotalia/changelog.gz, compressed from the one kept by
# hand in this folder (changelog, Debian's format; its newest entry is this
# version's, see CMakeLists.txt). gzip -n leaves out the file's name and
# time, so the same changelog always gives the same file. Needs
# BROTALIA_FONTE.
set(_pasta "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/doc/brotalia")
set(_texto "${_pasta}/changelog")
file(MAKE_DIRECTORY "${_pasta}")
file(COPY_FILE "${BROTALIA_FONTE}/desktop/changelog" "${_texto}")
file(REMOVE "${_texto}.gz")
execute_process(COMMAND gzip -9n "${_texto}" RESULT_VARIABLE _erro)
if(_erro)
  message(FATAL_ERROR "Não foi possível comprimir ${_texto}")
endif()
file(CHMOD "${_texto}.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
