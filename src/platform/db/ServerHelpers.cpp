// The functions the bridge's server text calls where PostgreSQL has no construct of its own with Oracle's
// result. Installed by the session, once per database, under an advisory lock (ServerEngine).
#include "platform/db/ServerEngine_p.h"

namespace vornu::db {

const char* const kServerHelpersScript = R"SQL(
CREATE SCHEMA IF NOT EXISTS vornu_ora;
CREATE TABLE IF NOT EXISTS vornu_ora.helpers_version (version integer NOT NULL);

-- Raises an Oracle error; the client keeps a message that begins with ORA- as it is.
CREATE OR REPLACE FUNCTION vornu_ora.fail(message text) RETURNS bigint LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = message;
END $$;

-- SYSDATE: the server's clock at the statement's start, to the second, unless the session fixed it.
CREATE OR REPLACE FUNCTION vornu_ora.sysdate() RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('vornu.sysdate', true), '')::timestamp(0),
                  statement_timestamp()::timestamp(0))
$$;

-- USER: the database login in capitals, unless the session named another.
CREATE OR REPLACE FUNCTION vornu_ora.ora_user() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('vornu.user', true), ''), upper(session_user))
$$;

CREATE OR REPLACE FUNCTION vornu_ora.nls_decimal() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('vornu.nls_decimal', true), ''), ',')
$$;
CREATE OR REPLACE FUNCTION vornu_ora.nls_group() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('vornu.nls_group', true), ''), '.')
$$;

