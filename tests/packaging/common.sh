# shellcheck shell=bash
# Shared by the packaging tests: the build folder, skipping, and finding the package.
# Sourced, with the build folder as the first argument of the test.

build=${1:?usage: $0 BUILD-DIR}
build=$(cd "$build" && pwd)

# CTest counts this exit status as a skip (SKIP_RETURN_CODE).
skip() {
    echo "SKIPPED: $*"
    exit 77
}

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The package built from this build folder, by name, version and architecture.
package_file() {
    local version arch
    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    arch=$(dpkg --print-architecture)
    echo "$build/package/tarvelin_${version}_${arch}.deb"
}
