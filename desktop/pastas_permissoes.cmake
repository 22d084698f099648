# Run by the install step after every file is installed, before the list of
# installed files is written: gives every folder the install made the mode
# 755, whatever the umask of the account that installs. CMake makes the
# folders a destination needs with mkdir, whose mode the umask masks (700
# under umask 077, which sudo keeps), and every other account could then
# neither enter the prefix nor load the game's modules. The install's folders
# are those that hold an installed file or lie above one, up to the prefix,
# the prefix itself, and the folders above it up to the nearest one that
# existed, as far as the list of the folders that existed before notes them
# (see pastas_antes.cmake); a folder that list names keeps its mode, and so
# does a link to a folder (chmod would change what it points to).
# Needs BROTALIA_PROGRAMA.
set(_raiz "$ENV{DESTDIR}")
cmake_path(SET _prefixo NORMALIZE "${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "(.)/+$" "\\1" _prefixo "${_prefixo}")
set(_registro "${_raiz}${CMAKE_INSTALL_PREFIX}/${BROTALIA_PROGRAMA}/install_folders_before.txt")
if(NOT EXISTS "${_registro}")
  return()
endif()

# The folders that existed, each as it really lies.
file(STRINGS "${_registro}" _linhas ENCODING UTF-8 LENGTH_MINIMUM 1)
set(_existiam)
set(_nota_prefixo FALSE)
set(_nota_acima FALSE)
foreach(_linha IN LISTS _linhas)
  if(_linha MATCHES "^# e a pasta mais próxima acima do prefixo")
    set(_nota_acima TRUE)
  elseif(_linha MATCHES "^#")
    set(_nota_prefixo TRUE)
  elseif(NOT _linha STREQUAL "")
    file(REAL_PATH "${_raiz}${_linha}" _real)
    list(APPEND _existiam "${_real}")
  endif()
endforeach()

set(_pastas)
if(_nota_prefixo)
  list(APPEND _pastas "${_prefixo}")
endif()
# Those above the prefix, only when the walk up meets the one noted.
if(_nota_acima)
  set(_acima "${_prefixo}")
  set(_feitas)
  cmake_path(GET _acima PARENT_PATH _pai)
  while(NOT _pai STREQUAL _acima)
    set(_acima "${_pai}")
    file(REAL_PATH "${_raiz}${_acima}" _real)
    list(FIND _existiam "${_real}" _ja)
    if(NOT _ja EQUAL -1)
      list(APPEND _pastas ${_feitas})
      break()
    endif()
    list(APPEND _feitas "${_acima}")
    cmake_path(GET _acima PARENT_PATH _pai)
  endwhile()
endif()
foreach(_arquivo IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  cmake_path(SET _pasta NORMALIZE "${_arquivo}")
  cmake_path(GET _pasta PARENT_PATH _pasta)
  while(NOT _pasta STREQUAL _prefixo)
    cmake_path(IS_PREFIX _prefixo "${_pasta}" _dentro)
    if(NOT _dentro)
      break()
    endif()
    list(APPEND _pastas "${_pasta}")
    cmake_path(GET _pasta PARENT_PATH _pasta)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES _pastas)

foreach(_pasta IN LISTS _pastas)
  set(_caminho "${_raiz}${_pasta}")
  if(IS_SYMLINK "${_caminho}" OR NOT IS_DIRECTORY "${_caminho}")
    continue()
  endif()
  file(REAL_PATH "${_caminho}" _real)
  list(FIND _existiam "${_real}" _ja)
  if(_ja EQUAL -1 AND NOT _real STREQUAL "/")
    file(CHMOD "${_caminho}" DIRECTORY_PERMISSIONS
         OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
