#!/usr/bin/env python3
"""What `make run` builds, the target `programs`, as a fresh build folder would build it.

    check_programs_target.py BUILD-DIR NINJA

Ninja lists every command the target needs from nothing, whatever this build has
made already. Those must make the two programs and nothing else of bin/ (no test,
benchmark or tool), and every library of lib/strivola/ that the whole build has made
(the core and each module the window program may load); the window program must
then answer, and each of those libraries load, with nothing left unresolved.
"""
import ctypes
import os
import pathlib
import re
import subprocess
import sys
import tempfile

PROGRAMS = {"strivola", "strivola-calc"}


def main():
    build = pathlib.Path(sys.argv[1])
    ninja = sys.argv[2]
    commands = subprocess.run([ninja, "-C", str(build), "-t", "commands", "programs"],
                              check=True, capture_output=True, text=True).stdout
    made = set(re.findall(r"(?:^|\s)-o\s+(\S+)", commands))
    faults = []

    programs = {pathlib.Path(m).name for m in made if pathlib.Path(m).parent.name == "bin"}
    if programs != PROGRAMS:
        faults.append(f"programs makes in bin/ {sorted(programs)}, not {sorted(PROGRAMS)}")

    libraries = {pathlib.Path(m).name for m in made if m.startswith("lib/strivola/")}
    whole = {p.name for p in (build / "lib" / "strivola").glob("lib*.so")}
    if "libstrivola_core.so" not in whole or len(whole) < 2:
        faults.append(f"the whole build made no core and modules in lib/strivola/: {sorted(whole)}")
    for missing in sorted(whole - libraries):
        faults.append(f"programs does not build lib/strivola/{missing}")

    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=home,
                   XDG_RUNTIME_DIR=home)
        answer = subprocess.run([str(build / "bin" / "strivola"), "--version"], env=env,
                                capture_output=True, text=True)
        if answer.returncode != 0 or not answer.stdout.startswith("strivola "):
            faults.append(f"strivola --version: status {answer.returncode}, "
                          f"{answer.stdout!r} {answer.stderr!r}")

    # ctypes opens with RTLD_NOW: a symbol that neither the core nor the toolkit
    # gives is an error here, as it is when the program loads the module.
    for name in sorted(whole & libraries):
        try:
            ctypes.CDLL(str(build / "lib" / "strivola" / name))
        except OSError as error:
            faults.append(f"lib/strivola/{name} does not load: {error}")

    for fault in faults:
        print(f"check_programs_target: {fault}", file=sys.stderr)
    if not faults:
        print(f"check_programs_target: {len(made)} outputs, the programs {sorted(programs)} "
              f"and {sorted(libraries & whole)}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
