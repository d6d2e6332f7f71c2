#!/usr/bin/env python3
"""Writes the small binary seeds of the fuzz targets (library/, shellfile/,
styles/, userdic/) from the stored formats, with the archive helpers of
tests/data/archive/make_fixtures.py. The text seeds (docx/, answers/, expand/,
phrase/) are written by hand. Run it again only when the seeds are meant to
change; scripts/fuzz.sh adds the test fixtures and the built installation's
files to these."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "data", "archive"))
from make_fixtures import ansi, pun, shell, wide  # noqa: E402


def write(folder, name, data):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    with open(os.path.join(HERE, folder, name), "wb") as f:
        f.write(data)


def library_item(id_, image, label, aux="", folder="", children=None, text=wide):
    out = struct.pack("<ii", id_, image) + text(label) + text(aux) + text(folder)
    if children is None:
        return out + struct.pack("<i", 0)
    return out + struct.pack("<i", 1) + library_level(children, text)


def library_level(items, text=wide):
    return struct.pack("<i", len(items)) + b"".join(library_item(*i, text=text) for i in items)


def main():
    # Library files: a folder with a template and a binder, an empty folder
    # flagged as having children, an older binder image; one in 8-bit texts.
    tree = [
        (1, 3, "Договоры", "", "Договоры", [
            (2, 6, "Договор займа", "Договор займа.adf", "Договоры"),
            (3, 9, "Подшивка", "Подшивка.adf", "Договоры"),
        ]),
        (4, 0, "Пустая папка", "", "", []),
        (5, 10, "Старая подшивка", "Старая.adf", ""),
    ]
    write("library", "tree.ltr", library_level(tree) + struct.pack("<i", 2))
    write("library", "ansi.ltr", library_level(tree, ansi) + struct.pack("<i", 5))
    write("library", "empty.ltr", library_level([]) + struct.pack("<i", 0))

    # Tree files: a clause collection of two groups, a fragment list, a record
    # layout (one section: width in real1, label column in val5).
    clauses = {"sections": [
        {"header": {"text1": "Оплата", "flag": 1, "text2": "черновик"}, "paragraphs": [
            {"header": {"text1": "Аванс", "text2": "Аванс {Сумма} руб. вносится в течение 5 дней."}},
            {"header": {"text1": "Пени", "text2": "Пени 0,1% за каждый день просрочки."}},
        ]},
        {"header": {"text1": "Прочее"}, "paragraphs": []},
    ]}
    write("shellfile", "clauses.lst", shell(clauses))
    values = {"sections": [{"header": {"text1": t}} for t in ("Москва", "Санкт-Петербург", "Казань")]}
    write("shellfile", "города.lst", shell(values))
    write("shellfile", "ansi.lst", shell(values, ansi))
    write("shellfile", "юрлицо.dsc", shell({"sections": [{"header": {"real1": 500.0, "val5": 150}}]}))

    # Style tables: two styles for templates (seven items, item 1 the format:
    # face, size, alignment, space before, left indent, width, first-line
    # indent, line height), one with a single item for the other documents.
    def style(name, face, size, align):
        items = [{} for _ in range(7)]
        items[1] = {"text3": face, "val0": size, "val3": align, "val4": 5, "val5": 10,
                    "real1": 640.0, "real2": 20.0, "number": 1}
        return {"header": {"text1": name}, "items": items}

    def table(styles):
        out = struct.pack("<i", len(styles))
        for s in styles:
            out += pun(s["header"]) + struct.pack("<H", len(s["items"]))
            out += b"".join(pun(i) for i in s["items"]) + shell({})
        return out

    write("styles", "stl.dat", table([style("Обычный", "Times New Roman", 12, 3),
                                       style("Заголовок", "Arial", 16, 1)])
          + table([{"header": {"text1": "Краткий"}, "items": [{}]}]))
    write("styles", "empty.dat", table([]) + table([]))

    # User dictionaries: UTF-16 little-endian, the count then the words.
    def dic(text):
        return text.encode("utf-16-le")
    write("userdic", "words.dic", dic("3\r\nабзац\r\nдоговор\r\nзайм\r\n"))
    write("userdic", "spaces.dic", dic("  2 Слово\tещё\r\n"))
    write("userdic", "short.dic", dic("5\r\nодно\r\n"))


if __name__ == "__main__":
    main()
