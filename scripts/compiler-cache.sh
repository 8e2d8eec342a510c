# shellcheck shell=sh disable=SC2034
# Sourced by the build scripts (POSIX sh): the compiler cache the bootstrap
# installs, as CMake launcher options in $compiler_cache, set up so that a
# second build of the same sources, in any build folder of any clone, takes
# its objects from the cache. Needs $root, the source tree.
compiler_cache=""
if command -v ccache >/dev/null 2>&1; then
  compiler_cache="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  # Paths inside the tree are hashed relative to it, and the folder the
  # compiler runs in is left out of the hash (ccache counts it by default when
  # debugging information is asked for), so another clone hits too.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  # Precompiled headers are hashed by content; their time stamps and the
  # compiler's predefined macros must not make every use a miss.
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
fi
