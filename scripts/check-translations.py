#!/usr/bin/env python3
"""Checks that a translation catalogue holds every text of its sources; run by CTest.

lupdate reads the given source folders (without their tests/, testing/ and fuzz/ folders) into a
copy of the catalogue in the work folder, so the source tree is never touched. The check fails
when the copy gained a text the catalogue lacks, or, with --complete, when any text of the copy
has no finished translation.

lupdate files only the texts it reads: a call whose context is given at run time files none, and
a text given at run time is filed only where it is marked (QT_TR_NOOP, QT_TRANSLATE_NOOP). So the
check also fails on a translate() whose context is not a string, and on a tr() or translate() of
a text given at run time whose context has no marked text at all.
"""

import argparse
import os
import re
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


def without_comments(text):
    """The text with its comments blanked (line breaks kept), string and character literals kept."""
    out = []
    i = 0
    while i < len(text):
        if text.startswith("//", i) or text.startswith("/*", i):
            end = text.find("\n" if text[i + 1] == "/" else "*/", i + 2)
            end = len(text) if end < 0 else end + (0 if text[i + 1] == "/" else 2)
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif text[i] in "\"'":
            end = i + 1
            while end < len(text) and text[end] not in (text[i], "\n"):
                end += 2 if text[end] == "\\" else 1
            out.append(text[i:end + 1])
            i = end + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def call_arguments(text, start):
    """The top-level arguments of the call whose "(" ends just before start."""
    arguments, current, depth, i = [], [], 0, start
    while i < len(text):
        c = text[i]
        if c in "\"'":
            end = i + 1
            while end < len(text) and text[end] != c:
                end += 2 if text[end] == "\\" else 1
            current.append(text[i:end + 1])
            i = end + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                arguments.append("".join(current).strip())
                return arguments
            depth -= 1
        elif c == "," and depth == 0:
            arguments.append("".join(current).strip())
            current = []
            i += 1
            continue
        current.append(c)
        i += 1
    return arguments


STRING_LITERAL = re.compile(r'^(?:(?:u8|u|U|L)?"(?:[^"\\]|\\.)*"\s*)+$')
TRANSLATION_CALL = re.compile(
    r"(?:(?P<qualifier>\w+)::|(?P<member>\.|->)|(?<!\w))(?P<name>tr|trUtf8|translate)\s*\(")
