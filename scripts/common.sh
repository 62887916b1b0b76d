# Shared by the set-up scripts: where things are, and the steps they share.
# Sourced, not run.

LUMAREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUMAREL_BUILD="${LUMAREL_BUILD:-$LUMAREL_ROOT/build}"

# Debian packages the build, the program and its tests need.
LUMAREL_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools
  libsqlite3-dev libhpdf-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev liberfa-dev libnova-dev
  fonts-liberation fonts-dejavu-core
  valgrind poppler-utils tzdata
  dpkg-dev file desktop-file-utils appstream lintian xz-utils
  xvfb openbox x11-utils xdotool
)

say() { printf '\n==> %s\n' "$*"; }

# Installs only what is missing, so a second run costs a second.
install_missing_packages() {
  local missing=()
  for package in "${LUMAREL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "All ${#LUMAREL_PACKAGES[@]} required packages are installed."
    return
  fi
  say "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_lumarel() {
  say "Configuring the build in $LUMAREL_BUILD"
  cmake -S "$LUMAREL_ROOT" -B "$LUMAREL_BUILD" -G Ninja "$@"
  say "Building (programs and data files land in $LUMAREL_BUILD/lumarel)"
  cmake --build "$LUMAREL_BUILD"
}
