-- The menu catalogue's caption and path compare without case and without accents, so
-- that a search for "contabil" finds "Contábil". Firebird 3 takes a new collation for an
-- existing column only through a domain; the data and the UNIQUE key stay as they are.
CREATE DOMAIN DM_CATALOGO_ITEM AS VARCHAR(200) CHARACTER SET UTF8 COLLATE UNICODE_CI_AI;
CREATE DOMAIN DM_CATALOGO_DIR AS VARCHAR(500) CHARACTER SET UTF8 COLLATE UNICODE_CI_AI;
ALTER TABLE TMENU ALTER COLUMN BDMENUITEM TYPE DM_CATALOGO_ITEM;
ALTER TABLE TMENU ALTER COLUMN BDMENUDIR TYPE DM_CATALOGO_DIR;
