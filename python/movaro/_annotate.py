"""The answers of a DataFrame's column of numbers, as columns of their own."""

from movaro._lookup import lookup_many

_COLUMNS = ("area_code", "province", "city", "card_type", "found")


def annotate(frame, column="number"):
    """Returns a new pandas DataFrame: the columns of `frame`, with its index, then area_code,
    province, city, card_type and found, the Answer for each number of its column `column`.
    Raises ValueError when `frame` already has one of those columns, and TypeError when a
    number is not a str."""
    import numpy

    clash = [name for name in _COLUMNS if name in frame.columns]
    if clash:
        raise ValueError(f"movaro.annotate: the frame already has the column(s) {', '.join(clash)}")
    answers = lookup_many(frame[column])
    added = {name: [getattr(answer, name) for answer in answers] for name in _COLUMNS[:-1]}
    added["found"] = numpy.fromiter((answer.found for answer in answers), dtype=bool,
                                    count=len(answers))
    return frame.assign(**added)
