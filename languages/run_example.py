#!/usr/bin/python3
"""Builds one example of doc/languages.md as a user would, runs it on numbers written in the
usual ways, and holds its output to the movaro tool's for the same numbers.

Usage: run_example.py LANGUAGE SOURCE_DIR WORK_DIR MOVARO [NODE]
LANGUAGE is c, node, java, go, csharp (the UTF-8 interface) or csharp-zhm (Movaro's zhm). The
caller sets LD_LIBRARY_PATH and PKG_CONFIG_PATH to the build's libraries and pkg-config files.
"""

import json
import os
import shutil
import subprocess
import sys

NUMBERS = ["+86 139-3939-0587", "１３９３９３９０５８７", "13000001234", "1899999", "10000000000",
           "130000"]
CARRIERS = ["移动", "联通", "电信", "广电"]


def run(command, **kwargs):
    if shutil.which(command[0]) is None:
        sys.exit(f"run_example: {command[0]} is not installed (scripts/install-deps.sh installs it)")
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)
    if result.returncode != 0:
        sys.exit(f"run_example: {command[0]} failed ({result.returncode}):\n"
                 f"{result.stderr.decode(errors='replace')}")
    return result.stdout


def build(language, source, work):
    """Returns the command that runs the built example."""
    if language == "c":
        flags = run(["pkg-config", "--cflags", "--libs", "movaro-utf8"]).decode().split()
        run(["cc", "-Wall", "-Wextra", "-Werror", os.path.join(source, "c", "find.c"), *flags,
             "-o", os.path.join(work, "find")])
        return [os.path.join(work, "find")]
    if language == "node":
        node = sys.argv[5]
        shutil.copytree(os.path.join(source, "node"), os.path.join(work, "node"))
        # Offline: the headers of Debian's node, no download; Debian's Python runs gyp.
        env = dict(os.environ, HOME=work, PYTHON="/usr/bin/python3")
        run([node, "/usr/bin/node-gyp", "rebuild", "--nodedir=/usr/include/nodejs"],
            cwd=os.path.join(work, "node"), env=env)
        return [node, os.path.join(work, "node", "find.js")]
    if language == "java":
        # Java 11 and later compile a single source file themselves.
        return ["java", "-cp", "/usr/share/java/jna.jar", os.path.join(source, "java", "Find.java")]
    if language == "go":
        env = dict(os.environ, GOPATH=os.path.join(work, "gopath"), GOCACHE=os.path.join(work, "gocache"),
                   GO111MODULE="off", GOPROXY="off", GOFLAGS="")
        run(["go", "build", "-o", os.path.join(work, "find"), os.path.join(source, "go", "find.go")], env=env)
        return [os.path.join(work, "find")]
    if language in ("csharp", "csharp-zhm"):
        name = "Find" if language == "csharp" else "Zhm"
        run(["mcs", f"-out:{work}/{name}.exe", os.path.join(source, "csharp", f"{name}.cs")])
        return ["mono", f"{work}/{name}.exe"]
    sys.exit(f"run_example: no example in {language}")


def expected_rows(movaro):
    """The tool's columns for NUMBERS, and the carrier that its card type names."""
    rows = []
    for line in run([movaro, "--format=json", "--", *NUMBERS]).decode().splitlines():
        result = json.loads(line)
        columns = [result[k] for k in ("number", "prefix", "area_code", "province", "city", "card_type")]
        card_type = result["card_type"]
        named = [w for w in CARRIERS if w in card_type]
        carrier = result.get("carrier", min(named, key=card_type.index) if named else "")
        rows.append("\t".join(columns + [carrier]))
    return rows


def main():
    language, source, work, movaro = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    command = build(language, source, work)
    if language == "csharp-zhm":
        # Movaro's own answer, GBK with CR LF, for bare numbers, which zhm reads as they are.
        numbers = ["13939390587", "1899999"]
        want = b"".join(run([movaro, "--encoding=gbk", "--crlf", n]) for n in numbers)
        got = run(command + numbers)
    else:
        want = "".join(row + "\n" for row in expected_rows(movaro)).encode()
        got = run(command + NUMBERS)
    if got != want:
        sys.exit(f"run_example: {language} answers otherwise than movaro:\n"
                 f"want:\n{want.decode('utf-8', 'replace')}\ngot:\n{got.decode('utf-8', 'replace')}")
    print(f"run_example: {language} answers {len(NUMBERS)} numbers as movaro does")


main()
