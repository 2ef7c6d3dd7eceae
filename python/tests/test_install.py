"""pip install ./python, offline, into a venv that sees the system's packages, as the
package's README says: it builds the extension from the checkout."""

import os
import pathlib
import shutil
import subprocess
import sys

PACKAGE_DIR = pathlib.Path(__file__).resolve().parents[1]
CHECKOUT = PACKAGE_DIR.parent


def test_pip_installs_the_package_offline_into_a_venv(tmp_path, library_path):
    # A copy of what the build reads, in the checkout's layout, since setuptools writes its
    # build files into the tree that it builds.
    ignore = shutil.ignore_patterns("build", "*.egg-info", "__pycache__", "*_test.cc", "testing")
    for part in ("python", "text", "lookup/include"):
        shutil.copytree(CHECKOUT / part, tmp_path / part, ignore=ignore)
    env = {name: value for name, value in os.environ.items()
           if name not in ("PYTHONPATH", "MOVARO_LIBRARY")}
    env["PIP_DISABLE_PIP_VERSION_CHECK"] = "1"

    def run(*command, **extra):
        result = subprocess.run(command, cwd=tmp_path, env=dict(env, **extra), capture_output=True,
                                text=True, check=False)
        assert result.returncode == 0, f"{command} failed:\n{result.stdout}{result.stderr}"
        return result.stdout

    run(sys.executable, "-m", "venv", "--system-site-packages", "venv")
    run("venv/bin/pip", "install", "--no-index", "--no-build-isolation", "./python")

    used = run("venv/bin/python", "-c", """
import importlib.metadata, importlib.resources, movaro, movaro._lookup
print(movaro.__file__)
print(importlib.metadata.version("movaro"), movaro.__version__, movaro._lookup.WAY)
print(importlib.resources.files("movaro").joinpath("py.typed").is_file())
print(movaro.lookup("+86 139 3939 0587").city)
""", MOVARO_LIBRARY=library_path).splitlines()
    assert pathlib.Path(used[0]).is_relative_to(tmp_path / "venv" / "lib"), used[0]
    assert used[1:] == ["1.0.0 1.0.0 native", "True", "濮阳市"]
