-- Reference lists of a new database. The clinical-examination lists come from the language
-- files of resources/bilanparam; the ADMIN account gets its password at the first start.

INSERT INTO users (NOM, PASS_WD, EXPIRE_DATE) VALUES ('ADMIN', NULL, '2050-01-01');

-- Names of the six stimulation kinds a situation string switches on.
INSERT INTO stimulation (Nom1, Nom2, Nom3, Nom4, Nom5, Nom6)
  VALUES ('Mousse', 'Prismes', 'Vibrations', 'Occlusion dentaire', 'Cervicales', 'Semelles');

-- DEMONSTRATION VALUES. The four 5 Hz norms are plausible orders of magnitude for a quiet
-- stance of 51.2 s, not clinical references: replace them with the practice's own norms.
-- Per parameter: _Min, _Max, _Moy. Romberg is 0/0 with eyes open (every value accepted).
INSERT INTO norme (NOM,
  SURF_Min, SURF_Max, SURF_Moy, LONG_Min, LONG_Max, LONG_Moy,
  XMoy_Min, XMoy_Max, XMoy_Moy, YMoy_Min, YMoy_Max, YMoy_Moy,
  LFS_Min, LFS_Max, LFS_Moy, VarVit_Min, VarVit_Max, VarVit_Moy,
  VFY_Min, VFY_Max, VFY_Moy, ROMBERG_Min, ROMBERG_Max, ROMBERG_Moy,
  AN02X_Min, AN02X_Max, AN02X_Moy, AN02Y_Min, AN02Y_Max, AN02Y_Moy)
VALUES
  ('N85-A-YO', 39, 210, 91, 300, 650, 473, -12, 12, 0, -45, 10, -18,
   0.7, 1.3, 1.0, 10, 40, 25, -3, 3, 0, 0, 0, 0, 20, 80, 50, 20, 80, 50),
  ('N85-A-YF', 80, 500, 226, 450, 1000, 710, -14, 14, 0, -50, 10, -20,
   0.7, 1.4, 1.0, 15, 60, 35, -4, 4, 0, 100, 400, 250, 20, 80, 50, 20, 80, 50),
  ('N85-E-YO', 80, 450, 210, 450, 950, 680, -16, 16, 0, -40, 15, -12,
   0.6, 1.4, 1.0, 15, 60, 35, -4, 4, 0, 0, 0, 0, 15, 85, 50, 15, 85, 50),
  ('N85-E-YF', 150, 900, 420, 600, 1400, 950, -18, 18, 0, -45, 15, -14,
   0.6, 1.5, 1.0, 20, 80, 45, -5, 5, 0, 100, 450, 200, 15, 85, 50, 15, 85, 50);

INSERT INTO clefs (Nom) VALUES (NULL);

-- Default protocols: Romberg test at 5 Hz, eyes open then closed, on the posturography plate
-- alone and with the pressure plate recording too.
INSERT INTO type (Code, Duree, Freq, Nb_Mesures, MES_1, MES_2, MES_3, MES_4, PRESSIONS)
  VALUES ('Romberg 5 Hz', '51.2', 5, 2, '0000000', '1000000', '0000000', '0000000', FALSE);
INSERT INTO type (Code, Duree, Freq, Nb_Mesures, MES_1, MES_2, MES_3, MES_4, PRESSIONS)
  VALUES ('Romberg 5 Hz pressions', '51.2', 5, 2, '0000000', '1000000', '0000000', '0000000', TRUE);

-- Tables the version check expects, at the engine's database version.
INSERT INTO version VALUES ('Patient', 2.6);
INSERT INTO version VALUES ('Examen', 2.6);
INSERT INTO version VALUES ('Mesure', 2.6);
INSERT INTO version VALUES ('Bilan', 2.6);
INSERT INTO version VALUES ('BilanParam', 2.6);
INSERT INTO version VALUES ('Users', 2.6);
INSERT INTO version VALUES ('Pres', 2.6);
INSERT INTO version VALUES ('Path', 2.6);
INSERT INTO version VALUES ('Prof', 2.6);
INSERT INTO version VALUES ('Ville', 2.6);
INSERT INTO version VALUES ('Clefs', 2.6);
INSERT INTO version VALUES ('Type', 2.6);
INSERT INTO version VALUES ('Stimulation', 2.6);
INSERT INTO version VALUES ('CondAcq', 2.6);
INSERT INTO version VALUES ('Docs', 2.6);
INSERT INTO version VALUES ('TestSeq', 2.6);
INSERT INTO version VALUES ('ScenarSeq', 2.6);
INSERT INTO version VALUES ('CritereSeq', 2.6);
