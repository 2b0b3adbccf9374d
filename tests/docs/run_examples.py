#!/usr/bin/python3
"""Runs every strivola-calc example of the README, the guide and the man pages.

    run_examples.py SOURCE-DIR CALC-DIR

An example is a line of a ```sh block that calls strivola-calc ("$ " before
it is the prompt), an inline `strivola-calc ...` of the text with a number in
it (a question, not the name of an option), or a line of a man page's
EXAMPLES (ПРИМЕРЫ). Each runs in a shell, with the built strivola-calc
first on the PATH, once in the C locale and once in a Russian one (whose
decimal separators differ), and must end with the status the text gives it in
a closing comment ("# status 3", "# код выхода 3") or, inline, right after
it ("`...`, status 4"), else 0.
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

LOCALES = ["C.UTF-8", "ru_RU.UTF-8"]
STATUS = re.compile(r"#.*?(?:status|код выхода)\s+(\d+)\s*$")
# An inline example, and the status the text gives it right after it.
INLINE = re.compile(r"`([^`]+)`(?:[\s,:(—-]*(?:status|код выхода)\s+(\d+))?")


def markdown_examples(text):
    fence = None
    for line in text.splitlines():
        opening = re.match(r"^\s*```(\w*)", line)
        if opening:
            fence = None if fence is not None else opening.group(1)
            continue
        if fence == "sh":
            command = line.strip().removeprefix("$ ")
            if re.search(r"(^|\|\s*)strivola-calc\b", command):
                yield command
        elif fence is None:
            for span, stated in INLINE.findall(line):
                if span.startswith("strivola-calc ") and re.search(r"\d", span):
                    yield span + (f"  # status {stated}" if stated else "")


def man_examples(text):
    section = None
    filled = True
    for line in text.splitlines():
        if line.startswith(".SH"):
            section = line[3:].strip().strip('"')
        elif line.startswith(".nf"):
            filled = False
        elif line.startswith(".fi"):
            filled = True
        elif section in ("EXAMPLES", "ПРИМЕРЫ") and not filled and not line.startswith("."):
            command = line.replace("\\-", "-").replace("\\(aq", "'").replace("\\e", "\\")
            command = command.replace("\\\\", "\\")
            if "strivola-calc" in command:
                yield command


def examples(source):
    found = []
    for name in ["README.md", "docs/guide.md", "docs/guide.en.md"]:
        with open(os.path.join(source, name), encoding="utf-8") as f:
            found += [(name, e) for e in markdown_examples(f.read())]
    for page in sorted(glob.glob(os.path.join(source, "data", "*.1"))):
        with open(page, encoding="utf-8") as f:
            found += [(os.path.relpath(page, source), e) for e in man_examples(f.read())]
    return found


def main(args):
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    source, calc_dir = args
    found = examples(source)
    failures = 0
    for document in [
        "README.md",
        "docs/guide.md",
        "docs/guide.en.md",
        "data/strivola-calc.1",
        "data/strivola-calc.ru.1",
    ]:
        if not any(d == document for d, _ in found):
            print(f"run_examples: no example found in {document}", file=sys.stderr)
            failures += 1
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    env["PATH"] = calc_dir + os.pathsep + env.get("PATH", "")
    with tempfile.TemporaryDirectory() as work:
        for document, command in found:
            stated = STATUS.search(command)
            expected = int(stated.group(1)) if stated else 0
            for locale in LOCALES:
                run = subprocess.run(
                    ["bash", "-c", command],
                    cwd=work,
                    env=dict(env, LANG=locale),
                    stdout=subprocess.DEVNULL,
                    stderr=subprocess.PIPE,
                    timeout=120,
                )
                if run.returncode != expected:
                    failures += 1
                    print(
                        f"run_examples: {document}: LANG={locale} {command}\n"
                        f"  ended with status {run.returncode}, not {expected}: "
                        f"{run.stderr.decode(errors='replace').strip()}",
                        file=sys.stderr,
                    )
    print(f"{len(found)} examples, each in {len(LOCALES)} locales: {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
