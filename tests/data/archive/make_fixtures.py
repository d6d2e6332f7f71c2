#!/usr/bin/env python3
"""Writes the archive fixtures of this folder and their JSON forms in ../json/.

The bytes are assembled here from the stored format itself (little-endian
numbers, archive strings with their length prefixes), independently of the
C++ code, so that the tests compare two separate writers. Run it again only
when the fixtures are meant to change.
"""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
JSON_DIR = os.path.join(HERE, "..", "json")

FIELDS = ["kind", "flag", "number", "text1", "text2", "text3",
          "val0", "val1", "val2", "val3", "val4", "val5",
          "real1", "real2", "text4", "text5"]


def wide(text):
    units = text.encode("utf-16-le")
    n = len(units) // 2
    out = b"\xff\xfe\xff"
    if n < 0xFF:
        out += bytes([n])
    elif n < 0xFFFE:
        out += b"\xff" + struct.pack("<H", n)
    else:
        out += b"\xff\xff\xff" + struct.pack("<I", n)
    return out + units


def ansi(text):
    data = text.encode("cp1251")
    assert len(data) < 0xFF
    return bytes([len(data)]) + data


def pun(p, text=wide):
    p = {**{f: (0 if not f.startswith("text") else "") for f in FIELDS}, **p}
    out = struct.pack("<HHH", p["kind"], p["flag"], p["number"])
    out += text(p["text1"]) + text(p["text2"]) + text(p["text3"])
    out += struct.pack("<HHHHHH", *(p["val%d" % i] for i in range(6)))
    out += struct.pack("<dd", p["real1"], p["real2"])
    out += text(p["text4"]) + text(p["text5"])
    return out


def shell(t, text=wide):
    out = pun(t.get("header", {}), text) + struct.pack("<i", len(t.get("sections", [])))
    for s in t.get("sections", []):
        out += pun(s.get("header", {}), text) + struct.pack("<i", len(s.get("paragraphs", [])))
        for p in s.get("paragraphs", []):
            out += pun(p.get("header", {}), text) + struct.pack("<H", len(p.get("items", [])))
            for item in p.get("items", []):
                out += pun(item, text)
            out += shell(p.get("shell", {}), text)
    return out


def full_pun(p):
    return {**{f: (0 if not f.startswith("text") else "") for f in FIELDS}, **p}


def full_shell(t):
    return {
        "header": full_pun(t.get("header", {})),
        "sections": [{
            "header": full_pun(s.get("header", {})),
            "paragraphs": [{
                "header": full_pun(p.get("header", {})),
                "items": [full_pun(i) for i in p.get("items", [])],
                "shell": full_shell(p.get("shell", {})),
            } for p in s.get("paragraphs", [])],
        } for s in t.get("sections", [])],
    }


SETTINGS = {
    "header": {"kind": 3, "number": 1, "val2": 1, "val5": 1, "real1": 45292.0, "real2": 45657.0},
    "sections": [
        {"header": {"text1": "PageSetup", "real1": 210.0, "val0": 297, "val2": 15, "val3": 15, "val4": 10, "val5": 19},
         "paragraphs": [
             {"header": {"text2": "{номер страницы}", "text3": "Arial", "val0": 8, "val4": 3}},
             {"header": {"text3": "Arial", "val0": 8, "val4": 12}},
         ]},
        {"paragraphs": [{}]},
    ],
}

BODY = {
    "sections": [
        {"header": {"flag": 1, "text1": "Заголовок", "text2": "{название документа}\nДОГОВОР ПОСТАВКИ",
                    "text3": "Times New Roman", "val0": 13, "val2": 1, "val3": 1, "real1": 640.0}},
        {"header": {"kind": 1, "flag": 1, "text1": "Основной текст", "text3": "Times New Roman", "val0": 11,
                    "val3": 3, "real1": 640.0},
         "paragraphs": [
             {"header": {"flag": 1, "text1": "Предмет договора", "val0": 12, "real1": 640.0},
              "items": [
                  {"flag": 1, "text1": "Поставка", "text2": "Поставщик передаёт «товар» " * 12,
                   "val0": 11, "val3": 3, "real1": 640.0},
                  {"text1": "Цена", "text2": "{Сумма прописью} (\"{Сумма}\") руб.", "text5": "Сумма > 0",
                   "real2": -0.5},
              ]},
         ]},
    ],
}

DIALOG = {
    "sections": [
        {"header": {"text1": "Стороны", "text3": "Arial", "val0": 9, "real1": 500.0, "val5": 150},
         "paragraphs": [
             {"header": {"kind": 0, "text1": "Сумма", "text2": "1000", "text3": "Новые данные", "real2": 2.0}},
             {"header": {"kind": 7, "text1": "Тип", "text5": "Сумма > 100", "number": 1},
              "items": [{"flag": 1, "text2": "предприятие"}, {"text2": "гражданин", "number": 1}],
              "shell": {"header": {"text1": "вложенный"},
                        "sections": [{"header": {"text1": "Реквизиты"},
                                      "paragraphs": [{"header": {"text1": "ИНН", "val5": 65535}}]}]}},
         ]},
    ],
}

NAMES = {
    "header": {"text1": "Организационно-правовые формы", "number": 2},
    "sections": [
        {"header": {"text1": "ООО", "text2": "общество с ограниченной ответственностью"},
         "paragraphs": [{"header": {"text1": "родительный", "text2": "общества с ограниченной ответственностью"}}]},
        {"header": {"text1": "АО", "text2": "акционерное общество", "real1": 3.25}},
        {"header": {"text1": "x" * 255}},
    ],
}

ANSI = {
    "header": {"text1": "Список №1", "kind": 2},
    "sections": [
        {"header": {"text1": "Ёлка", "text2": "«цитата» — тире"},
         "paragraphs": [{"header": {"text1": "пункт"}, "items": [{"text5": "€ и ‰"}]}]},
    ],
}


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def write_json(name, obj):
    with open(os.path.join(JSON_DIR, name), "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    trees = [SETTINGS, BODY, DIALOG]
    write("sample.adf", wide("ADF4.0") + b"".join(shell(t) for t in trees))
    write("sample45.adf", wide("ADF4.5") + b"".join(shell(t) for t in trees))
    write("names.lst", shell(NAMES))
    write("ansi.lst", shell(ANSI, text=ansi))
    write_json("sample.json", {"tag": "ADF4.0", "trees": [full_shell(t) for t in trees]})
    write_json("names.json", full_shell(NAMES))
    write_json("ansi.json", full_shell(ANSI))


if __name__ == "__main__":
    main()
