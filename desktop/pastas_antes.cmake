# Run first by the install step: notes which of the folders the install puts
# files in, of those above them up to the prefix, and the prefix itself,
# exist already, and writes that list (install_folders_before.txt) into the
# program folder at once, before any file is installed: an install that
# stops half way leaves it, and the next install keeps it, so the folders the
# stopped one made count as the install's. The uninstall removes only the
# folders the install made and left empty. The list's first line says that
# it notes the prefix too (a list written before it did says nothing of the
# prefix, which then stays). Its second line says that it notes the nearest
# folder above the prefix that exists, when one does: those between it and
# the prefix are then the install's too, whose mode the end of the install
# sets (pastas_permissoes.cmake). The folders of each origin (the build's program
# folder, its icons) are also those of its destination (the same number of
# each is given).
set(_raiz "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(_registro "${CMAKE_INSTALL_PREFIX}/${BROTALIA_PROGRAMA}/install_folders_before.txt")
if(EXISTS "$ENV{DESTDIR}${_registro}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_registro}")
  return()
endif()
set(_destinos ${BROTALIA_DESTINOS} ${BROTALIA_OUTROS_DESTINOS})
foreach(_origem _destino IN ZIP_LISTS BROTALIA_ORIGENS BROTALIA_DESTINOS)
  file(GLOB_RECURSE _itens LIST_DIRECTORIES true RELATIVE "${_origem}" "${_origem}/*")
  foreach(_item IN LISTS _itens)
    if(IS_DIRECTORY "${_origem}/${_item}" AND NOT IS_SYMLINK "${_origem}/${_item}")
      list(APPEND _destinos "${_destino}/${_item}")
    endif()
  endforeach()
endforeach()
set(_antes)
if(IS_DIRECTORY "${_raiz}")
  list(APPEND _antes "${CMAKE_INSTALL_PREFIX}")
endif()
foreach(_pasta IN LISTS _destinos)
  while(NOT _pasta STREQUAL "" AND NOT _pasta STREQUAL ".")
    if(IS_DIRECTORY "${_raiz}/${_pasta}")
      list(APPEND _antes "${CMAKE_INSTALL_PREFIX}/${_pasta}")
    endif()
    get_filename_component(_pasta "${_pasta}" DIRECTORY)
  endwhile()
endforeach()
# The nearest folder above the prefix that exists (none under a DESTDIR not
# made yet).
cmake_path(SET _acima NORMALIZE "${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "(.)/+$" "\\1" _acima "${_acima}")
cmake_path(GET _acima PARENT_PATH _pai)
while(NOT _pai STREQUAL _acima)
  set(_acima "${_pai}")
  if(IS_DIRECTORY "$ENV{DESTDIR}${_acima}")
    list(APPEND _antes "${_acima}")
    break()
  endif()
  cmake_path(GET _acima PARENT_PATH _pai)
endwhile()
list(REMOVE_DUPLICATES _antes)
string(REPLACE ";" "\n" _linhas "# pastas que existiam antes da instalação, o prefixo também;\
# e a pasta mais próxima acima do prefixo que existia;${_antes}")
# Written beside, then installed (which puts it in the list of installed
# files): the folders it makes are given their mode at the end of the
# install, whatever the umask (pastas_permissoes.cmake).
string(RANDOM LENGTH 12 _sufixo)
set(_pasta "/tmp/brotalia-pastas-${_sufixo}")
file(WRITE "${_pasta}/install_folders_before.txt" "${_linhas}\n")
file(INSTALL "${_pasta}/install_folders_before.txt" DESTINATION "${CMAKE_INSTALL_PREFIX}/${BROTALIA_PROGRAMA}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(REMOVE_RECURSE "${_pasta}")
