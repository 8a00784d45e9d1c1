# shellcheck shell=bash
# Installs the Debian packages named in its arguments that are missing.
# Sourced by ./run, ./test and ./fuzz; runs apt-get update at most once.
jf_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# shellcheck disable=SC2034 # read by the scripts that source this file
JF_RUN_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev zlib1g-dev fonts-liberation)
# shellcheck disable=SC2034 # read by the scripts that source this file
JF_TEST_PACKAGES=(libgtest-dev libbenchmark-dev poppler-utils clang-format shellcheck
    # The install's end-to-end test: the desktop's own tools read what was installed.
    desktop-file-utils shared-mime-info libglib2.0-bin gtk-update-icon-cache xdg-user-dirs
    groff-base man-db bsdextrautils
    # The recovery's end-to-end test: a screen of its own, driven by keys.
    xvfb xdotool x11-utils
    # The Wayland end-to-end case: a headless compositor and Qt's Wayland platform.
    weston qt6-wayland)
# The fuzzing of ./fuzz: clang with libFuzzer and the sanitizers' run-time libraries.
# shellcheck disable=SC2034 # read by the scripts that source this file
JF_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Configures the build folder $1 with Ninja and the CMake options that follow. A folder configured
# earlier with another generator is configured anew.
jf_configure() {
    local build=$1
    shift
    if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    cmake -S "$(dirname "${BASH_SOURCE[0]}")/.." -B "$build" -G Ninja "$@" >/dev/null
}
