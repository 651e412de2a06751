#!/usr/bin/env python3
"""Checks that includes keep to the tree's layering; run by CTest as include_layering.

Fails when
  - a library's tests, benchmarks or fuzz targets include a private header of another library:
    one under that library's src/, tests/, fuzz/ or bench/ folder, or named *_p.h;
  - an include reaches into another library by a relative path ("../../package/...", beside the
    file or from an include path) instead of through the include paths of the library's targets;
  - code outside tools/ includes a source of tools/.
Includes are resolved as the compiler does: quoted ones beside the including file first, then
along the include paths the build gives the file's folder (compile_commands.json, whose unity
batches stand for the sources they include). A library is
one folder that the top-level CMakeLists.txt adds as a component.
"""

import argparse
import json
import os
import re
import shlex
import sys

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inl")
PRIVATE_FOLDERS = {"src", "tests", "fuzz", "bench"}
TEST_FOLDERS = {"tests", "bench", "fuzz"}
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
UNITY_BATCH = re.compile(r"^unity_\d+_(c|cxx)\.(c|cxx)$")
UNITY_SOURCE = re.compile(r'^#include "(/[^"]+)"')


def components(source):
    """The library folders the top-level CMakeLists.txt adds, longest first."""
    with open(os.path.join(source, "CMakeLists.txt"), encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    folders = set()
    for block in re.findall(r"loftwise_add_components\s*\(([^)]*)\)", text):
        folders.update(block.split())
    return sorted(folders, key=len, reverse=True)


def owner(path, folders):
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            return folder
    return path.split("/", 1)[0]


def is_private(path, library):
    inside = path[len(library) + 1:] if path.startswith(library + "/") else path
    parts = inside.split("/")
    return bool(PRIVATE_FOLDERS.intersection(parts[:-1])) or parts[-1].endswith("_p.h")


def include_paths(compile_commands, source):
    """Include folders per source folder, in command-line order, from the compilation database."""
    with open(compile_commands, encoding="utf-8") as f:
        entries = json.load(f)
    by_folder = {}
    for entry in entries:
        args = entry.get("arguments") or shlex.split(entry["command"])
        folders = []
        i = 0
        while i < len(args):
            arg = args[i]
            for flag in ("-iquote", "-isystem", "-I"):
                if arg == flag and i + 1 < len(args):
                    folders.append(args[i + 1])
                    i += 1
                    break
                if arg.startswith(flag) and len(arg) > len(flag):
                    folders.append(arg[len(flag):])
                    break
            i += 1
        base = entry.get("directory", "")
        folders = [os.path.normpath(os.path.join(base, d)) for d in folders]
        for compiled in compiled_sources(os.path.normpath(os.path.join(base, entry["file"]))):
            known = by_folder.setdefault(os.path.dirname(compiled), [])
            known.extend(d for d in folders if d not in known)
    return by_folder


def compiled_sources(path):
    """The sources a compile reads: the file itself, or those a unity batch includes."""
    if not UNITY_BATCH.match(os.path.basename(path)):
        return [path]
    with open(path, encoding="utf-8") as f:
        return [os.path.normpath(m.group(1)) for m in map(UNITY_SOURCE.match, f) if m]


def paths_for(folder, by_folder, source):
    """The include paths of the nearest folder with compiled sources (headers have none)."""
    while True:
        if folder in by_folder:
            return by_folder[folder]
        if folder == source or len(folder) <= len(source):
            return []
        folder = os.path.dirname(folder)


def build_trees(source):
    for root, dirs, files in os.walk(source):
        if "CMakeCache.txt" in files:
            yield root
            dirs[:] = []
        dirs[:] = [d for d in dirs if not d.startswith(".")]


def source_files(source, skipped):
    for root, dirs, files in os.walk(source):
        dirs[:] = sorted(d for d in dirs
                         if not d.startswith(".") and os.path.join(root, d) not in skipped)
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def resolve(kind, name, including, paths, source, skipped):
    candidates = ([os.path.dirname(including)] if kind == '"' else []) + paths
    for folder in candidates:
        path = os.path.normpath(os.path.join(folder, name))
        if os.path.isfile(path):
            inside = path.startswith(source + os.sep) and not any(
                path.startswith(tree + os.sep) for tree in skipped)
            return os.path.relpath(path, source) if inside else None
    return None


def violations(source, compile_commands):
    folders = components(source)
    skipped = set(build_trees(source))
    by_folder = include_paths(compile_commands, source)
    for path in source_files(source, skipped):
        rel = os.path.relpath(path, source)
        library = owner(rel, folders)
        in_tests = bool(TEST_FOLDERS.intersection(rel.split("/")[:-1])) or library == "bench"
        paths = paths_for(os.path.dirname(path), by_folder, source)
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE_LINE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            target = resolve(kind, name, path, paths, source, skipped)
            if target is None:
                continue
            target_library = owner(target, folders)
            if target_library == library:
                continue
            where = f"{rel}:{number}: #include {kind}{name}{'>' if kind == '<' else kind}"
            if target_library == "tools" and library != "tools":
                yield rel, target, f"{where} includes the tool source {target}"
            elif ".." in name.split("/"):
                yield rel, target, f"{where} reaches into {target_library} by a relative path"
            elif in_tests and is_private(target, target_library):
                yield rel, target, f"{where} includes {target_library}'s private header {target}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the source tree's root")
    parser.add_argument("--compile-commands", required=True, help="the build's compile_commands.json")
    args = parser.parse_args()
    source = os.path.realpath(args.source)

    failures = [message for _, _, message in violations(source, args.compile_commands)]
    for message in failures:
        print(message)
    print(f"{len(failures)} layering violation(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
