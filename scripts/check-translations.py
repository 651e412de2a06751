#!/usr/bin/env python3
"""Checks that a translation catalogue holds every text of its sources; run by CTest.

lupdate reads the given source folders (without their tests/, testing/ and fuzz/ folders) into a
copy of the catalogue in the work folder, so the source tree is never touched. The check fails
when the copy gained a text the catalogue lacks, or, with --complete, when any text of the copy
has no finished translation.
"""

import argparse
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

SOURCE_SUFFIXES = (".cpp", ".h", ".ui")
SKIPPED_FOLDERS = {"tests", "testing", "fuzz"}


def sources(root, folders):
    for folder in folders:
        for parent, children, files in os.walk(os.path.join(root, folder)):
            children[:] = sorted(c for c in children if c not in SKIPPED_FOLDERS)
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(parent, name)


def messages(catalogue):
    """(context, source, comment) -> (translation element, first location) of each message."""
    found = {}
    for context in ET.parse(catalogue).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            location = message.find("location")
            where = ("%s:%s" % (location.get("filename"), location.get("line"))
                     if location is not None else "")
            found[key] = (message.find("translation"), where)
    return found


def finished(translation):
    if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
        return False
    forms = translation.findall("numerusform")
    texts = [f.text for f in forms] if forms else [translation.text]
    return all(texts)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--source", required=True, help="the source tree's root")
    parser.add_argument("--work", required=True, help="a folder of the build tree")
    parser.add_argument("--catalogue", required=True, help="the .ts file")
    parser.add_argument("--folders", required=True, help="source folders, comma-separated")
    parser.add_argument("--complete", action="store_true",
                        help="every text needs a finished translation")
    args = parser.parse_args()

    os.makedirs(args.work, exist_ok=True)
    copy = os.path.join(args.work, os.path.basename(args.catalogue))
    shutil.copyfile(args.catalogue, copy)
    listing = copy + ".sources"
    with open(listing, "w", encoding="utf-8") as f:
        f.writelines(path + "\n" for path in sources(args.source, args.folders.split(",")))
    run = subprocess.run([args.lupdate, "-silent", "-no-obsolete", "-locations", "absolute",
                          "@" + listing, "-ts", copy],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        sys.stdout.write(run.stdout)
        return 1

    known = messages(args.catalogue)
    faults = []
    for (context, source, comment), (translation, where) in sorted(messages(copy).items()):
        if (context, source, comment) not in known:
            faults.append("missing    %s: %r (%s)" % (context, source, where))
        elif args.complete and not finished(known[(context, source, comment)][0]):
            faults.append("unfinished %s: %r (%s)" % (context, source, where))
    for fault in faults:
        print(fault)
    if faults:
        print("%s: %d text(s) to add or translate" % (args.catalogue, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
