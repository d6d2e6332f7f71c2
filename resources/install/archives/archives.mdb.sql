-- The binder database "archives.mdb" of program B. Each binder is one table,
-- named like the binder, with the fields of a binder record (as the library
-- creates them for a new binder). It ships with the sample binder "Договоры",
-- empty.
PRAGMA page_size = 4096;
CREATE TABLE "Договоры" ("BookID" INTEGER PRIMARY KEY AUTOINCREMENT, "Number" INTEGER, "NumberS" VARCHAR(10), "Date" DATETIME, "Body" LONGTEXT, "f1" VARCHAR(255), "f2" VARCHAR(255), "f3" VARCHAR(255), "f4" VARCHAR(255), "f5" VARCHAR(255), "f6" VARCHAR(255), "f7" VARCHAR(255), "f8" VARCHAR(255), "f9" VARCHAR(255), "f10" VARCHAR(255), "f11" VARCHAR(255), "f12" VARCHAR(255), "f13" VARCHAR(255), "f14" VARCHAR(255), "f15" VARCHAR(255), "f16" VARCHAR(255), "f17" VARCHAR(255), "f18" VARCHAR(255), "f19" VARCHAR(255), "f20" VARCHAR(255), "f21" VARCHAR(255), "f22" VARCHAR(255), "f23" VARCHAR(255), "f24" VARCHAR(255), "f25" VARCHAR(255), "f26" VARCHAR(255), "f27" VARCHAR(255), "f28" VARCHAR(255));
VACUUM;
