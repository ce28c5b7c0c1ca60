-- The one-row table some statements name with its schema ("FROM Vornu.Dual"); the unqualified DUAL is the
-- session's own.
CREATE TABLE VORNU.DUAL (DUMMY VARCHAR2(1));
INSERT INTO VORNU.DUAL (DUMMY) VALUES ('X');
