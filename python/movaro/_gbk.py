"""GBK as the library and the movaro tool have it: code page 936, where 0x80 is the euro sign,
which Python's own GBK codec lacks."""

import codecs

_ERRORS = "movaro.cp936"


def _euro_or_replacement(error):
    if isinstance(error, UnicodeEncodeError) and error.object[error.start] == "\u20ac":
        return b"\x80", error.start + 1
    if isinstance(error, UnicodeDecodeError):
        if error.object[error.start] == 0x80:
            return "\u20ac", error.start + 1
        return "\ufffd", error.end
    raise error


codecs.register_error(_ERRORS, _euro_or_replacement)


def encode(text):
    """Returns `text` in GBK; raises UnicodeEncodeError for a character that GBK lacks."""
    return text.encode("gbk", _ERRORS)


def decode(data):
    """Returns the GBK bytes `data` as text, each byte that begins no character as U+FFFD."""
    return data.decode("gbk", _ERRORS)
