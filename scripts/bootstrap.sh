#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the main job need,
# and generates the Brazilian locale the test suite also runs under.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config binutils ccache locales
  qt6-base-dev libsqlite3-dev libxlsxwriter-dev zlib1g-dev libgmp-dev libpcre2-dev
  libgtest-dev googletest libbenchmark-dev clang libclang-rt-dev
  fonts-liberation fonts-dejavu-core poppler-utils python3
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
