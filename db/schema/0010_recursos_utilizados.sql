-- How often the users used each option of the suite (option number, system), kept until
-- the office agrees to send the counters to the maker.
CREATE TABLE TRECURSOS_UTILIZADOS (
  BDRECURSO INTEGER NOT NULL,
  BDCODSIS INTEGER NOT NULL,
  BDQUANTIDADE BIGINT DEFAULT 0 NOT NULL,
  BDULTIMOUSO TIMESTAMP,
  CONSTRAINT PK_TRECURSOS_UTILIZADOS PRIMARY KEY (BDRECURSO, BDCODSIS)
);
