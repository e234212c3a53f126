-- The maker's news and the courses held in the office's region, as the application
-- server keeps them; it writes them out as the files "atunews.qtx" and "atucursos.qtx".

-- One news item: title, optional complement of the title, body (HTML; line breaks
-- become "]_" in the file) and the day it was published.
CREATE TABLE TNOTICIAS_WEB (
  BDIDWEB INTEGER NOT NULL,
  BDTITULO VARCHAR(300) NOT NULL,
  BDCOMPLEMENTO VARCHAR(300),
  BDTEXTO BLOB SUB_TYPE TEXT,
  BDDATA DATE NOT NULL,
  CONSTRAINT PK_TNOTICIAS_WEB PRIMARY KEY (BDIDWEB)
);

-- One course in the region: name, day and hours, place, town and state, free text.
CREATE TABLE TCURSOS_REGIAO (
  BDIDWEB INTEGER NOT NULL,
  BDCODSIS INTEGER,
  BDNOME VARCHAR(300) NOT NULL,
  BDDATA DATE NOT NULL,
  BDHORAINI VARCHAR(5),
  BDHORAFIN VARCHAR(5),
  BDLOCAL VARCHAR(300),
  BDCIDADE VARCHAR(100),
  BDUF VARCHAR(2),
  BDTEXTO VARCHAR(2000),
  CONSTRAINT PK_TCURSOS_REGIAO PRIMARY KEY (BDIDWEB)
);
