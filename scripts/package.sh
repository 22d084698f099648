#!/usr/bin/env bash
# Makes the game's Debian package, to be installed on every computer of a
# school without building there: installs what the build and the package
# need (scripts/setup.sh package), builds the game alone (Release, no tests,
# with the hardening flags of dpkg-buildflags) into build-package, and has
# cpack make brotalia_<version>_<architecture>.deb from the install rules (see
# desktop/CMakeLists.txt), left at the top of the checkout (with
# BROTALIA_PACKAGE_BUILD set, the build and the package are in that folder).
# On each computer: sudo apt install ./brotalia_<...>.deb
# The package holds the teacher's guide, in Portuguese, and its changelog
# (desktop/guia-do-professor.txt and desktop/changelog, kept by hand) in
# /usr/share/doc/brotalia.
#
# The package is refused, and removed, when its Depends lacks the package of
# a library its executable or modules need: it would install and not start.
# scripts/package.sh --check <file>.deb checks a package made before.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# Whether every library the package's programs need comes with a package its
# Depends names (a library of the package itself needs none). Each library is
# found as the dynamic linker finds it on this machine, the machine that
# built the programs, and its package is the one dpkg says holds it.
check_package() {
  local deb=$1 unpacked missing=0 name file soname path owner candidate
  local -A depends=() seen=()
  unpacked=$(mktemp -d)
  # shellcheck disable=SC2064
  trap "rm -rf '$unpacked'" RETURN
  dpkg-deb -x "$deb" "$unpacked"
  while IFS= read -r name; do
    [ -n "$name" ] && depends[$name]=1
  done < <(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:[a-z0-9-]+//; s/[[:space:]]//g')
  while IFS= read -r -d '' file; do
    [ "$(od -An -tx1 -N4 "$file" | tr -d ' \n')" = 7f454c46 ] || continue
    while IFS= read -r soname; do
      [ -z "${seen[$soname]:-}" ] || continue
      seen[$soname]=1
      [ -z "$(find "$unpacked" -name "$soname" -print -quit)" ] || continue
      # awk reads all of ldd's output: ldd cut off by a closed pipe would fail;
      # a library ldd cannot find is one whose package is not known.
      path=$(ldd "$file" 2>/dev/null | awk -v s="$soname" '$1 == s && $2 == "=>" && !found { print $3; found = 1 }') || path=
      owner=
      if [ -n "$path" ] && [ "$path" != "not" ]; then
        for candidate in "$path" "/usr$path" "${path#/usr}" "$(readlink -f "$path")"; do
          owner=$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/: .*//p' | sed 's/:[a-z0-9-]*//g; s/,.*//') && [ -n "$owner" ] && break
        done
      fi
      if [ -z "$owner" ]; then
        echo "Não se sabe de que pacote vem $soname, de que ${file#"$unpacked"} precisa." >&2
        missing=$((missing + 1))
      elif [ -z "${depends[$owner]:-}" ]; then
        echo "Falta $owner nas dependências (Depends): ${file#"$unpacked"} precisa de $soname." >&2
        missing=$((missing + 1))
      fi
    done < <(objdump -p "$file" | awk '$1 == "NEEDED" { print $2 }')
  done < <(find "$unpacked" -type f -print0)
  if [ "$missing" -gt 0 ]; then
    echo "Pacote recusado: $deb instalaria e o jogo não iniciaria." >&2
    return 1
  fi
}

if [ "${1:-}" = --check ]; then
  [ $# -eq 2 ] || { echo "uso: $0 [--check <pacote>.deb]" >&2; exit 2; }
  check_package "$2"
  exit
fi

build=${BROTALIA_PACKAGE_BUILD:-$here/build-package}
"$here/scripts/setup.sh" package
# Debian's hardening: fortified functions, stack protector, read-only
# relocations, immediate binding (the file names in the debug information are
# taken relative to the checkout).
export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
cxxflags=$(cd "$here" && echo "$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)")
ldflags=$(dpkg-buildflags --get LDFLAGS)
# shellcheck disable=SC2086
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBROTALIA_BUILD_TESTS=OFF -DBROTALIA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" ${BROTALIA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
rm -f "$build"/brotalia_*.deb
# cpack stages the install in folders it makes under the umask, and their
# modes go into the package as they are: under a restrictive umask (077)
# /usr, /usr/share and the game's own folders would be the administrator's
# alone on every computer. The package's folders are 755 and the package 644.
(cd "$build" && umask 022 && cpack -G DEB >/dev/null)
deb=$(cd "$build" && ls brotalia_*.deb)
if ! check_package "$build/$deb"; then
  rm -f "$build/$deb"
  exit 1
fi
out=$here
[ -z "${BROTALIA_PACKAGE_BUILD:-}" ] || out=$build
[ "$out" = "$build" ] || mv -f "$build/$deb" "$out/$deb"
echo "Pacote pronto: $out/$deb"
echo "Em cada computador: sudo apt install ./$deb   (remover: sudo apt remove brotalia)"
echo "Guia do professor, depois de instalado: /usr/share/doc/brotalia/guia-do-professor.txt"
