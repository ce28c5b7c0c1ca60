// The functions the bridge's server text calls where PostgreSQL has no construct of its own with Oracle's
// result. Installed by the session, once per database, under an advisory lock (ServerEngine).
#include "platform/db/ServerEngine_p.h"

namespace vornu::db {

// Builds the schema of SQL helpers in one script that can run again over an earlier install:
// functions are replaced in place, while operators, which have no OR REPLACE, are dropped first.
// Order matters, because PostgreSQL by default checks a SQL-language body when it is created, so
// number_text must precede t and date_plus its operator. Date models pass through date_element,
// which tries longer names first, so MONTH is not read as MON. Errors go through fail, whose
// bigint result lets it stand inside a CASE. Clock, user and separators come from vornu.*
// settings, where unset or empty means the default.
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

-- Date models as Oracle writes and reads them, with the firm's month and day names.
CREATE OR REPLACE FUNCTION vornu_ora.date_element(model text, pos integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT e FROM unnest(ARRAY['SSSSS','MONTH','YYYY','RRRR','HH24','HH12','A.M.','P.M.','MON','DAY','DDD','YYY','FM','MM','DD',
                             'DY','YY','RR','HH','MI','SS','AM','PM','D','Y','J']) WITH ORDINALITY AS x(e, n)
  WHERE upper(substr(model, pos, char_length(e))) = e ORDER BY n LIMIT 1 $$;
-- A name in the letter case of the model's element: MON is MAR, Mon Mar, mon mar.
CREATE OR REPLACE FUNCTION vornu_ora.case_like(model text, pos integer, name text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN substr(model, pos, 1) ~ '[A-Z]' AND substr(model, pos + 1, 1) ~ '[A-Z]' THEN name
              WHEN substr(model, pos, 1) ~ '[A-Z]' THEN substr(name, 1, 1) || translate(lower(substr(name, 2)), 'ÇÁ', 'çá')
              ELSE translate(lower(name), 'ÇÁ', 'çá') END $$;
CREATE OR REPLACE FUNCTION vornu_ora.pad2(v integer, fm boolean) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN fm THEN v::text ELSE lpad(v::text, 2, '0') END $$;

CREATE OR REPLACE FUNCTION vornu_ora.to_char(v timestamp, model text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  months text[] := ARRAY['JANEIRO','FEVEREIRO','MARÇO','ABRIL','MAIO','JUNHO','JULHO','AGOSTO','SETEMBRO','OUTUBRO','NOVEMBRO','DEZEMBRO'];
  months_short text[] := ARRAY['JAN','FEV','MAR','ABR','MAI','JUN','JUL','AGO','SET','OUT','NOV','DEZ'];
  day_names text[] := ARRAY['DOMINGO','SEGUNDA-FEIRA','TERÇA-FEIRA','QUARTA-FEIRA','QUINTA-FEIRA','SEXTA-FEIRA','SÁBADO'];
  days_short text[] := ARRAY['DOM','SEG','TER','QUA','QUI','SEX','SÁB'];
  result text := '';
  i integer := 1;
  n integer := char_length(model);
  el text;
  fm boolean := false;
  q integer;
  y integer; mo integer; d integer; h integer; mi integer; s integer; dow integer;
  name text;
BEGIN
  IF v IS NULL OR model IS NULL THEN RETURN NULL; END IF;
  y := extract(year FROM v); mo := extract(month FROM v); d := extract(day FROM v);
  h := extract(hour FROM v); mi := extract(minute FROM v); s := floor(extract(second FROM v));
  dow := extract(dow FROM v)::integer + 1;
  WHILE i <= n LOOP
    IF substr(model, i, 1) = '"' THEN
      q := strpos(substr(model, i + 1), '"');
      IF q = 0 THEN result := result || substr(model, i + 1); EXIT; END IF;
      result := result || substr(model, i + 1, q - 1);
      i := i + q + 1;
      CONTINUE;
    END IF;
    el := vornu_ora.date_element(model, i);
    IF el IS NULL THEN
      IF substr(model, i, 1) ~ '[A-Za-z]' THEN PERFORM vornu_ora.fail('ORA-01821: date format not recognized'); END IF;
      result := result || substr(model, i, 1);
      i := i + 1;
      CONTINUE;
    END IF;
    CASE el
      WHEN 'FM' THEN fm := NOT fm;
      WHEN 'YYYY', 'RRRR' THEN result := result || CASE WHEN fm THEN y::text ELSE lpad(y::text, 4, '0') END;
      WHEN 'YYY' THEN result := result || lpad((y % 1000)::text, 3, '0');
      WHEN 'YY', 'RR' THEN result := result || lpad((y % 100)::text, 2, '0');
      WHEN 'Y' THEN result := result || (y % 10)::text;
      WHEN 'MM' THEN result := result || vornu_ora.pad2(mo, fm);
      WHEN 'MON' THEN result := result || vornu_ora.case_like(model, i, months_short[mo]);
      WHEN 'MONTH' THEN
        name := vornu_ora.case_like(model, i, months[mo]);
        result := result || CASE WHEN fm THEN name ELSE rpad(name, greatest(9, char_length(name)), ' ') END;
      WHEN 'DD' THEN result := result || vornu_ora.pad2(d, fm);
      WHEN 'DDD' THEN result := result || CASE WHEN fm THEN extract(doy FROM v)::integer::text
                                                ELSE lpad(extract(doy FROM v)::integer::text, 3, '0') END;
      WHEN 'D' THEN result := result || dow::text;
      WHEN 'DY' THEN result := result || vornu_ora.case_like(model, i, days_short[dow]);
      WHEN 'DAY' THEN result := result || vornu_ora.case_like(model, i, day_names[dow]);
      WHEN 'HH24' THEN result := result || vornu_ora.pad2(h, fm);
      WHEN 'HH', 'HH12' THEN result := result || vornu_ora.pad2(CASE WHEN h % 12 = 0 THEN 12 ELSE h % 12 END, fm);
      WHEN 'MI' THEN result := result || vornu_ora.pad2(mi, fm);
      WHEN 'SS' THEN result := result || vornu_ora.pad2(s, fm);
      WHEN 'SSSSS' THEN result := result || (h * 3600 + mi * 60 + s)::text;
      WHEN 'AM', 'PM' THEN result := result || CASE WHEN h < 12 THEN 'AM' ELSE 'PM' END;
      WHEN 'A.M.', 'P.M.' THEN result := result || CASE WHEN h < 12 THEN 'A.M.' ELSE 'P.M.' END;
      WHEN 'J' THEN result := result || pg_catalog.to_char(v, 'J');
    END CASE;
    i := i + char_length(el);
  END LOOP;
  RETURN nullif(result, '');
END $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v timestamp) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT pg_catalog.to_char(v, 'DD/MM/YYYY') $$;

-- TO_DATE: Oracle's reading, with its errors (ORA-01858, ORA-01843, ORA-01847, ORA-01830, ...).
CREATE OR REPLACE FUNCTION vornu_ora.to_date(txt text, model text) RETURNS timestamp(0) LANGUAGE plpgsql STABLE AS $$
DECLARE
  months text[] := ARRAY['JANEIRO','FEVEREIRO','MARÇO','ABRIL','MAIO','JUNHO','JULHO','AGOSTO','SETEMBRO','OUTUBRO','NOVEMBRO','DEZEMBRO'];
  months_short text[] := ARRAY['JAN','FEV','MAR','ABR','MAI','JUN','JUL','AGO','SET','OUT','NOV','DEZ'];
  months_en text[] := ARRAY['JAN','FEB','MAR','APR','MAY','JUN','JUL','AUG','SEP','OCT','NOV','DEC'];
  now_ts timestamp := vornu_ora.sysdate();
  cy integer := extract(year FROM now_ts);
  yr integer := cy; mon integer := extract(month FROM now_ts); dy integer := 1; hr integer := 0; mn integer := 0; sc integer := 0;
  pm boolean := false; meridian boolean := false;
  i integer := 1; t integer := 1; n integer := char_length(model); tl integer := char_length(txt);
  el text; q integer; lit text; digits integer; v integer; maxd integer; neg boolean; found integer; c integer; yy integer;
BEGIN
  IF txt IS NULL OR model IS NULL THEN RETURN NULL; END IF;
  WHILE i <= n LOOP
    EXIT WHEN t > tl;
    IF substr(model, i, 1) = '"' THEN
      q := strpos(substr(model, i + 1), '"');
      IF q = 0 THEN q := n - i + 1; END IF;
      lit := substr(model, i + 1, q - 1);
      IF substr(txt, t, char_length(lit)) <> lit THEN PERFORM vornu_ora.fail('ORA-01861: literal does not match format string'); END IF;
      t := t + char_length(lit);
      i := i + q + 1;
      CONTINUE;
    END IF;
    el := vornu_ora.date_element(model, i);
    IF el IS NULL THEN
      IF substr(model, i, 1) ~ '[A-Za-z]' THEN PERFORM vornu_ora.fail('ORA-01821: date format not recognized'); END IF;
      IF substr(txt, t, 1) !~ '[0-9A-Za-z]' THEN t := t + 1; END IF;
      i := i + 1;
      CONTINUE;
    END IF;
    IF el IN ('YYYY', 'RRRR', 'RR', 'YY', 'YYY', 'Y', 'MM', 'DD', 'HH24', 'HH', 'HH12', 'MI', 'SS') THEN
      WHILE t <= tl AND substr(txt, t, 1) = ' ' LOOP t := t + 1; END LOOP;
      maxd := CASE el WHEN 'YYYY' THEN 4 WHEN 'RRRR' THEN 4 WHEN 'YYY' THEN 3 WHEN 'Y' THEN 1 ELSE 2 END;
      v := 0; digits := 0; neg := false;
      IF maxd >= 4 AND substr(txt, t, 1) IN ('-', '+') THEN neg := substr(txt, t, 1) = '-'; t := t + 1; END IF;
      WHILE t <= tl AND digits < maxd AND substr(txt, t, 1) ~ '[0-9]' LOOP
        v := v * 10 + substr(txt, t, 1)::integer; t := t + 1; digits := digits + 1;
      END LOOP;
      IF digits = 0 THEN PERFORM vornu_ora.fail('ORA-01858: a non-numeric character was found where a numeric was expected'); END IF;
      IF neg THEN v := -v; END IF;
      CASE el
        WHEN 'YYYY' THEN yr := v;
        WHEN 'RRRR', 'RR' THEN
          yr := v;
          IF digits <= 2 THEN
            c := cy / 100 * 100; yy := cy % 100;
            IF v < 50 THEN yr := CASE WHEN yy < 50 THEN c + v ELSE c + 100 + v END;
            ELSE yr := CASE WHEN yy < 50 THEN c - 100 + v ELSE c + v END; END IF;
          END IF;
        WHEN 'YY' THEN yr := cy / 100 * 100 + v;
        WHEN 'YYY' THEN yr := cy / 1000 * 1000 + v;
        WHEN 'Y' THEN yr := cy / 10 * 10 + v;
        WHEN 'MM' THEN mon := v;
        WHEN 'DD' THEN dy := v;
        WHEN 'HH24' THEN hr := v;
        WHEN 'HH', 'HH12' THEN
          hr := v;
          IF v < 1 OR v > 12 THEN PERFORM vornu_ora.fail('ORA-01849: hour must be between 1 and 12'); END IF;
        WHEN 'MI' THEN mn := v;
        WHEN 'SS' THEN sc := v;
      END CASE;
    ELSIF el IN ('MON', 'MONTH') THEN
      WHILE t <= tl AND substr(txt, t, 1) = ' ' LOOP t := t + 1; END LOOP;
      found := 0;
      FOR m IN 1..12 LOOP
        IF el = 'MONTH' AND upper(substr(txt, t, char_length(months[m]))) = months[m] THEN
          found := m; t := t + char_length(months[m]); EXIT;
        ELSIF upper(substr(txt, t, 3)) IN (months_short[m], months_en[m]) THEN
          found := m; t := t + 3; EXIT;
        END IF;
      END LOOP;
      IF found = 0 THEN PERFORM vornu_ora.fail('ORA-01843: not a valid month'); END IF;
      mon := found;
      IF el = 'MON' THEN WHILE t <= tl AND substr(txt, t, 1) ~ '[A-Za-z]' LOOP t := t + 1; END LOOP; END IF;
    ELSIF el IN ('AM', 'PM', 'A.M.', 'P.M.') THEN
      WHILE t <= tl AND substr(txt, t, 1) = ' ' LOOP t := t + 1; END LOOP;
      meridian := true;
      IF upper(substr(txt, t, 2)) = 'PM' OR upper(substr(txt, t, 4)) = 'P.M.' THEN pm := true; END IF;
      WHILE t <= tl AND substr(txt, t, 1) ~ '[A-Za-z.]' LOOP t := t + 1; END LOOP;
    ELSIF el <> 'FM' THEN
      PERFORM vornu_ora.fail('ORA-01820: format code cannot appear in date input format');
    END IF;
    i := i + char_length(el);
  END LOOP;
  WHILE t <= tl AND substr(txt, t, 1) = ' ' LOOP t := t + 1; END LOOP;
  IF t <= tl THEN PERFORM vornu_ora.fail('ORA-01830: date format picture ends before converting entire input string'); END IF;
  IF meridian THEN hr := hr % 12 + CASE WHEN pm THEN 12 ELSE 0 END; END IF;
  IF yr = 0 OR yr < -4713 OR yr > 9999 THEN
    PERFORM vornu_ora.fail('ORA-01841: (full) year must be between -4713 and +9999, and not be 0');
  END IF;
  IF mon < 1 OR mon > 12 THEN PERFORM vornu_ora.fail('ORA-01843: not a valid month'); END IF;
  IF dy < 1 OR dy > extract(day FROM make_date(yr, mon, 1) + interval '1 month' - interval '1 day') THEN
    PERFORM vornu_ora.fail('ORA-01847: day of month must be between 1 and last day of month');
  END IF;
  IF hr > 23 THEN PERFORM vornu_ora.fail('ORA-01850: hour must be between 0 and 23'); END IF;
  IF mn > 59 THEN PERFORM vornu_ora.fail('ORA-01851: minutes must be between 0 and 59'); END IF;
  IF sc > 59 THEN PERFORM vornu_ora.fail('ORA-01852: seconds must be between 0 and 59'); END IF;
  RETURN make_timestamp(yr, mon, dy, hr, mn, sc);
END $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_date(v text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.to_date(v, 'DD/MM/YYYY HH24:MI:SS') $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_date(v timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT date_trunc('day', v)::timestamp(0) $$;
-- A date given to TO_DATE is first written as text with the session's format, as Oracle does.
CREATE OR REPLACE FUNCTION vornu_ora.to_date(v timestamp, model text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.to_date(pg_catalog.to_char(v, 'DD/MM/YYYY'), model) $$;

-- A number model of elements Oracle does not know is ORA-01481.
CREATE OR REPLACE FUNCTION vornu_ora.number_model(model text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN upper(model) ~ '^(FM)?S?[09,.DGVLB$]*(S|MI|PR)?$' THEN model
              ELSE vornu_ora.fail('ORA-01481: invalid number format model')::text END $$;
-- A number that does not fit its model is all '#', the sign's place included.
CREATE OR REPLACE FUNCTION vornu_ora.number_model_result(r text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN strpos(r, '#') > 0 THEN repeat('#', char_length(r)) ELSE r END $$;
-- Number models: D and G are the session's separators (the server's own follow its locale).
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v numeric, model text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN v IS NULL OR vornu_ora.number_model(model) IS NULL THEN NULL
    ELSE vornu_ora.number_model_result(CASE WHEN model ~* '[DG]'
      THEN translate(pg_catalog.to_char(v, translate(model, 'DGdg', '.,.,')), '.,', vornu_ora.nls_decimal() || vornu_ora.nls_group())
      ELSE pg_catalog.to_char(v, model) END) END $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v double precision, model text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.to_char(v::numeric, model) $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v numeric) RETURNS text LANGUAGE sql STABLE AS $$ SELECT vornu_ora.number_text(v) $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v double precision) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.number_text(v::numeric) $$;
CREATE OR REPLACE FUNCTION vornu_ora.to_char(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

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
CREATE OR REPLACE FUNCTION vornu_ora.round(v timestamp, model text) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (CASE upper(model)
    WHEN 'MM' THEN date_trunc('month', v) + CASE WHEN extract(day FROM v) >= 16 THEN interval '1 month' ELSE interval '0' END
    WHEN 'MON' THEN date_trunc('month', v) + CASE WHEN extract(day FROM v) >= 16 THEN interval '1 month' ELSE interval '0' END
    WHEN 'MONTH' THEN date_trunc('month', v) + CASE WHEN extract(day FROM v) >= 16 THEN interval '1 month' ELSE interval '0' END
    WHEN 'YYYY' THEN date_trunc('year', v) + CASE WHEN extract(month FROM v) >= 7 THEN interval '1 year' ELSE interval '0' END
    WHEN 'YEAR' THEN date_trunc('year', v) + CASE WHEN extract(month FROM v) >= 7 THEN interval '1 year' ELSE interval '0' END
    WHEN 'HH' THEN date_trunc('hour', v + interval '30 minutes')
    WHEN 'HH24' THEN date_trunc('hour', v + interval '30 minutes')
    WHEN 'MI' THEN date_trunc('minute', v + interval '30 seconds')
    ELSE date_trunc('day', v + interval '12 hours') END)::timestamp(0) $$;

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

-- LPAD, RPAD and REPLACE work out their result's length in bytes before building it and refuse one past a
-- billion bytes in the words the data folder uses (the same limit as its default): a request for two billion
-- characters fails at once, not after the server allocated them or in its own words. A width of at most
-- 250 million characters (four bytes at most each) never reaches it and is not looked at further.
CREATE OR REPLACE FUNCTION vornu_ora.pad_width(fn text, s text, n numeric, fill text) RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  w numeric := pg_catalog.trunc(n);
  len integer := char_length(s);
  flen integer := char_length(fill);
  missing numeric;
  bytes numeric;
BEGIN
  IF s IS NULL OR fill IS NULL OR w <= len THEN RETURN least(w, 2147483647)::integer; END IF;
  IF w > 1000000000 THEN
    PERFORM vornu_ora.fail(fn || ': result too long (' || least(w, 9223372036854775807) || ' bytes, the limit is 1000000000)');
  END IF;
  IF flen > 0 THEN
    missing := w - len;
    bytes := octet_length(s) + pg_catalog.trunc(missing / flen) * octet_length(fill) + octet_length(left(fill, (missing % flen)::integer));
    IF bytes > 1000000000 THEN
      PERFORM vornu_ora.fail(fn || ': result too long (' || bytes || ' bytes, the limit is 1000000000)');
    END IF;
  END IF;
  RETURN w::integer;
END $$;
CREATE OR REPLACE FUNCTION vornu_ora.lpad(s text, n numeric, fill text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.lpad(s, CASE WHEN n > 250000000 THEN vornu_ora.pad_width('LPAD', s, n, fill)
                                        ELSE pg_catalog.trunc(n)::integer END, fill), '') $$;
CREATE OR REPLACE FUNCTION vornu_ora.lpad(s numeric, n numeric, fill text DEFAULT ' ') RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.lpad(vornu_ora.number_text(s), n, fill) $$;
CREATE OR REPLACE FUNCTION vornu_ora.rpad(s text, n numeric, fill text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(pg_catalog.rpad(s, CASE WHEN n > 250000000 THEN vornu_ora.pad_width('RPAD', s, n, fill)
                                        ELSE pg_catalog.trunc(n)::integer END, fill), '') $$;
CREATE OR REPLACE FUNCTION vornu_ora.rpad(s numeric, n numeric, fill text DEFAULT ' ') RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.rpad(vornu_ora.number_text(s), n, fill) $$;

CREATE OR REPLACE FUNCTION vornu_ora.length(s text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT char_length(s) $$;
CREATE OR REPLACE FUNCTION vornu_ora.length(s numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT char_length(vornu_ora.number_text(s)) $$;

-- The occurrences are counted only when the longest result the lengths allow passes the limit.
CREATE OR REPLACE FUNCTION vornu_ora.replace_checked(s text, what text, by text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  found numeric := (octet_length(s) - octet_length(pg_catalog.replace(s, what, ''))) / octet_length(what);
  bytes numeric := octet_length(s) + found * (octet_length(by) - octet_length(what));
BEGIN
  IF bytes > 1000000000 THEN
    PERFORM vornu_ora.fail('REPLACE: result too long (' || bytes || ' bytes, the limit is 1000000000)');
  END IF;
  RETURN pg_catalog.replace(s, what, by);
END $$;
CREATE OR REPLACE FUNCTION vornu_ora.replace(s text, what text, by text DEFAULT NULL) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN s IS NULL THEN NULL WHEN what IS NULL THEN s
    WHEN octet_length(s)::numeric / nullif(octet_length(what), 0) * (octet_length(by) - octet_length(what)) + octet_length(s) > 1000000000
      THEN nullif(vornu_ora.replace_checked(s, what, by), '')
    ELSE nullif(pg_catalog.replace(s, what, coalesce(by, '')), '') END $$;

CREATE OR REPLACE FUNCTION vornu_ora.mod(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN b = 0 THEN a ELSE pg_catalog.mod(a, b) END $$;

-- ADD_MONTHS keeps the month's last day the last day. The time of day is carried as a time, not as a date
-- minus a date, which on these sessions is a number of days.
CREATE OR REPLACE FUNCTION vornu_ora.add_months(v timestamp, n numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN v IS NULL OR n IS NULL THEN NULL
    WHEN v::date = (date_trunc('month', v) + interval '1 month' - interval '1 day')::date
      THEN ((date_trunc('month', v + make_interval(months => pg_catalog.trunc(n)::integer)) + interval '1 month' - interval '1 day')::date
            + v::time)::timestamp(0)
    ELSE (v + make_interval(months => pg_catalog.trunc(n)::integer))::timestamp(0) END $$;
CREATE OR REPLACE FUNCTION vornu_ora.last_day(v timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT ((date_trunc('month', v) + interval '1 month' - interval '1 day')::date + v::time)::timestamp(0) $$;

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

-- A date minus a date is a number of days, fractions for the hours, as on Oracle: inside TRUNC, TO_CHAR, a
-- comparison with a number or more arithmetic it must be one, where the server's own operator gives an
-- interval. The operator lives in a schema of its own that the session's search path puts before the
-- server's catalog (an operator of the same argument types found earlier hides the later one); vornu_ora
-- itself stays last, so its other functions never hide the server's.
CREATE SCHEMA IF NOT EXISTS vornu_ora_first;
CREATE OR REPLACE FUNCTION vornu_ora.date_diff(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT extract(epoch FROM a OPERATOR(pg_catalog.-) b) / 86400 $$;
DROP OPERATOR IF EXISTS vornu_ora_first.- (timestamp, timestamp);
CREATE OPERATOR vornu_ora_first.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = vornu_ora.date_diff);

-- The results of a DECODE whose first result is NULL: a date becomes its text, anything else stays as it is.
CREATE OR REPLACE FUNCTION vornu_ora.decode_text(v timestamp) RETURNS text LANGUAGE sql STABLE AS $$ SELECT vornu_ora.to_char(v) $$;
CREATE OR REPLACE FUNCTION vornu_ora.decode_text(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION vornu_ora.decode_text(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION vornu_ora.decode_text(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION vornu_ora.decode_text(v bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION vornu_ora.decode_text(v integer) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

-- A date where Oracle wants a text (UPPER, LOWER, LENGTH, SUBSTR, LIKE) reads as its text in the session's format; the
-- server has no such conversion of its own and refuses the statement.
CREATE OR REPLACE FUNCTION vornu_ora.upper(v timestamp) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.to_char(v) $$;
CREATE OR REPLACE FUNCTION vornu_ora.lower(v timestamp) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.to_char(v) $$;
CREATE OR REPLACE FUNCTION vornu_ora.length(v timestamp) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.length(vornu_ora.to_char(v)) $$;
CREATE OR REPLACE FUNCTION vornu_ora.substr(v timestamp, p numeric, n numeric DEFAULT NULL) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.substr(vornu_ora.to_char(v), p, n) $$;
CREATE OR REPLACE FUNCTION vornu_ora.date_like(v timestamp, pattern text) RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.to_char(v) LIKE pattern $$;
CREATE OR REPLACE FUNCTION vornu_ora.date_not_like(v timestamp, pattern text) RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT vornu_ora.to_char(v) NOT LIKE pattern $$;
DROP OPERATOR IF EXISTS vornu_ora.~~ (timestamp, text);
DROP OPERATOR IF EXISTS vornu_ora.!~~ (timestamp, text);
CREATE OPERATOR vornu_ora.~~ (LEFTARG = timestamp, RIGHTARG = text, FUNCTION = vornu_ora.date_like);
CREATE OPERATOR vornu_ora.!~~ (LEFTARG = timestamp, RIGHTARG = text, FUNCTION = vornu_ora.date_not_like);

-- A number compared with a text, as Oracle compares them: the text read as a number (a parameter bound as
-- text and also compared with a text column keeps the text type on the server).
CREATE OR REPLACE FUNCTION vornu_ora.num_eq_text(n numeric, t text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT n = t::numeric $$;
CREATE OR REPLACE FUNCTION vornu_ora.text_eq_num(t text, n numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT t::numeric = n $$;
CREATE OR REPLACE FUNCTION vornu_ora.num_ne_text(n numeric, t text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT n <> t::numeric $$;
CREATE OR REPLACE FUNCTION vornu_ora.text_ne_num(t text, n numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT t::numeric <> n $$;
DROP OPERATOR IF EXISTS vornu_ora.= (numeric, text);
DROP OPERATOR IF EXISTS vornu_ora.= (text, numeric);
DROP OPERATOR IF EXISTS vornu_ora.<> (numeric, text);
DROP OPERATOR IF EXISTS vornu_ora.<> (text, numeric);
CREATE OPERATOR vornu_ora.= (LEFTARG = numeric, RIGHTARG = text, FUNCTION = vornu_ora.num_eq_text);
CREATE OPERATOR vornu_ora.= (LEFTARG = text, RIGHTARG = numeric, FUNCTION = vornu_ora.text_eq_num);
CREATE OPERATOR vornu_ora.<> (LEFTARG = numeric, RIGHTARG = text, FUNCTION = vornu_ora.num_ne_text);
CREATE OPERATOR vornu_ora.<> (LEFTARG = text, RIGHTARG = numeric, FUNCTION = vornu_ora.text_ne_num);

-- Sequences: the server's own, advanced inside the caller's transaction; a missing one is ORA-02289, one at
-- the end of its range ORA-08004 naming it as Oracle does (the server's own words name no schema).
CREATE OR REPLACE FUNCTION vornu_ora.sequence_end(seq regclass) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT 'ORA-08004: sequence ' || upper(n.nspname) || '.' || upper(c.relname) || '.NEXTVAL '
         || CASE WHEN q.seqincrement > 0 THEN 'exceeds MAXVALUE' ELSE 'goes below MINVALUE' END || ' and cannot be instantiated'
  FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
       JOIN pg_catalog.pg_sequence q ON q.seqrelid = c.oid
  WHERE c.oid = seq $$;
CREATE OR REPLACE FUNCTION vornu_ora.nextval(name text) RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE
  seq regclass := to_regclass(name);
BEGIN
  IF seq IS NULL THEN PERFORM vornu_ora.fail('ORA-02289: sequence does not exist'); END IF;
  RETURN pg_catalog.nextval(seq);
EXCEPTION WHEN sequence_generator_limit_exceeded THEN
  PERFORM vornu_ora.fail(vornu_ora.sequence_end(seq));
END $$;
CREATE OR REPLACE FUNCTION vornu_ora.currval(name text) RETURNS bigint LANGUAGE sql AS $$
  SELECT CASE WHEN to_regclass(name) IS NULL THEN vornu_ora.fail('ORA-02289: sequence does not exist')
              ELSE pg_catalog.currval(to_regclass(name)) END $$;
-- Several values at once, all or none: a sequence without room for all of them stays where it was.
CREATE OR REPLACE FUNCTION vornu_ora.nextvals(name text, n bigint) RETURNS SETOF bigint LANGUAGE plpgsql AS $$
DECLARE
  seq regclass := to_regclass(name);
  q pg_catalog.pg_sequence%ROWTYPE;
  last numeric;
BEGIN
  IF seq IS NULL THEN PERFORM vornu_ora.fail('ORA-02289: sequence does not exist'); END IF;
  IF n < 1 THEN RETURN; END IF;
  SELECT * INTO q FROM pg_catalog.pg_sequence WHERE seqrelid = seq;
  last := coalesce(pg_sequence_last_value(seq), q.seqstart::numeric - q.seqincrement);
  IF last + n::numeric * q.seqincrement NOT BETWEEN q.seqmin AND q.seqmax THEN
    PERFORM vornu_ora.fail(vornu_ora.sequence_end(seq));
  END IF;
  RETURN QUERY SELECT vornu_ora.nextval(name) FROM generate_series(1, n);
END $$;
)SQL";

} // namespace vornu::db
