#!/usr/bin/env bash
# Removes a copy of the game installed by its install rules (scripts/install.sh
# or cmake --install): installed (<prefix>/lib/brotalia/uninstall.sh), the
# copy of its own prefix only; from the checkout the one in /usr/local, or in
# the prefix given as the argument. A copy installed by the Debian package is
# removed with "apt remove brotalia".
#
# It trusts nothing the list of installed files (install_manifest.txt in the
# program folder) says: a line is removed only when it names a regular file or
# a link whose folder, every link and ".." resolved, lies under the prefix; a
# link is removed, never what it points to; a folder is never removed by a
# line. Then the folders above the removed files and in the program folder
# that the install made (those the first install found, listed beside the
# manifest, stay), the prefix too, are removed where left empty. An installed
# copy finds its own file through any link to it, however it is started
# (directly, by bash or sh, by a relative path). It says what it removed,
# what it did not, and why it keeps the program folder if it does; its exit
# status is 1 when something listed could not be removed. The accounts' own
# data folders (~/.local/share/brotalia: gardens, rankings, reports) stay.
# Started by sh, it goes on in bash (its arrays and its process
# substitution are bash's).
if [ -z "${BASH_VERSION:-}" ]; then exec bash "$0" "$@"; fi
set +o posix
set -uo pipefail
# The script's own file, every link to it resolved (a chain of links, a
# relative one), however it was started: executed, by bash or sh, through a
# relative path, from any working folder.
script=${BASH_SOURCE[0]:-$0}
if ! script=$(readlink -e -- "$script") || [ ! -f "$script" ]; then
  echo "Não foi possível saber onde está este desinstalador: execute-o pelo caminho do arquivo;" >&2
  echo "nada foi removido." >&2
  exit 1
fi
self=${script%/*}
# An installed copy (<prefix>/lib/brotalia or <prefix>/lib/<architecture>/
# brotalia) knows its prefix from where its file lies, not from a link to it,
# and removes that copy only, never another one: with its list gone it
# removes nothing.
own_prefix=
if [ "$(basename "$self")" = brotalia ]; then
  own_prefix=$(dirname "$self")
  [ "$(basename "$own_prefix")" = lib ] || own_prefix=$(dirname "$own_prefix")
  if [ "$(basename "$own_prefix")" != lib ]; then
    echo "Este desinstalador não está numa pasta lib/brotalia de uma instalação; nada foi removido." >&2
    exit 1
  fi
  own_prefix=$(dirname "$own_prefix")
fi
if [ -n "$own_prefix" ]; then
  prefix=$own_prefix
  if [ $# -gt 0 ] && [ "$(readlink -m -- "$1")" != "$own_prefix" ]; then
    echo "Este desinstalador remove só a cópia de $own_prefix, não a de $1; nada foi removido." >&2
    exit 1
  fi
else
  prefix=${1:-/usr/local}
fi
if ! real_prefix=$(readlink -e -- "$prefix") || [ ! -d "$real_prefix" ]; then
  echo "Não há Brotalia instalado em $prefix." >&2
  exit 1
fi
list=
if [ -n "$own_prefix" ]; then
  candidates=("$self/install_manifest.txt")
else
  candidates=("$real_prefix"/lib/brotalia/install_manifest.txt "$real_prefix"/lib/*/brotalia/install_manifest.txt)
fi
for candidate in "${candidates[@]}"; do
  [ -f "$candidate" ] && { list=$candidate; break; }
