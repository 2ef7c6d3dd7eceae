"""The build of the package's extension module, movaro._native, from the checkout: its own C++
in native/ and the text layer in ../text/, which the movaro tool and the desktop programs share.
The 32-bit Windows Python has no extension: the package answers through ctypes there."""

import pathlib
import sys

from setuptools import Extension, setup

HERE = pathlib.Path(__file__).resolve().parent
CHECKOUT = HERE.parent


def extensions():
    if sys.platform == "win32":
        return []
    # Relative to this folder, as setuptools wants them; pip builds in the checkout, where the
    # text layer is beside this folder.
    text = [f"../text/{name}.cc"
            for name in ("answer", "carrier", "encoding", "encoding_posix", "number_key",
                         "phone_number")]
    native = sorted(str(path.relative_to(HERE)) for path in (HERE / "native").glob("*.cc"))
    missing = [source for source in text if not (HERE / source).exists()]
    if missing:
        raise SystemExit(f"movaro: the extension needs the text layer of the checkout: "
                         f"{', '.join(missing)} missing; install from the checkout's python/")
    return [Extension(
        "movaro._native", sources=native + text, language="c++",
        include_dirs=[str(CHECKOUT), str(CHECKOUT / "lookup" / "include")],
        extra_compile_args=["-std=c++20", "-fvisibility=hidden"])]


setup(ext_modules=extensions())
