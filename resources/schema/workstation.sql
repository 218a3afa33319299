-- Work tables local to one workstation, never shared through the practice's database.

CREATE TABLE tmpstep (
  ID_Acq   %AUTOINC%,
  NbImages SMALLINT NOT NULL,
  Pied     SMALLINT NOT NULL,
  Data     %BLOB%
);
