#!/bin/sh
# Runs tests with HOME at an empty folder and the XDG folders unset, so that anything a test
# wrote into the home of whoever runs the tests would land there, and fails listing what it finds
# there afterwards (the tests' own result is the script's otherwise). Arguments: the build
# folder, then what CTest is to be given, for example
#   scripts/check-home-untouched.sh build -LE journey --parallel 4
set -eu
build=${1:?the build folder}
shift
watched=$(mktemp -d)
trap 'rm -rf "$watched"' EXIT
status=0
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_RUNTIME_DIR \
    HOME="$watched" ctest --test-dir "$build" "$@" || status=$?
written=$(find "$watched" -mindepth 1)
if [ -n "$written" ]; then
    echo "written into the home of whoever runs the tests:"
    echo "$written"
    exit 1
fi
echo "nothing was written into the home of whoever runs the tests"
exit "$status"
