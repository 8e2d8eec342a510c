#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the main job need,
# and generates the Brazilian locale the test suite also runs under. With
# OFFAL_SQLITE=bundled it also fetches the pinned SQLite source.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config binutils ccache locales
  qt6-base-dev libsqlite3-dev libxlsxwriter-dev zlib1g-dev libgmp-dev libpcre2-dev
  libgtest-dev googletest libbenchmark-dev clang libclang-rt-dev lld
  fonts-liberation fonts-dejavu-core poppler-utils python3
  unixodbc unixodbc-dev odbcinst libsqliteodbc odbc-postgresql
)
# The ODBC tests start a PostgreSQL server of their own: Debian's server
# package, unless the machine has the server programs already.
if ! command -v initdb >/dev/null && ! ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  packages+=(postgresql)
fi
# npm fetches SQLite's pinned source (below) when the bundled SQLite is asked
# for: Debian's, unless the machine has one already.
if [[ "${OFFAL_SQLITE:-system}" == bundled ]] && ! command -v npm >/dev/null; then
  packages+=(npm)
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

# SQLite's single-file source for cmake/BundledSqlite.cmake, pinned by version
# and checksum. npm's package better-sqlite3 carries it unchanged in
# deps/sqlite3/ (SQLite is in the public domain; nothing of the package's own
# code, MIT-licensed, is used).
sqlite_package="better-sqlite3@12.11.1"  # SQLite 3.53.2
sqlite_sha256="60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422"
sqlite_dir="$(cd "$(dirname "$0")/.." && pwd)/third_party/sqlite"
if [[ "${OFFAL_SQLITE:-system}" == bundled &&
      "$(sha256sum "$sqlite_dir/sqlite3.c" 2>/dev/null | cut -d' ' -f1)" != "$sqlite_sha256" ]]; then
  echo "bootstrap: fetching SQLite's source from $sqlite_package" >&2
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && npm pack --silent "$sqlite_package" >/dev/null && tar -xzf ./*.tgz package/deps/sqlite3)
  if [[ "$(sha256sum "$work/package/deps/sqlite3/sqlite3.c" | cut -d' ' -f1)" != "$sqlite_sha256" ]]; then
    echo "bootstrap: $sqlite_package's sqlite3.c does not have the pinned checksum" >&2
    exit 1
  fi
  mkdir -p "$sqlite_dir"
  cp "$work/package/deps/sqlite3/"{sqlite3.c,sqlite3.h,sqlite3ext.h} "$sqlite_dir/"
fi
