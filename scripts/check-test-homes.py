#!/usr/bin/env python3
"""Checks that CTest gives every test a home of its own; run by CTest as test_homes.

Running the tests must never write into the home of whoever runs them: the settings file, the
file association, a browser profile, caches, a keyring. So every test's environment must point
HOME and the XDG folders into the build tree's test-data folder, at a home that no other test
shares (the XDG folders inside it), and unset the address of the user's session bus. Fails naming
each test that lacks any of it (loftwise_test_own_home in cmake/LoftwiseTargets.cmake gives it).
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

FOLDER_VARIABLES = ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                    "XDG_RUNTIME_DIR")
NO_SESSION_BUS = "DBUS_SESSION_BUS_ADDRESS=unset:"


def registered_tests(ctest, build):
    """The tests as CTest lists them, read from a copy of the build tree's test files: CTest
    writes its log into the folder it lists, which would overwrite the log of the run this check
    is part of."""
    with tempfile.TemporaryDirectory() as copy:
        for parent, folders, files in os.walk(build):
            folders[:] = [f for f in folders if f not in ("CMakeFiles", "test-data")]
            if "CTestTestfile.cmake" in files:
                target = os.path.join(copy, os.path.relpath(parent, build))
                os.makedirs(target, exist_ok=True)
                shutil.copy(os.path.join(parent, "CTestTestfile.cmake"), target)
        listing = subprocess.run([ctest, "--test-dir", copy, "--show-only=json-v1"],
                                 check=True, capture_output=True, text=True).stdout
    return json.loads(listing)["tests"]


def property_value(test, name):
    for prop in test.get("properties", []):
        if prop["name"] == name:
            return prop["value"]
    return []


def environment(test):
    values = {}
    for entry in property_value(test, "ENVIRONMENT"):
        name, _, value = entry.partition("=")
        values[name] = value
    return values


def inside(path, folder):
    path = os.path.normpath(path)
    return path.startswith(os.path.normpath(folder) + os.sep)


def faults_of(test, test_data):
    env = environment(test)
    home = env.get("HOME")
    if not home:
        return ["no HOME of its own"]
    faults = []
    if not inside(home, test_data):
        faults.append("HOME %s is not inside %s" % (home, test_data))
    for variable in FOLDER_VARIABLES:
        if variable not in env:
            faults.append("no %s" % variable)
        elif not inside(env[variable], home):
            faults.append("%s %s is not inside its HOME" % (variable, env[variable]))
    if NO_SESSION_BUS not in property_value(test, "ENVIRONMENT_MODIFICATION"):
        faults.append("the user's session bus is not unset")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ctest", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()

    test_data = os.path.join(os.path.realpath(args.build), "test-data")
    tests = registered_tests(args.ctest, args.build)
    faults = []
    homes = {}
    for test in tests:
        name = test["name"]
        faults += ["%s: %s" % (name, fault) for fault in faults_of(test, test_data)]
        home = environment(test).get("HOME")
        if home:
            homes.setdefault(os.path.normpath(home), []).append(name)
    for home, names in sorted(homes.items()):
        if len(names) > 1:
            faults.append("%s share the home %s" % (", ".join(names), home))
    if not tests:
        faults.append("no tests registered in %s" % args.build)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
