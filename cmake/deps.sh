# Installs the Debian packages named in its arguments that are missing.
# Sourced by ./run and ./test; runs apt-get update at most once.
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

JF_RUN_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev zlib1g-dev fonts-liberation)
JF_TEST_PACKAGES=(libgtest-dev libbenchmark-dev poppler-utils)
