-- A user who asked not to see the notice about the new certificate screen again
-- ('TRUE'); null or anything else shows it at sign-in while the migration is recorded.
ALTER TABLE TUSUARIO ADD BDNAOEXIBIRMIGRACAOCERTIFICADO VARCHAR(5);
