"""movaro.annotate on pandas DataFrames."""

import pandas
import pytest

import movaro


def test_adds_the_answers_after_the_columns_and_keeps_the_index():
    frame = pandas.DataFrame(
        {"called": ["+86 139-3939-0587", "13000001234", "", "15400001234"], "minutes": [3, 1, 4, 1]},
        index=pandas.Index([7, 7, 2, 9], name="call"))
    before = frame.copy()
    annotated = movaro.annotate(frame, column="called")

    assert list(annotated.columns) == ["called", "minutes", "area_code", "province", "city",
                                       "card_type", "found"]
    assert annotated.index.equals(frame.index) and annotated.index.name == "call"
    pandas.testing.assert_frame_equal(annotated[["called", "minutes"]], before)
    pandas.testing.assert_frame_equal(frame, before)  # a new frame; the caller's is unchanged
    assert annotated["found"].dtype == bool
    for (_, row), number in zip(annotated.iterrows(), frame["called"]):
        answer = movaro.lookup(number)
        assert (row["area_code"], row["province"], row["city"], row["card_type"], row["found"]) \
            == answer[1:]
    assert list(annotated["city"]) == ["濮阳市", "北京市", "", ""]


def test_an_empty_frame_gets_the_columns():
    annotated = movaro.annotate(pandas.DataFrame({"number": pandas.Series([], dtype=object)}))
    assert list(annotated.columns) == ["number", "area_code", "province", "city", "card_type",
                                       "found"]
    assert len(annotated) == 0 and annotated["found"].dtype == bool


def test_a_frame_that_has_an_answer_column_already_is_refused():
    frame = pandas.DataFrame({"number": ["13939390587"], "city": ["Zhengzhou"]})
    with pytest.raises(ValueError, match="city"):
        movaro.annotate(frame)


def test_numbers_must_be_text():
    # As read_csv reads a column of digits unless told dtype=str.
    with pytest.raises(TypeError, match="int"):
        movaro.annotate(pandas.DataFrame({"number": [13939390587]}))
    with pytest.raises(TypeError, match="float"):
        movaro.annotate(pandas.DataFrame({"number": ["13939390587", None]}).astype(float))
