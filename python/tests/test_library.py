"""How the package finds the library, and what it imports."""

import ctypes
import ctypes.util
import os
import subprocess
import sys

import pytest

PACKAGE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_python(code, **environment):
    """Runs `code` in a new Python with the package on its path and `environment` (None
    unsets a variable); returns the process's result."""
    env = dict(os.environ, PYTHONPATH=PACKAGE_DIR)
    for name, value in environment.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True,
                          check=False)


IMPORT_ERROR = """
try:
    import movaro
except ImportError as error:
    print(error)
else:
    print("imported")
"""


def test_movaro_library_names_the_file(library_path):
    assert run_python("import movaro; print(movaro.lookup('1300000').city)",
                      MOVARO_LIBRARY=library_path).stdout == "北京市\n"


@pytest.mark.parametrize("path, why", [
    ("/nonexistent/libMovaro.so.1", "No such file"),
    (ctypes.util.find_library("m") and "libm.so.6", "has no function zhm"),
])
def test_a_library_that_cannot_serve_is_an_import_error_that_names_it(path, why):
    message = run_python(IMPORT_ERROR, MOVARO_LIBRARY=path).stdout
    assert f"MOVARO_LIBRARY={path}" in message and why in message, message


def test_without_movaro_library_the_system_search_finds_libmovaro(library_path):
    found = run_python("import movaro; print(movaro.lookup('1300000').city)", MOVARO_LIBRARY=None,
                       LD_LIBRARY_PATH=os.path.dirname(library_path))
    assert found.stdout == "北京市\n", found.stderr
    # Asked in a process of its own, which has not loaded the library already.
    if run_python("import ctypes; ctypes.CDLL('libMovaro.so.1')", LD_LIBRARY_PATH=None).returncode == 0:
        pytest.skip("libMovaro.so.1 is installed on this machine, so a search cannot miss it")
    message = run_python(IMPORT_ERROR, MOVARO_LIBRARY=None, LD_LIBRARY_PATH=None).stdout
    assert "libMovaro.so.1 through the system's library search" in message, message
    assert "MOVARO_LIBRARY is not set" in message


def test_lookups_import_no_pandas(library_path):
    code = "import sys, movaro; movaro.lookup_many(['13939390587']); print('pandas' in sys.modules)"
    assert run_python(code, MOVARO_LIBRARY=library_path).stdout == "False\n"


def test_the_public_names_are_the_documented_ones():
    import movaro

    assert sorted(movaro.__all__) == ["Answer", "__version__", "annotate", "lookup", "lookup_many"]
    assert movaro.Answer._fields == ("prefix", "area_code", "province", "city", "card_type",
                                     "carrier", "found")


def test_the_package_answers_the_way_that_it_was_built_for():
    # ctest runs the suites on the built package, which has the extension, and on the source
    # folder, which has none, as the Windows Python has it; both must be the way named.
    import movaro._lookup

    assert movaro._lookup.WAY == os.environ.get("MOVARO_TEST_WAY", movaro._lookup.WAY)


def test_the_version_is_the_package_metadata():
    import importlib.metadata

    import movaro

    try:
        installed = importlib.metadata.version("movaro")
    except importlib.metadata.PackageNotFoundError:
        # The source folder is a checkout, not an installed package; the build's is installed.
        assert os.environ.get("MOVARO_TEST_WAY") == "ctypes"
        assert movaro.__version__ == "0+unknown"
    else:
        assert movaro.__version__ == installed == "1.0.0"


def test_the_docstrings_examples_hold():
    import doctest

    import movaro._annotate
    import movaro._answer
    import movaro._lookup

    for module in (movaro, movaro._lookup, movaro._annotate, movaro._answer):
        assert doctest.testmod(module).failed == 0, module.__name__