done
if [ -z "$list" ]; then
  # The list is written when the install ends: an install that stopped half
  # way has none. Another run of the install finishes it and writes the list.
  found=
  for candidate in "$real_prefix"/lib/brotalia "$real_prefix"/lib/*/brotalia "$real_prefix"/bin/brotalia; do
    { [ -e "$candidate" ] || [ -L "$candidate" ]; } && { found=$candidate; break; }
  done
  if [ -z "$found" ]; then
    echo "Não há Brotalia instalado em $prefix." >&2
  else
    echo "Falta a lista dos arquivos instalados (install_manifest.txt) em $real_prefix: nada foi removido," >&2
    echo "pois sem ela não se sabe que arquivos são do Brotalia. Se a instalação parou no meio, instale de novo" >&2
    echo "no mesmo lugar (scripts/install.sh $real_prefix, ou sudo cmake --install <pasta da compilação> --prefix $real_prefix)" >&2
    echo "e então desinstale." >&2
  fi
  exit 1
fi
# The program folder as it really lies: its folders are removed only under
# the prefix.
program=$(cd "$(dirname "$list")" && pwd -P)

# The administrator's prefix: the whole removal runs as root.
if [ "$(id -u)" -ne 0 ] && [ ! -O "$program" ]; then
  if ! sudo -n true 2>/dev/null && ! { : </dev/tty; } 2>/dev/null; then
    echo "É preciso a senha de administrador (sudo): execute $0 num terminal." >&2
    exit 1
  fi
  exec sudo -- bash "$script" "$real_prefix"
fi

# Whether a path lies strictly under the prefix (a fixed-string comparison).
under_prefix() { case $1 in "$real_prefix"/?*) true ;; *) false ;; esac; }

# The folders the install found, kept whatever it empties; without that list
# (a copy installed before it was kept) only the program folder and those
# inside it are taken as the install's. The prefix is taken as the install's
# only when the list says it notes the prefix too (its first line, a
# comment) and does not name it.
declare -A before=()
have_before=false notes_prefix=false
if [ -f "$program/install_folders_before.txt" ]; then
  have_before=true
  while IFS= read -r line; do
    case $line in
      "") ;;
      "#"*) notes_prefix=true ;;
      *) before[$(readlink -m -- "$line")]=1 ;;
    esac
  done <"$program/install_folders_before.txt"
fi
made_by_install() {
  if $have_before; then
    [ -z "${before[$1]:-}" ]
  else
    case $1 in "$program" | "$program"/*) true ;; *) false ;; esac
  fi
}

failed=0
declare -A folders=([$program]=1) real_of=() remove=()
note() { echo "$*" >&2; failed=$((failed + 1)); }
while IFS= read -r line || [ -n "$line" ]; do
  [ -n "$line" ] || continue
  name=${line##*/}
  case $line in
    /*) ;;
    *) note "Não removido (caminho relativo): $line"; continue ;;
  esac
  case $name in
    "" | . | ..) note "Não removido (não é um arquivo): $line"; continue ;;
  esac
  dir=${line%/*}
  dir=${dir:-/}
  [ -n "${real_of[$dir]+set}" ] || real_of[$dir]=$(readlink -e -- "$dir")
  real_dir=${real_of[$dir]}
  [ -n "$real_dir" ] || continue  # its folder is gone, and so is the file
  file=${real_dir%/}/$name
  if ! under_prefix "$file"; then
    note "Não removido (fora de $real_prefix): $line"
  elif [ -L "$file" ] || [ -f "$file" ]; then
    remove[$file]=1
    folders[$real_dir]=1
  elif [ -e "$file" ]; then
    note "Não removido (não é um arquivo nem um link): $file"
  fi
done <"$list"
[ ${#remove[@]} -eq 0 ] || rm -f -- "${!remove[@]}"
removed=0
for file in "${!remove[@]}"; do
  if [ -L "$file" ] || [ -e "$file" ]; then
    note "Não foi possível remover: $file"
  else
    removed=$((removed + 1))
  fi
done

# Deepest first, each folder then those above it up to the prefix: those of
# the removed files and every folder in the program folder (the install may
# have made some that hold no file), never through a link.
while IFS= read -r -d '' dir; do
  folders[$dir]=1
done < <(find "$program" -mindepth 1 -type d -print0 2>/dev/null)
mapfile -t deepest_first < <(printf '%s\n' "${!folders[@]}" | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f2-)
for dir in "${deepest_first[@]}"; do
  while under_prefix "$dir" && [ -d "$dir" ] && [ ! -L "$dir" ] && made_by_install "$dir"; do
    [ -z "$(ls -A -- "$dir")" ] || break
    rmdir -- "$dir" || { note "Não foi possível remover a pasta: $dir"; break; }
    dir=${dir%/*}
  done
done

# The prefix itself when the install made it and left it empty.
if $notes_prefix && [ -z "${before[$real_prefix]:-}" ] && [ "$real_prefix" != / ] &&
  [ -z "$(ls -A -- "$real_prefix")" ]; then
  rmdir -- "$real_prefix" || note "Não foi possível remover a pasta: $real_prefix"
fi

echo "Removidos $removed arquivos do Brotalia de $real_prefix."
# What is kept in the program folder, said as it is.
if [ -d "$program" ]; then
  others=false
  while IFS= read -r -d '' file; do
    [ -n "${remove[$file]:-}" ] || others=true  # one listed but not removed is said above
  done < <(find "$program" -mindepth 1 ! -type d -print0 2>/dev/null)
  if $others; then
    echo "Mantida a pasta $program: guarda arquivos que a instalação não pôs." >&2
  elif ! made_by_install "$program"; then
    echo "Mantida a pasta $program: já existia antes da instalação." >&2
  elif [ -n "$(ls -A -- "$program")" ]; then
    echo "Mantida a pasta $program: guarda pastas que já existiam antes da instalação." >&2
  fi
fi
if [ "$failed" -gt 0 ]; then
  echo "Não removidos: $failed itens da lista (acima)." >&2
  exit 1
fi
echo "Brotalia removido de $real_prefix."