APPLICATION_CLASSES = {"QCoreApplication", "QGuiApplication", "QApplication"}
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(?:\w+\s+)*?(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{")
FUNCTION_HEAD = re.compile(r"^(?:[A-Za-z_][^;{}()\n]*?[\s*&])?(\w+)::~?\w+\s*\(", re.MULTILINE)
TR_FUNCTIONS = re.compile(r"Q_DECLARE_TR_FUNCTIONS\s*\(\s*(\w+)\s*\)")
NOOP_MARKS = ("QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TR_N_NOOP", "QT_TRANSLATE_N_NOOP")


def class_bodies(text):
    """(name, first, last) of each class or struct body of the text."""
    bodies = []
    for head in CLASS_HEAD.finditer(text):
        depth, i = 0, head.end() - 1
        while i < len(text):
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            if depth == 0:
                break
            i += 1
        bodies.append((head.group(1), head.end(), i))
    return bodies


def tr_context(text, position, qualifier, bodies, tr_functions):
    """The context a tr() at the position translates in: its class, as Q_DECLARE_TR_FUNCTIONS
    names it."""
    name = qualifier
    if not name:
        inside = [(first, body) for body, first, last in bodies if first <= position <= last]
        if inside:
            name = max(inside)[1]
        else:
            heads = [head.group(1) for head in FUNCTION_HEAD.finditer(text, 0, position)]
            name = heads[-1] if heads else None
    return tr_functions.get(name, name)


def enclosing_parameters(text, position):
    """The parameter list of the function whose body holds the position, or "" at file scope."""
    depth, i = 0, position
    while i > 0:
        i -= 1
        depth += {"}": 1, "{": -1}.get(text[i], 0)
        if depth < 0:
            break
    else:
        return ""
    close = text.rfind(")", 0, i)
    if close < 0 or text[close + 1:i].strip() not in ("", "const", "noexcept", "override"):
        return ""
    depth, open_ = 0, close
    while open_ >= 0:
        depth += {")": 1, "(": -1}.get(text[open_], 0)
        if depth == 0:
            return text[open_ + 1:close]
        open_ -= 1
    return ""


def forwards_parameter(text, position, argument):
    """Whether the argument is a parameter of the enclosing function: a wrapper of translate()
    whose callers give the texts, so the texts are theirs to mark."""
    return re.fullmatch(r"\w+", argument) is not None and any(
        re.search(r"\b%s\s*(=.*)?$" % argument, parameter.strip())
        for parameter in enclosing_parameters(text, position).split(","))


def runtime_calls(paths):
    """(place, context or None, what) of each call lupdate cannot file whole."""
    texts = {path: without_comments(open(path, encoding="utf-8").read()) for path in paths}
    tr_functions = {}
    bodies_of = {}
    for path, text in texts.items():
        bodies_of[path] = class_bodies(text)
        for name, first, last in bodies_of[path]:
            declared = TR_FUNCTIONS.search(text, first, last)
            if declared:
                tr_functions[name] = declared.group(1)
    for path, text in texts.items():
        for call in TRANSLATION_CALL.finditer(text):
            qualifier, name = call.group("qualifier"), call.group("name")
            if call.group("member") or (name == "translate"
                                        and qualifier not in APPLICATION_CLASSES):
                continue
            arguments = call_arguments(text, call.end())
            place = "%s:%d" % (path, text.count("\n", 0, call.start()) + 1)
            if name == "translate":
                if len(arguments) < 2:
                    continue
                if not STRING_LITERAL.match(arguments[0]):
                    yield place, None, "context given at run time: %s" % arguments[0]
                elif not STRING_LITERAL.match(arguments[1]) and not forwards_parameter(
                        text, call.start(), arguments[1]):
                    yield (place, arguments[0].strip('"'),
                           "text given at run time: %s" % arguments[1])
            elif arguments and arguments[0] and not STRING_LITERAL.match(arguments[0]):
                context = tr_context(text, call.start(), qualifier, bodies_of[path], tr_functions)
                yield place, context, "text given at run time: %s" % arguments[0]


def marked_contexts(catalogue):
    """The contexts of the catalogue that hold a text lupdate found at a QT_*_NOOP mark."""
    folder = os.path.dirname(catalogue)
    lines = {}
    marked = set()
    for context in ET.parse(catalogue).getroot().iter("context"):
        for location in context.iter("location"):
            path = os.path.normpath(os.path.join(folder, location.get("filename")))
            if path not in lines:
                with open(path, encoding="utf-8") as f:
                    lines[path] = f.read().split("\n")
            line = lines[path][int(location.get("line")) - 1]
            if any(mark in line for mark in NOOP_MARKS):
                marked.add(context.findtext("name"))
    return marked


def runtime_faults(paths, catalogue):
    marked = marked_contexts(catalogue)
    for place, context, what in runtime_calls(paths):
        if context is None:
            yield "run time   %s (%s): lupdate files none of its texts" % (what, place)
        elif context not in marked:
            yield ("run time   %s: %s (%s): no text is marked for this context"
                   % (context, what, place))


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
    paths = list(sources(args.source, args.folders.split(",")))
    with open(listing, "w", encoding="utf-8") as f:
        f.writelines(path + "\n" for path in paths)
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
    faults.extend(runtime_faults([p for p in paths if not p.endswith(".ui")], copy))
    for fault in faults:
        print(fault)
    if faults:
        print("%s: %d text(s) to add or translate" % (args.catalogue, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
