"""Where a mainland-China mobile number was issued, from the Movaro library.

lookup answers one number, lookup_many a batch, and annotate adds the answers to a pandas
DataFrame. Numbers are read as people write them (+86, 0086, spaces, hyphens, full-width
digits), as the movaro tool reads them. The library is loaded when this package is imported:
from MOVARO_LIBRARY when it is set, else libMovaro.so.1 (Movaro.dll on Windows, for 32-bit
Python only) through the system's search; ImportError says where it looked.

>>> import movaro
>>> movaro.lookup("13939390587").city
'濮阳市'
"""

import importlib.metadata

from movaro._annotate import annotate
from movaro._answer import Answer
from movaro._lookup import lookup, lookup_many

try:
    __version__: str = importlib.metadata.version("movaro")
except importlib.metadata.PackageNotFoundError:
    # A checkout on the path, not installed, has no metadata.
    __version__ = "0+unknown"

__all__ = ["Answer", "__version__", "annotate", "lookup", "lookup_many"]
