"""Reads a mobile number as people write it, as the movaro tool and the desktop programs do."""

_MOBILE_LENGTH = 11

# What people put between the digits of a number only to group them: white space of every
# kind (the ideographic space U+3000 among them), hyphens and dashes, dots and parentheses.
_SEPARATORS = frozenset(
    " \t\n\v\f\r-.()\u3000\u2212"
    # The other Unicode white space: NEL, no-break space, Ogham space, the typographic spaces,
    # the line and paragraph separators and the narrow and mathematical spaces.
    "\x85\xa0\u1680" + "".join(map(chr, range(0x2000, 0x200B))) + "\u2028\u2029\u202f\u205f"
    # Hyphens and dashes: U+2010 hyphen to U+2015 horizontal bar.
    + "".join(map(chr, range(0x2010, 0x2016))))

_ASCII_DIGITS = frozenset("0123456789")


def _all_digits(text):
    return _ASCII_DIGITS.issuperset(text)


def normalize(typed):
    """Returns `typed` as a bare mainland mobile number of 11 ASCII digits beginning with 1:
    full-width forms folded to ASCII; separators dropped; a leading +86, 0086 or 86 removed.
    Returns None when what remains is not such a number (a lone surrogate, which stands for a
    byte that was not UTF-8, is no part of a number)."""
    kept = []
    for c in typed:
        code = ord(c)
        # U+FF01..U+FF5E are the full-width twins of ASCII 0x21..0x7E, in the same order.
        if 0xFF01 <= code <= 0xFF5E:
            code -= 0xFEE0
            c = chr(code)
        if c in _SEPARATORS:
            continue
        # Anything else outside ASCII can be part of no number.
        if code >= 0x80:
            return None
        kept.append(c)
    number = "".join(kept)

    # The country code comes off only where 11 digits follow it: 86 before 9 digits is kept
    # and fails the test below, rather than turning into a number that nobody typed.
    for country_code in ("+86", "0086", "86"):
        if (len(number) == len(country_code) + _MOBILE_LENGTH and number.startswith(country_code)
                and _all_digits(number[len(country_code):])):
            number = number[len(country_code):]
            break
    if len(number) != _MOBILE_LENGTH or number[0] != "1" or not _all_digits(number):
        return None
    return number
