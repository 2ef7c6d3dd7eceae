"""Finds and binds the Movaro library's zhm."""

import ctypes
import os
import struct
import sys

# The longest answer that zhm writes, without a NUL (MOVARO_MAX_ANSWER of movaro.h).
MAX_ANSWER = 95


def _open(name):
    """Returns zhm of the library `name` (a path, or a file name that the system searches for)."""
    if sys.platform == "win32":
        if struct.calcsize("P") != 4:
            raise OSError("Movaro.dll is a 32-bit library, which only a 32-bit Python can load; "
                          "this Python is 64-bit")
        # Both exports use the Windows API calling convention on 32-bit Windows.
        library = ctypes.WinDLL(name)
    else:
        library = ctypes.CDLL(name)
    try:
        zhm = library.zhm
    except AttributeError:
        raise OSError(f"{name} has no function zhm") from None
    zhm.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_char)]
    zhm.restype = None
    return zhm


def load_zhm():
    """Returns zhm of the Movaro library, or raises ImportError naming where it looked."""
    path = os.environ.get("MOVARO_LIBRARY")
    if path:
        where = f"MOVARO_LIBRARY={path}"
        name = path
    elif sys.platform == "win32":
        name = "Movaro.dll"
        where = ("Movaro.dll in the folders that Windows searches (Python's own, the system's "
                 "and those added with os.add_dll_directory); MOVARO_LIBRARY is not set")
    else:
        name = "libMovaro.so.1"
        where = ("libMovaro.so.1 through the system's library search (LD_LIBRARY_PATH, "
                 "/etc/ld.so.cache, /lib, /usr/lib; the package libmovaro1 installs it there); "
                 "MOVARO_LIBRARY is not set")
    try:
        return _open(name)
    except OSError as error:
        raise ImportError(f"movaro: cannot load the Movaro library from {where}: {error}",
                          name="movaro", path=path) from None
