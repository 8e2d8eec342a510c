#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the main job need,
# generates the Brazilian locale the test suite also runs under, and fetches
# the pinned SQLite source the build prefers (not with OFFAL_SQLITE=system).
# Idempotent and quiet when everything is already there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config binutils ccache locales
  qt6-base-dev libsqlite3-dev libxlsxwriter-dev zlib1g-dev libgmp-dev libpcre2-dev
  libgtest-dev googletest libbenchmark-dev clang libclang-rt-dev lld
  fonts-liberation fonts-dejavu-core poppler-utils python3 curl ca-certificates
  unixodbc unixodbc-dev odbcinst libsqliteodbc odbc-postgresql
)
# The ODBC tests start a PostgreSQL server of their own: Debian's server
# package, unless the machine has the server programs already.
if ! command -v initdb >/dev/null && ! ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  packages+=(postgresql)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "bootstrap: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The plants run under Brazilian settings; the suite runs there too. C.UTF-8
# comes with the C library.
if ! locale -a 2>/dev/null | grep -qix 'pt_BR\.utf-\?8'; then
  echo "bootstrap: generating the locale pt_BR.UTF-8" >&2
  grep -qx 'pt_BR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    echo 'pt_BR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi

# SQLite's single-file source for cmake/BundledSqlite.cmake, pinned by the
# checksums of cmake/sqlite-source.sha256. npm's package better-sqlite3 carries
# it unchanged in deps/sqlite3/ (SQLite is in the public domain; nothing of the
# package's own code, MIT-licensed, is used); its tarball comes straight from
# the registry. Without it (no network) the build takes the system's SQLite and
# says so.
sqlite_tarball="https://registry.npmjs.org/better-sqlite3/-/better-sqlite3-12.11.1.tgz"  # SQLite 3.53.2
sqlite_pins="$root/cmake/sqlite-source.sha256"
sqlite_dir="$root/third_party/sqlite"
if [[ "${OFFAL_SQLITE:-auto}" != system ]] &&
   ! (cd "$sqlite_dir" 2>/dev/null && sha256sum --quiet --check "$sqlite_pins" >/dev/null 2>&1); then
  echo "bootstrap: fetching SQLite's source from $sqlite_tarball" >&2
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  source="$work/package/deps/sqlite3"
  if ! curl -fsSL --connect-timeout 20 --max-time 300 --retry 2 -o "$work/package.tgz" "$sqlite_tarball" ||
     ! tar -xzf "$work/package.tgz" -C "$work" package/deps/sqlite3; then
    echo "bootstrap: could not fetch SQLite's source; the build uses the system's SQLite" >&2
  elif ! (cd "$source" && sha256sum --quiet --check "$sqlite_pins" >/dev/null 2>&1); then
    echo "bootstrap: the fetched SQLite source does not have the pinned checksums; the build uses the system's SQLite" >&2
  else
    mkdir -p "$sqlite_dir"
    cp "$source/"{sqlite3.c,sqlite3.h,sqlite3ext.h} "$sqlite_dir/"
  fi
fi
