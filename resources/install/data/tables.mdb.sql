-- The reference database "tables.mdb": persons, companies and the links between
-- the records that the question dialogs bind. Every reference table has the
-- record key first and the record's title ("название записи") second; the other
-- columns are named like the variables that show them in a template's dialogs.
-- Built into the installation tree's "data" folder at build time.

PRAGMA encoding = 'UTF-8';
BEGIN;

CREATE TABLE "физлицо" (
  "uuid"              INTEGER PRIMARY KEY AUTOINCREMENT,
  "название записи"   TEXT,
  "фамилия"           TEXT,
  "имя"               TEXT,
  "отчество"          TEXT,
  "дата рождения"     TEXT,
  "место рождения"    TEXT,
  "паспорт"           TEXT,
  "кем выдан"         TEXT,
  "дата выдачи"       TEXT,
  "код подразделения" TEXT,
  "адрес"             TEXT,
  "телефон"           TEXT,
  "инн"               TEXT,
  "снилс"             TEXT
);

INSERT INTO "физлицо" ("uuid", "название записи", "фамилия", "имя", "отчество",
  "дата рождения", "место рождения", "паспорт", "кем выдан", "дата выдачи",
  "код подразделения", "адрес", "телефон", "инн", "снилс") VALUES
  (1, 'Иванов Иван Иванович', 'Иванов', 'Иван', 'Иванович',
   '12.04.1980', 'г. Москва', '45 03 123456', 'ОВД района Марьино г. Москвы', '20.05.2003',
   '772-081', 'г. Москва, ул. Братиславская, д. 1, кв. 1', '+7 495 000-00-01', '772800000001', '000-000-001 01'),
  (2, 'Петрова Анна Сергеевна', 'Петрова', 'Анна', 'Сергеевна',
   '03.11.1985', 'г. Санкт-Петербург', '40 05 654321', 'ТП № 1 отдела УФМС России по г. Санкт-Петербургу', '15.12.2005',
   '780-001', 'г. Санкт-Петербург, Невский пр., д. 2, кв. 3', '+7 812 000-00-02', '780100000002', '000-000-002 02');

CREATE TABLE "юрлицо" (
  "uuid"                     INTEGER PRIMARY KEY AUTOINCREMENT,
  "название записи"          TEXT,
  "полное наименование"      TEXT,
  "оргформа"                 TEXT,
  "инн"                      TEXT,
  "кпп"                      TEXT,
  "огрн"                     TEXT,
  "юридический адрес"        TEXT,
  "почтовый адрес"           TEXT,
  "руководитель"             TEXT,
  "должность руководителя"   TEXT,
  "основание"                TEXT,
  "банк"                     TEXT,
  "бик"                      TEXT,
  "расчетный счет"           TEXT,
  "корреспондентский счет"   TEXT,
  "телефон"                  TEXT,
  "электронная почта"        TEXT
);

-- Company 9 is the register owner of a fresh installation (owner number 100009).
INSERT INTO "юрлицо" ("uuid", "название записи", "полное наименование", "оргформа",
  "инн", "кпп", "огрн", "юридический адрес", "почтовый адрес", "руководитель",
  "должность руководителя", "основание", "банк", "бик", "расчетный счет",
  "корреспондентский счет", "телефон", "электронная почта") VALUES
  (1, 'ООО "Ромашка"', 'Общество с ограниченной ответственностью "Ромашка"', 'ООО',
   '7701000001', '770101001', '1027700000001', 'г. Москва, ул. Тверская, д. 10', 'г. Москва, ул. Тверская, д. 10',
   'Сидоров Петр Николаевич', 'Генеральный директор', 'Устава', 'ПАО "Первый банк"', '044525001',
   '40702810000000000001', '30101810000000000001', '+7 495 100-00-01', 'info@romashka.example'),
  (2, 'АО "Василек"', 'Акционерное общество "Василек"', 'АО',
   '7802000002', '780201001', '1027800000002', 'г. Санкт-Петербург, ул. Садовая, д. 5', 'г. Санкт-Петербург, ул. Садовая, д. 5',
   'Кузнецова Мария Викторовна', 'Генеральный директор', 'Устава', 'АО "Второй банк"', '044030002',
   '40702810000000000002', '30101810000000000002', '+7 812 200-00-02', 'office@vasilek.example'),
  (9, 'Наша организация', 'Общество с ограниченной ответственностью "Наша организация"', 'ООО',
   '', '', '', '', '', '', 'Генеральный директор', 'Устава', '', '', '', '', '', '');

-- Links of a bound record to the records of another table: the owning table,
-- the linked table, the owning record's key, then one link column per trailing
-- number of the linked variable (positions 3 to 20 for the numbers 0 to 17,
-- position 23 for any other number).
CREATE TABLE MSysl (
  own      TEXT NOT NULL,
  sat      TEXT NOT NULL,
  uid      INTEGER NOT NULL,
  link0    INTEGER, link1  INTEGER, link2  INTEGER, link3  INTEGER, link4  INTEGER, link5  INTEGER,
  link6    INTEGER, link7  INTEGER, link8  INTEGER, link9  INTEGER, link10 INTEGER, link11 INTEGER,
  link12   INTEGER, link13 INTEGER, link14 INTEGER, link15 INTEGER, link16 INTEGER, link17 INTEGER,
  spare1   INTEGER,
  spare2   INTEGER,
  linkmore INTEGER
);

COMMIT;
