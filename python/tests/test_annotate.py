"""movaro.annotate on pandas DataFrames and Series."""

import numpy
import pandas
import pytest

import movaro

ADDED = ["area_code", "province", "city", "card_type", "carrier", "found"]


def fields(answer):
    return (answer.area_code, answer.province, answer.city, answer.card_type, answer.carrier,
            answer.found)


def assert_answers(annotated, numbers):
    """Checks that each row of `annotated` holds the answer of its number (None: none)."""
    rows = list(zip(*(annotated[name].tolist() for name in ADDED)))
    assert rows == [fields(movaro.lookup(number if number is not None else ""))
                    for number in numbers]


def test_adds_the_answers_after_the_columns_and_keeps_the_index():
    frame = pandas.DataFrame(
        {"called": ["+86 139-3939-0587", "13000001234", "", "15400001234", "13000001234"],
         "minutes": [3, 1, 4, 1, 5]},
        index=pandas.Index([7, 7, 2, 9, 1], name="call"))
    before = frame.copy()
    annotated = movaro.annotate(frame, column="called")

    assert list(annotated.columns) == ["called", "minutes", *ADDED]
    assert annotated.index.equals(frame.index) and annotated.index.name == "call"
    pandas.testing.assert_frame_equal(annotated[["called", "minutes"]], before)
    pandas.testing.assert_frame_equal(frame, before)  # a new frame; the caller's is unchanged
    assert_answers(annotated, frame["called"])
    assert list(annotated["city"]) == ["濮阳市", "北京市", "", "", "北京市"]
    assert list(annotated["carrier"]) == ["移动", "联通", "", "", "联通"]
    # Few distinct values: categories, never object; found is bool.
    for name in ADDED[:-1]:
        assert isinstance(annotated[name].dtype, pandas.CategoricalDtype), name
    assert annotated["found"].dtype == bool


@pytest.mark.parametrize("missing", [None, numpy.nan, pandas.NA, pandas.NaT, float("nan")])
def test_a_missing_value_gives_a_row_without_an_answer(missing):
    numbers = pandas.Series(["13939390587", missing, "13000001234"], dtype=object)
    annotated = movaro.annotate(pandas.DataFrame({"number": numbers}))
    assert_answers(annotated, ["13939390587", None, "13000001234"])


def test_csv_with_empty_cells_as_read_csv_reads_it(tmp_path):
    path = tmp_path / "calls.csv"
    path.write_text("number,minutes\n13939390587,3\n,4\n13000001234,1\n", encoding="utf-8")
    for frame in (pandas.read_csv(path, dtype={"number": str}),
                  pandas.read_csv(path, dtype={"number": "string"}),
                  pandas.read_csv(path)):  # floats, NaN in the empty cell
        assert_answers(movaro.annotate(frame), ["13939390587", None, "13000001234"])


@pytest.mark.parametrize("dtype", ["int64", "int32", "uint64", "Int64", "float64", "object"])
def test_integer_columns_are_read_as_digits(dtype):
    numbers = [13939390587, 8613000001234, 1300000] if dtype != "int32" else [1300000, 1393939]
    annotated = movaro.annotate(pandas.DataFrame({"number": pandas.Series(numbers, dtype=dtype)}))
    assert_answers(annotated, [str(number) for number in numbers])


def test_a_nullable_integer_column_has_missing_values():
    numbers = pandas.Series([13939390587, None], dtype="Int64")
    assert_answers(movaro.annotate(numbers), ["13939390587", None])


@pytest.mark.parametrize("bad, kind", [([13939390587.5], "float"), ([True, False], "bool"),
                                       ([b"13939390587"], "bytes")])
def test_numbers_of_other_types_are_refused(bad, kind):
    with pytest.raises(TypeError, match=kind):
        movaro.annotate(pandas.DataFrame({"number": bad}))


def test_a_series_gives_its_frame_with_the_answers():
    series = pandas.Series(["13939390587", "130"], index=["a", "b"], name="called")
    annotated = movaro.annotate(series)
    assert isinstance(annotated, pandas.DataFrame)
    assert list(annotated.columns) == ["called", *ADDED] and list(annotated.index) == ["a", "b"]
    assert_answers(annotated, series)
    assert list(movaro.annotate(pandas.Series(["13939390587"])).columns) == ["number", *ADDED]


@pytest.mark.parametrize("frame, column", [
    (pandas.DataFrame([["13939390587", "13000001234"]], columns=["number", "number"]), "number"),
    (pandas.DataFrame([["13939390587", "13000001234"]],
                      columns=pandas.MultiIndex.from_tuples([("number", "a"), ("number", "b")])),
     "number"),
])
def test_a_label_that_picks_several_columns_is_refused(frame, column):
    with pytest.raises(ValueError, match="picks 2 columns"):
        movaro.annotate(frame, column=column)


def test_a_multiindex_column_named_in_full_is_annotated():
    frame = pandas.DataFrame([["13939390587", 3]],
                             columns=pandas.MultiIndex.from_tuples([("call", "number"),
                                                                    ("call", "minutes")]))
    annotated = movaro.annotate(frame, column=("call", "number"))
    assert annotated["city"].tolist() == ["濮阳市"]


def test_an_empty_frame_gets_the_columns():
    annotated = movaro.annotate(pandas.DataFrame({"number": pandas.Series([], dtype=object)}))
    assert list(annotated.columns) == ["number", *ADDED]
    assert len(annotated) == 0 and annotated["found"].dtype == bool


def test_a_frame_that_has_an_answer_column_already_is_refused():
    for column in ("city", "carrier"):
        frame = pandas.DataFrame({"number": ["13939390587"], column: ["Zhengzhou"]})
        with pytest.raises(ValueError, match=column):
            movaro.annotate(frame)
