-- Plate descriptions. Plates that report their grid (ZGT48LXM, ZGT40PCB, ZGT64PCB) and the
-- walkway (one 64 x 64 module here; the device says how many are connected) confirm or replace
-- these values when opened; the others are drawn with them.
-- ID_Pla, Name, Spare, NbX, NbY, PitchX (mm), PitchY (mm)
INSERT INTO plates VALUES (1, 'QOR38', 0, 48, 48, 8.0, 8.0);
INSERT INTO plates VALUES (2, 'QOR19', 0, 24, 48, 8.0, 8.0);
INSERT INTO plates VALUES (3, 'PODO', 0, 32, 32, 10.0, 10.0);
INSERT INTO plates VALUES (4, 'PODOPCI', 0, 32, 32, 10.0, 10.0);
INSERT INTO plates VALUES (5, 'QOR38PCI', 0, 48, 48, 8.0, 8.0);
INSERT INTO plates VALUES (6, 'QOR19PCI', 0, 24, 48, 8.0, 8.0);
INSERT INTO plates VALUES (7, 'LXM4848S', 0, 48, 48, 8.5, 8.5);
INSERT INTO plates VALUES (8, 'ZEL40', 0, 40, 40, 10.0, 10.0);
INSERT INTO plates VALUES (9, 'ZGT48LXM', 0, 48, 48, 8.5, 8.5);
INSERT INTO plates VALUES (10, 'TRACK64', 0, 64, 64, 7.5, 7.5);
INSERT INTO plates VALUES (11, 'ZGT40PCB', 0, 40, 40, 10.0, 10.0);
INSERT INTO plates VALUES (12, 'ORVANE', 0, 64, 64, 7.5, 7.5);
INSERT INTO plates VALUES (13, 'TRACK128', 0, 128, 64, 7.5, 7.5);
INSERT INTO plates VALUES (14, 'ZGT64PCB', 0, 64, 64, 7.5, 7.5);

-- Database version 2.6; every table the version check expects.
INSERT INTO version VALUES ('Data', 2.6);
INSERT INTO version VALUES ('Posturo', 2.6);
INSERT INTO version VALUES ('Plates', 2.6);
INSERT INTO version VALUES ('RefValue', 2.6);
INSERT INTO version VALUES ('Norme', 2.6);
INSERT INTO version VALUES ('Version', 2.6);
