#!/usr/bin/env bash
# One entry point for developers and CI.
#   ./dev.sh run    install what is missing, build, start vusk
#   ./dev.sh test   install what is missing, build, run the suite, then again under ASan+UBSan
#   ./dev.sh bench  build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config qtbase5-dev qttools5-dev qttools5-dev-tools
          libhidapi-dev libudev-dev fonts-wqy-microhei)
JOBS=$(nproc 2>/dev/null || echo 2)

ensure_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

build() { # build <dir> [cmake options...]
    local dir=$1; shift
    # ccache, where installed, speeds up rebuilds. No CCACHE_BASEDIR: it would make __FILE__
    # relative, and QFINDTESTDATA looks for test data beside the test's source.
    if command -v ccache >/dev/null 2>&1; then
        set -- -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
    fi
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$JOBS"
}

run_suite() { # run_suite <dir> [ctest options...]
    local dir=$1; shift
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j"$JOBS" "$@")
}

case "${1:-}" in
    run)
        ensure_packages
        build build -DVUSK_BUILD_TESTS=OFF
        exec ./build/vusk
        ;;
    test)
        ensure_packages
        build build -DVUSK_BUILD_TESTS=ON -DVUSK_WERROR=ON
        run_suite build
        echo "== Again under AddressSanitizer and UndefinedBehaviorSanitizer =="
        build build-asan -DVUSK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DVUSK_BUILD_TESTS=ON -DVUSK_WERROR=ON
        # Fast unwinding: the suppressions match the allocating Qt frames, and a full unwind
        # at every allocation makes building the main window several times slower.
        ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
        LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
            run_suite build-asan
        ;;
    bench)
        ensure_packages
        build build -DVUSK_BUILD_TESTS=ON -DVUSK_WERROR=ON
        for b in build/bench/bench_*; do [ -x "$b" ] && QT_QPA_PLATFORM=offscreen "$b"; done
        ;;
    *)
        sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac
