#!/usr/bin/env bash
# One entry point for developers and CI.
#   ./dev.sh run    install what is missing, build (build-run/), start vusk
#   ./dev.sh test   install what is missing, build (build/), run the suite, then again under ASan+UBSan
#   ./dev.sh check  install what is missing, build (build/), then clang-format and clang-tidy over the tree
#   ./dev.sh bench  build (build/) and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config qtbase5-dev qttools5-dev qttools5-dev-tools
          libhidapi-dev libudev-dev fonts-wqy-microhei clang-format clang-tidy)
JOBS=$(nproc 2>/dev/null || echo 2)

# The project's own sources: what the format check and clang-tidy look at.
SOURCE_DIRS=(device controls pages shell tests bench tools)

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

# Multi-config generators (Ninja Multi-Config, ...) take the build type at build time, not
# at configure time. The generator is the one the folder was configured with, else the one
# CMake would pick now.
multi_config() { # multi_config <dir>
    local generator=${CMAKE_GENERATOR:-}
    if [ -f "$1/CMakeCache.txt" ]; then
        generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$1/CMakeCache.txt")
    fi
    [[ "$generator" == *"Multi-Config"* || "$generator" == "Visual Studio"* || "$generator" == Xcode ]]
}

build() { # build <dir> <build type> [cmake options...]
    local dir=$1 type=$2; shift 2
    multi_config "$dir" || set -- -DCMAKE_BUILD_TYPE="$type" "$@"
    # ccache, where installed, speeds up rebuilds. No CCACHE_BASEDIR: it would make __FILE__
    # relative, and QFINDTESTDATA looks for test data beside the test's source.
    if command -v ccache >/dev/null 2>&1; then
        set -- -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
    fi
    # Quiet when it works; everything CMake said when it does not.
    local log
    log=$(mktemp)
    if ! cmake -S . -B "$dir" "$@" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        echo "Configuring $dir failed." >&2
        exit 1
    fi
    rm -f "$log"
    cmake --build "$dir" --config "$type" -j"$JOBS"
}

output_dir() { # output_dir <dir> <build type>: where the programs of <dir> land
    if multi_config "${1%%/*}"; then echo "$1/$2"; else echo "$1"; fi
}

run_suite() { # run_suite <dir> <build type> [ctest options...]
    local dir=$1 type=$2; shift 2
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest -C "$type" --output-on-failure --no-tests=error -j"$JOBS" "$@")
}

source_files() {
    find "${SOURCE_DIRS[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort
}

# Every source as .clang-format has it; lists the differences and fails otherwise.
format_check() {
    echo "== Format (clang-format) =="
    source_files | xargs clang-format --dry-run --Werror
}

# The checks of .clang-tidy over every source the build compiles (generated ones aside),
# with the compile commands of <dir>.
tidy_check() { # tidy_check <dir>
    echo "== Static analysis (clang-tidy) =="
    run-clang-tidy -quiet -p "$1" -j "$JOBS" "^$PWD/($(IFS='|'; echo "${SOURCE_DIRS[*]}"))/"
}

case "${1:-}" in
    run)
        ensure_packages
        build build-run RelWithDebInfo -DVUSK_BUILD_TESTS=OFF
        exec "$(output_dir build-run RelWithDebInfo)/vusk"
        ;;
    test)
        ensure_packages
        format_check
        build build RelWithDebInfo -DVUSK_BUILD_TESTS=ON -DVUSK_WERROR=ON
        run_suite build RelWithDebInfo
        echo "== Again under AddressSanitizer and UndefinedBehaviorSanitizer =="
        build build-asan Debug -DVUSK_SANITIZE=ON -DVUSK_BUILD_TESTS=ON -DVUSK_WERROR=ON
        # Fast unwinding: the suppressions match the allocating Qt frames, and a full unwind
        # at every allocation makes building the main window several times slower.
        ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
        LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
            run_suite build-asan Debug
        ;;
    check)
        ensure_packages
        # clang-tidy needs the generated sources (moc, uic) and build/compile_commands.json.
        build build RelWithDebInfo -DVUSK_BUILD_TESTS=ON -DVUSK_WERROR=ON
        status=0
        format_check || status=1
        tidy_check build || status=1
        exit $status
        ;;
    bench)
        ensure_packages
        build build RelWithDebInfo -DVUSK_BUILD_TESTS=ON -DVUSK_WERROR=ON
        # Only the programs: the build folder also holds each one's bench_*_autogen folder.
        # A benchmark that fails is named and the others still run; the status tells.
        status=0
        for b in "$(output_dir build/bench RelWithDebInfo)"/bench_*; do
            [ -f "$b" ] && [ -x "$b" ] || continue
            QT_QPA_PLATFORM=offscreen "$b" || { echo "== ${b##*/} failed (exit status $?) ==" >&2; status=1; }
        done
        exit $status
        ;;
    *)
        sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac
