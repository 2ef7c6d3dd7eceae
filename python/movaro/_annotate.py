"""The answers of a pandas column of numbers, as columns of their own."""

from typing import TYPE_CHECKING, Hashable, Union

from movaro._lookup import answer_rows

if TYPE_CHECKING:
    import pandas

# The columns that annotate adds, in order; all but found are the fields of the answers.
COLUMNS = ("area_code", "province", "city", "card_type", "carrier", "found")


def _rows(numbers, pandas, numpy):
    """Returns answer_rows of the Series `numbers`: integer columns as their digits, floats
    that are whole numbers too, missing values (None, NaN, pd.NA, NaT) as missing."""
    dtype = numbers.dtype
    missing = (pandas.NA, pandas.NaT)
    if pandas.api.types.is_bool_dtype(dtype):
        raise TypeError(f"movaro.annotate takes numbers as str or int, not {dtype}")
    if pandas.api.types.is_integer_dtype(dtype) or pandas.api.types.is_float_dtype(dtype):
        mask = numpy.ascontiguousarray(numbers.isna().to_numpy(dtype=bool))
        values = numbers.to_numpy(dtype="float64" if dtype.kind == "f" else "int64",
                                  na_value=0)
        if dtype.kind == "f":
            whole = values == numpy.floor(values)
            if not whole.all():
                raise TypeError("movaro.annotate takes numbers as str or int, not float: "
                                f"{values[~whole][0]!r} is not a whole number")
            values = values.astype(numpy.int64)
        return answer_rows(numpy.ascontiguousarray(values, dtype=numpy.int64), mask, missing)
    # The column's own array where it holds objects: reading it costs less than a list of it.
    return answer_rows(numbers.to_numpy(dtype=object), None, missing)


def annotate(data: Union["pandas.DataFrame", "pandas.Series"],
             column: Hashable = "number") -> "pandas.DataFrame":
    """Returns a new pandas DataFrame: the columns of `data` with its index, then area_code,
    province, city, card_type and carrier (category columns) and found (bool), the answers for
    the numbers of `data`'s column `column`, or of `data` itself when it is a Series (whose
    frame it returns with them). Numbers are str, read as lookup reads them, or integers, read
    as their digits; a missing value (None, NaN, pd.NA) gives found=False and empty fields.

    Raises ValueError when `column` picks several columns (a label that two columns share, or
    the upper level of a MultiIndex) or when `data` already has one of the new columns;
    KeyError when it picks none; TypeError when a number is of another type.

    >>> import pandas
    >>> calls = pandas.DataFrame({"number": ["+86 139-3939-0587", None]})
    >>> annotated = annotate(calls)
    >>> list(annotated["city"]), list(annotated["carrier"]), list(annotated["found"])
    (['濮阳市', ''], ['移动', ''], [True, False])
    >>> annotated["city"].dtype, annotated["found"].dtype
    (CategoricalDtype(categories=['', '濮阳市'], ordered=False), dtype('bool'))
    """
    import numpy
    import pandas

    if isinstance(data, pandas.Series):
        frame = data.to_frame(name=column if data.name is None else data.name)
        numbers = data
    elif isinstance(data, pandas.DataFrame):
        frame = data
        numbers = data[column]
        if isinstance(numbers, pandas.DataFrame):
            raise ValueError(f"movaro.annotate: the label {column!r} picks {numbers.shape[1]} "
                             f"columns of the frame, {list(numbers.columns)}; annotate takes "
                             "one column of numbers")
    else:
        raise TypeError("movaro.annotate takes a pandas DataFrame or Series, not "
                        f"{type(data).__name__}")
    clash = [name for name in COLUMNS if name in frame.columns]
    if clash:
        raise ValueError(f"movaro.annotate: the frame already has the column(s) {', '.join(clash)}")

    rows, fields = _rows(numbers, pandas, numpy)
    # The index of each row's answer in fields, -1 for none, which picks the last of the
    # arrays below; as intp, which numpy.take reads as it is, without the GIL.
    answer_of_row = numpy.frombuffer(rows, dtype=numpy.int32).astype(numpy.intp)
    added = {}
    for index, name in enumerate(COLUMNS[:-1]):
        # Each distinct value once, "" among them, for the rows without an answer (-1, last).
        values = [answer[index] for answer in fields]
        categories = sorted(set(values) | {""})
        code = {value: position for position, value in enumerate(categories)}
        codes = numpy.array([code[value] for value in values] + [code[""]], dtype=numpy.int32)
        added[name] = pandas.Categorical.from_codes(numpy.take(codes, answer_of_row),
                                                    categories=categories)
    found = numpy.array([answer[5] for answer in fields] + [False], dtype=bool)
    added["found"] = numpy.take(found, answer_of_row)
    # A shallow copy takes the new columns, by position, and leaves the caller's frame as it was.
    result = frame.copy(deep=False) if frame is data else frame
    for name, values in added.items():
        result[name] = values
    return result
