-- The functions of the extension movaro. Each reads a number as people write it (+86, 0086,
-- spaces, hyphens, full-width digits) and returns UTF-8 text, or NULL when the number is no
-- mainland mobile number or the table has no record for its prefix.
\echo Use "CREATE EXTENSION movaro" to load this file. \quit

DO $$
BEGIN
  IF pg_catalog.getdatabaseencoding() <> 'UTF8' THEN
    RAISE EXCEPTION 'the extension movaro needs a database in UTF8, not %',
      pg_catalog.getdatabaseencoding();
  END IF;
END
$$;

CREATE FUNCTION movaro_area_code(text) RETURNS text
  AS 'MODULE_PATHNAME', 'movaro_area_code' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION movaro_province(text) RETURNS text
  AS 'MODULE_PATHNAME', 'movaro_province' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION movaro_city(text) RETURNS text
  AS 'MODULE_PATHNAME', 'movaro_city' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION movaro_card_type(text) RETURNS text
  AS 'MODULE_PATHNAME', 'movaro_card_type' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION movaro_carrier(text) RETURNS text
  AS 'MODULE_PATHNAME', 'movaro_carrier' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- The whole record of a number: NULL when the number is unusable, the prefix alone when the
-- table has no record for it.
CREATE TYPE movaro_record AS (
  prefix text, area_code text, province text, city text, card_type text, carrier text);
CREATE FUNCTION movaro_lookup(text) RETURNS movaro_record
  AS 'MODULE_PATHNAME', 'movaro_lookup' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
