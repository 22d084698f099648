# Run by cpack's install step only: writes the package's changelog,
# <prefix>/share/doc/brotalia/changelog.gz, in Debian's format from the
# history of the checkout, one entry for this version whose lines are the
# commits' subjects, newest first, signed with the newest commit's author and
# date (the same history always gives the same file). Without git or its
# history the entry says so. Needs BROTALIA_FONTE, BROTALIA_VERSAO.
set(_pasta "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/doc/brotalia")
set(_texto "${_pasta}/changelog")
find_program(_git git)
set(_linhas "")
if(_git)
  # The checkout may belong to another account than the one packaging.
  execute_process(
    COMMAND ${_git} -c "safe.directory=${BROTALIA_FONTE}" -C "${BROTALIA_FONTE}" log --no-merges
            "--format=%w(78,2,4)* %s"
    OUTPUT_VARIABLE _linhas ERROR_QUIET RESULT_VARIABLE _erro)
  execute_process(
    COMMAND ${_git} -c "safe.directory=${BROTALIA_FONTE}" -C "${BROTALIA_FONTE}" log -1 "--format= -- %an <%ae>  %aD"
    OUTPUT_VARIABLE _assinatura OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_erro OR _linhas STREQUAL "" OR _assinatura STREQUAL "")
    set(_linhas "")
  endif()
endif()
if(_linhas STREQUAL "")
  string(TIMESTAMP _data "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(_linhas "  * Pacote feito fora de um repositório git: o histórico desta versão não está disponível.\n")
  set(_assinatura " -- ${BROTALIA_MANTENEDOR}  ${_data}")
endif()
file(WRITE "${_texto}" "brotalia (${BROTALIA_VERSAO}) unstable; urgency=medium\n\n${_linhas}\n${_assinatura}\n")
file(REMOVE "${_texto}.gz")
execute_process(COMMAND gzip -9n "${_texto}" RESULT_VARIABLE _erro)
if(_erro)
  message(FATAL_ERROR "Não foi possível comprimir ${_texto}")
endif()
file(CHMOD "${_texto}.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
