#!/bin/sh
# ccache-launch.sh SOURCE_DIR LAUNCHER... COMPILER ARGS... — the compiler launcher of every target
# (CMakeLists.txt). It runs the compile through ccache so that a kept cache serves a clone in another
# folder, which two things of the precompiled headers would otherwise prevent:
# - the users of a precompiled header name its header by an absolute path in the build folder
#   (`-Xclang -include -Xclang /…/cmake_pch.hxx`), which ccache hashes as it stands: the path is given
#   relative to the build folder (where ninja runs every compile) instead;
# - ccache hashes a precompiled header's bytes, and clang writes the clone's paths into them: after a
#   precompiled header is compiled, its checksum file (`….pch.sum`, which ccache hashes in its place)
#   gets a digest of the compile's options with the clone's folder left out and of every header it read.
# A precompiled header itself is compiled without the cache, since one served from another clone would
# name that clone's files.
set -u
source_dir=$1
shift

out=""
prev=""
before=""
for arg do
  shift
  if [ "${prev}" = "-include" ] || { [ "${before}" = "-include" ] && [ "${prev}" = "-Xclang" ]; }; then
    case ${arg} in "${PWD}"/*) arg=${arg#"${PWD}"/} ;; esac
  fi
  [ "${prev}" = "-o" ] && out=${arg}
  set -- "$@" "${arg}"
  before=${prev}
  prev=${arg}
done

case ${out} in
  *.pch) ;;
  *) exec "$@" ;;
esac

rm -f "${out}.sum"
CCACHE_DISABLE=1 "$@" || exit $?
{
  for arg do printf '%s\n' "${arg}"; done | sed "s|${source_dir}||g"
  # The dependency file lists every header the precompiled header read.
  sed -e 's/^[^:]*://' -e 's/\\$//' "${out}.d" | tr ' ' '\n' | grep -v '^$' | while read -r header; do
    printf '%s ' "${header#"${source_dir}"}"
    sha256sum < "${header}"
  done
} | sha256sum > "${out}.sum.tmp" && mv "${out}.sum.tmp" "${out}.sum"
