-- Read after each database's own SQL: every text column gets the collation
-- NOCASE_U, under which the programs' database layer compares and sorts text
-- without regard to case (Cyrillic included), as the desktop engine did. The
-- sqlite3 program does not know that collation, so the tables are made with plain
-- TEXT columns and the collation is written into the stored schema afterwards.
-- Text columns must therefore carry no index (no text primary key or UNIQUE): an
-- index made under one collation would not fit the other.
PRAGMA writable_schema = ON;
UPDATE sqlite_master
   SET sql = replace(sql, ' TEXT', ' TEXT COLLATE NOCASE_U')
 WHERE type = 'table' AND name NOT LIKE 'sqlite\_%' ESCAPE '\' AND sql NOT LIKE '%COLLATE%';
PRAGMA writable_schema = OFF;
