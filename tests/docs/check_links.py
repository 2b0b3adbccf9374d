#!/usr/bin/python3
"""Follows every link and picture of the installed README and user guides.

    check_links.py DOCDIR                 the documentation folder of an installation
    check_links.py --install BUILD DOCDIR installs the documentation of BUILD into a
                                          temporary prefix first; DOCDIR is then
                                          relative to that prefix

A link to a file must find the file; a link to "#anchor" (or "file#anchor")
must find a heading of that name, named as the help window and the published
Markdown name them; only web links are left unfollowed. A contents list at
the top of a document must list its sections in their order.
"""

import os
import re
import subprocess
import sys
import tempfile

DOCUMENTS = ["README.md", "docs/guide.md", "docs/guide.en.md"]
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^\s*(```|~~~)")


def prose_lines(text):
    """The lines outside fenced code, with inline code taken out."""
    fenced = False
    for line in text.splitlines():
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not fenced:
            yield re.sub(r"`[^`]*`", "", line)


def anchor(heading, seen):
    """Lower case, blanks as hyphens, other punctuation dropped, repeats numbered."""
    name = ""
    for c in heading.strip():
        if c.isalnum():
            name += c.lower()
        elif c == " ":
            name += "-"
        elif c in "-_":
            name += c
    repeat = seen.get(name, 0)
    seen[name] = repeat + 1
    return name if repeat == 0 else f"{name}-{repeat}"


def anchors_of(path):
    seen = {}
    with open(path, encoding="utf-8") as f:
        return {
            anchor(line.lstrip("#"), seen)
            for line in prose_lines(f.read())
            if re.match(r"^#{1,6} ", line)
        }


def contents_out_of_order(path):
    """A list of links to the document's own sections, at its top, must name
    its second-level headings, all and in their order."""
    with open(path, encoding="utf-8") as f:
        lines = list(prose_lines(f.read()))
    contents = []
    for line in lines:
        entry = re.match(r"^- \[[^\]]*\]\(#([^)]+)\)\s*$", line)
        if entry:
            contents.append(entry.group(1))
        elif contents or line.startswith("## "):
            break
    if not contents:
        return []
    seen = {}
    sections = []
    for line in lines:
        if re.match(r"^#{1,6} ", line):
            name = anchor(line.lstrip("#"), seen)
            if line.startswith("## "):
                sections.append(name)
    if contents == sections:
        return []
    return [f"the contents list {contents}, the sections are {sections}"]


def broken_links(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    here = os.path.dirname(path)
    links = [m.group(1) for line in prose_lines(text) for m in LINK.finditer(line)]
    broken = []
    for link in links:
        if re.match(r"^[a-z]+:", link) and not link.startswith("file:"):
            continue  # the web
        target, _, fragment = link.partition("#")
        target = target.removeprefix("file://")
        file = os.path.normpath(os.path.join(here, target)) if target else path
        if not os.path.isfile(file):
            broken.append(f"{link}: no file {file}")
        elif fragment and (not file.endswith(".md") or fragment not in anchors_of(file)):
            broken.append(f"{link}: no heading #{fragment} in {file}")
    return links, broken


def check(docdir):
    failures = 0
    for name in DOCUMENTS:
        path = os.path.join(docdir, name)
        if not os.path.isfile(path):
            print(f"check_links: {path} is not installed", file=sys.stderr)
            failures += 1
            continue
        links, broken = broken_links(path)
        broken += contents_out_of_order(path)
        for b in broken:
            print(f"check_links: {path}: {b}", file=sys.stderr)
        failures += len(broken)
        print(f"{path}: {len(links) - len(broken)} of {len(links)} links lead somewhere")
    return 1 if failures else 0


def main(args):
    if len(args) == 3 and args[0] == "--install":
        build, docdir = args[1], args[2]
        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run(
                ["cmake", "--install", build, "--prefix", prefix, "--component", "doc"],
                check=True,
                stdout=subprocess.DEVNULL,
            )
            return check(os.path.join(prefix, docdir))
    if len(args) == 1:
        return check(args[0])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
