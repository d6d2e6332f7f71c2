-- The binder database "archives.mdb" of program B. It ships empty: a binder's
-- table is created when the user makes the binder.
PRAGMA page_size = 4096;
VACUUM;
