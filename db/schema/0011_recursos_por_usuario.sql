-- One usage-counter row per user as well: the desks of an office count their uses in rows of
-- their own, so many desks using the same option at once never write the same row. Older
-- rows keep their counts under user 0; the totals are the sums over the users.
ALTER TABLE TRECURSOS_UTILIZADOS ADD BDCODUSU INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE TRECURSOS_UTILIZADOS DROP CONSTRAINT PK_TRECURSOS_UTILIZADOS;
ALTER TABLE TRECURSOS_UTILIZADOS ADD CONSTRAINT PK_TRECURSOS_UTILIZADOS PRIMARY KEY (BDRECURSO, BDCODSIS, BDCODUSU);