-- A number as Oracle writes it without a model: no trailing zeros, no zero before the decimal sign.
CREATE OR REPLACE FUNCTION vornu_ora.number_text(v numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN v IS NULL THEN NULL WHEN v = 0 THEN '0'
    ELSE regexp_replace(replace(trim_scale(v)::text, '.', vornu_ora.nls_decimal()), '^(-?)0([^0-9])', '\1\2') END
$$;

-- Operands of ||: text as Oracle writes each value, NULL as empty.
CREATE OR REPLACE FUNCTION vornu_ora.t(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(v, '') $$;
CREATE OR REPLACE FUNCTION vornu_ora.t(v numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(vornu_ora.number_text(v), '') $$;
CREATE OR REPLACE FUNCTION vornu_ora.t(v double precision) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(vornu_ora.number_text(v::numeric), '') $$;
CREATE OR REPLACE FUNCTION vornu_ora.t(v bigint) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(v::text, '') $$;
CREATE OR REPLACE FUNCTION vornu_ora.t(v integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(v::text, '') $$;
CREATE OR REPLACE FUNCTION vornu_ora.t(v timestamp) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(pg_catalog.to_char(v, 'DD/MM/YYYY'), '') $$;

-- Division as numbers; a zero divisor fails with the server's division error, which the client reports as
-- ORA-01476.
CREATE OR REPLACE FUNCTION vornu_ora.div(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT a / b $$;
CREATE OR REPLACE FUNCTION vornu_ora.div(a double precision, b double precision) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT a::numeric / b::numeric $$;

-- Date models: Oracle's RR / RRRR years are the server's YY / YYYY when written.
CREATE OR REPLACE FUNCTION vornu_ora.date_model(model text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(regexp_replace(model, 'rrrr', 'YYYY', 'gi'), 'rr', 'YY', 'gi') $$;

CREATE OR REPLACE FUNCTION vornu_ora.to_char(v timestamp, model text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT nullif(pg_catalog.to_char(v, vornu_ora.date_model(model)), '') $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v timestamp) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT pg_catalog.to_char(v, 'DD/MM/YYYY') $$;
-- A number that does not fit its model is all '#', the sign's place included.
CREATE OR REPLACE FUNCTION vornu_ora.number_model_result(r text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN strpos(r, '#') > 0 THEN repeat('#', char_length(r)) ELSE r END $$;
-- Number models: D and G are the session's separators (the server's own follow its locale).
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v numeric, model text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN v IS NULL THEN NULL
    ELSE vornu_ora.number_model_result(CASE WHEN model ~* '[DG]'
      THEN translate(pg_catalog.to_char(v, translate(model, 'DGdg', '.,.,')), '.,', vornu_ora.nls_decimal() || vornu_ora.nls_group())
      ELSE pg_catalog.to_char(v, model) END) END $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v double precision, model text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.to_char(v::numeric, model) $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v numeric) RETURNS text LANGUAGE sql STABLE AS $$ SELECT vornu_ora.number_text(v) $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v double precision) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.number_text(v::numeric) $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

-- TO_DATE: a text that does not fit the model fails with the server's format error (ORA-01861 on the
-- client).
-- A year of two digits read with RR / RRRR is the one of 1950-2049, as Oracle reads it.
CREATE OR REPLACE FUNCTION vornu_ora.to_date(v text, model text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN r IS NULL OR extract(year FROM r) >= 100 OR model !~* 'rr' THEN r
              WHEN extract(year FROM r) < 50 THEN r + make_interval(years => 2000)
              ELSE r + make_interval(years => 1900) END
  FROM (SELECT CASE WHEN v IS NULL THEN NULL
                    ELSE pg_catalog.to_timestamp(v, regexp_replace(regexp_replace(model, 'rrrr', 'YYYY', 'gi'), 'rr', 'YYYY', 'gi'))::timestamp(0) END AS r) x $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_date(v text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN v IS NULL THEN NULL
    WHEN length(v) > 10 THEN pg_catalog.to_timestamp(v, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0)
    ELSE pg_catalog.to_timestamp(v, 'DD/MM/YYYY')::timestamp(0) END $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_date(v timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

CREATE OR REPLACE FUNCTION vornu_ora.to_number(v text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT translate(trim(v), ',', '.')::numeric $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_number(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

CREATE OR REPLACE FUNCTION vornu_ora.trunc(v timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT date_trunc('day', v)::timestamp(0) $$;
CREATE OR REPLACE FUNCTION vornu_ora.trunc(v timestamp, model text) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT date_trunc(CASE upper(model) WHEN 'MM' THEN 'month' WHEN 'MON' THEN 'month' WHEN 'MONTH' THEN 'month'
                      WHEN 'YYYY' THEN 'year' WHEN 'YEAR' THEN 'year' WHEN 'Y' THEN 'year' WHEN 'HH' THEN 'hour'
                      WHEN 'HH24' THEN 'hour' WHEN 'MI' THEN 'minute' ELSE 'day' END, v)::timestamp(0) $$;
CREATE OR REPLACE FUNCTION vornu_ora.trunc(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT pg_catalog.trunc(v) $$;
CREATE OR REPLACE FUNCTION vornu_ora.trunc(v numeric, places numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.trunc(v, pg_catalog.trunc(places)::integer) $$;
CREATE OR REPLACE FUNCTION vornu_ora.trunc(v double precision) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.trunc(v::numeric) $$;
CREATE OR REPLACE FUNCTION vornu_ora.trunc(v double precision, places numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.trunc(v::numeric, pg_catalog.trunc(places)::integer) $$;

-- ROUND of a number: half away from zero, as the server's numeric rounds.
CREATE OR REPLACE FUNCTION vornu_ora.round(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT pg_catalog.round(v) $$;
CREATE OR REPLACE FUNCTION vornu_ora.round(v numeric, places numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.round(v, pg_catalog.trunc(places)::integer) $$;
CREATE OR REPLACE FUNCTION vornu_ora.round(v double precision) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.round(v::numeric) $$;
CREATE OR REPLACE FUNCTION vornu_ora.round(v double precision, places numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.round(v::numeric, pg_catalog.trunc(places)::integer) $$;
CREATE OR REPLACE FUNCTION vornu_ora.round(v timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT date_trunc('day', v + interval '12 hours')::timestamp(0) $$;

-- SUBSTR: position 0 is 1, a negative one counts from the end, and an empty result is NULL.
CREATE OR REPLACE FUNCTION vornu_ora.substr(s text, p numeric, n numeric DEFAULT NULL) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN s IS NULL OR p IS NULL OR (n IS NOT NULL AND n < 1) THEN NULL
    ELSE nullif(pg_catalog.substr(s, greatest(1, CASE WHEN p > 0 THEN pg_catalog.trunc(p)::integer WHEN p = 0 THEN 1
                                                      ELSE char_length(s) + pg_catalog.trunc(p)::integer + 1 END),
                                  CASE WHEN n IS NULL THEN 2147483647 ELSE pg_catalog.trunc(n)::integer END), '')
    END $$;
CREATE OR REPLACE FUNCTION vornu_ora.substr(s numeric, p numeric, n numeric DEFAULT NULL) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.substr(vornu_ora.number_text(s), p, n) $$;

-- INSTR: the nth occurrence from a position; a negative position searches backwards from the end.
CREATE OR REPLACE FUNCTION vornu_ora.instr(s text, sub text, p numeric DEFAULT 1, nth numeric DEFAULT 1) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  len integer := char_length(s);
  sublen integer := char_length(sub);
  pos integer;
  found integer := 0;
BEGIN
  IF s IS NULL OR sub IS NULL OR p IS NULL OR nth IS NULL THEN RETURN NULL; END IF;
  IF p = 0 OR nth < 1 THEN RETURN 0; END IF;
  IF p > 0 THEN
    pos := p::integer;
    WHILE pos + sublen - 1 <= len LOOP
      IF pg_catalog.substr(s, pos, sublen) = sub THEN
        found := found + 1;
        IF found = nth THEN RETURN pos; END IF;
      END IF;
      pos := pos + 1;
    END LOOP;
  ELSE
    pos := len + p::integer + 1;
    IF pos + sublen - 1 > len THEN pos := len - sublen + 1; END IF;
    WHILE pos >= 1 LOOP
      IF pg_catalog.substr(s, pos, sublen) = sub THEN
        found := found + 1;
        IF found = nth THEN RETURN pos; END IF;
      END IF;
      pos := pos - 1;
    END LOOP;
  END IF;
  RETURN 0;
END $$;

CREATE OR REPLACE FUNCTION vornu_ora.lpad(s text, n numeric, fill text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.lpad(s, pg_catalog.trunc(n)::integer, fill), '') $$;
CREATE OR REPLACE FUNCTION vornu_ora.lpad(s numeric, n numeric, fill text DEFAULT ' ') RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.lpad(vornu_ora.number_text(s), n, fill) $$;
CREATE OR REPLACE FUNCTION vornu_ora.rpad(s text, n numeric, fill text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.rpad(s, pg_catalog.trunc(n)::integer, fill), '') $$;
CREATE OR REPLACE FUNCTION vornu_ora.rpad(s numeric, n numeric, fill text DEFAULT ' ') RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.rpad(vornu_ora.number_text(s), n, fill) $$;

CREATE OR REPLACE FUNCTION vornu_ora.length(s text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT char_length(s) $$;
CREATE OR REPLACE FUNCTION vornu_ora.length(s numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT char_length(vornu_ora.number_text(s)) $$;

CREATE OR REPLACE FUNCTION vornu_ora.replace(s text, what text, by text DEFAULT NULL) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN s IS NULL THEN NULL WHEN what IS NULL THEN s
    ELSE nullif(pg_catalog.replace(s, what, coalesce(by, '')), '') END $$;

CREATE OR REPLACE FUNCTION vornu_ora.mod(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN b = 0 THEN a ELSE pg_catalog.mod(a, b) END $$;

-- ADD_MONTHS keeps the month's last day the last day.
CREATE OR REPLACE FUNCTION vornu_ora.add_months(v timestamp, n numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN v IS NULL OR n IS NULL THEN NULL
    WHEN v::date = (date_trunc('month', v) + interval '1 month' - interval '1 day')::date
      THEN (date_trunc('month', v + make_interval(months => pg_catalog.trunc(n)::integer)) + interval '1 month' - interval '1 day'
            + (v - date_trunc('day', v)))::timestamp(0)
    ELSE (v + make_interval(months => pg_catalog.trunc(n)::integer))::timestamp(0) END $$;
CREATE OR REPLACE FUNCTION vornu_ora.last_day(v timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (date_trunc('month', v) + interval '1 month' - interval '1 day' + (v - date_trunc('day', v)))::timestamp(0) $$;

-- A date plus or minus a number of days (fractions are hours, minutes, seconds), to the second.
CREATE OR REPLACE FUNCTION vornu_ora.date_plus(d timestamp, days numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (d + make_interval(secs => round(days * 86400)))::timestamp(0) $$;
CREATE OR REPLACE FUNCTION vornu_ora.date_minus(d timestamp, days numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (d - make_interval(secs => round(days * 86400)))::timestamp(0) $$;
CREATE OR REPLACE FUNCTION vornu_ora.days_plus(days numeric, d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT vornu_ora.date_plus(d, days) $$;
DROP OPERATOR IF EXISTS vornu_ora.+ (timestamp, numeric);
DROP OPERATOR IF EXISTS vornu_ora.- (timestamp, numeric);
DROP OPERATOR IF EXISTS vornu_ora.+ (numeric, timestamp);
CREATE OPERATOR vornu_ora.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = vornu_ora.date_plus);
CREATE OPERATOR vornu_ora.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = vornu_ora.date_minus);
CREATE OPERATOR vornu_ora.+ (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = vornu_ora.days_plus);

-- Sequences: the server's own, advanced inside the caller's transaction; a missing one is ORA-02289.
CREATE OR REPLACE FUNCTION vornu_ora.nextval(name text) RETURNS bigint LANGUAGE sql AS $$
  SELECT CASE WHEN to_regclass(name) IS NULL THEN vornu_ora.fail('ORA-02289: sequence does not exist')
              ELSE pg_catalog.nextval(to_regclass(name)) END $$;
CREATE OR REPLACE FUNCTION vornu_ora.currval(name text) RETURNS bigint LANGUAGE sql AS $$
  SELECT CASE WHEN to_regclass(name) IS NULL THEN vornu_ora.fail('ORA-02289: sequence does not exist')
              ELSE pg_catalog.currval(to_regclass(name)) END $$;
)SQL";

} // namespace vornu::db
