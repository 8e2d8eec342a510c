#!/usr/bin/env python3
"""Reads an xlsx file with nothing but the standard library and prints its
worksheets as JSON: names in workbook order, column entries, and every cell
with its type ("s" text, "n" number), value and built-in number format.

Texts are given back as a spreadsheet program reads them: the format's
escapes "_xHHHH_" (a character by its hexadecimal code) decoded.

Tests use it as a reader independent of the writer under test."""
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
      "rel": "http://schemas.openxmlformats.org/package/2006/relationships"}


ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")


def text_of(node):
    raw = "".join(t.text or "" for t in node.iter("{%s}t" % NS["m"]))
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), raw)


def main(path):
    with zipfile.ZipFile(path) as z:
        book = ET.fromstring(z.read("xl/workbook.xml"))
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in rels.findall("rel:Relationship", NS)}
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            sst = ET.fromstring(z.read("xl/sharedStrings.xml"))
            shared = [text_of(si) for si in sst.findall("m:si", NS)]
        formats = [0]
        if "xl/styles.xml" in z.namelist():
            styles = ET.fromstring(z.read("xl/styles.xml"))
            xfs = styles.find("m:cellXfs", NS)
            if xfs is not None:
                formats = [int(xf.get("numFmtId", "0")) for xf in xfs.findall("m:xf", NS)]
        sheets = []
        for sheet in book.find("m:sheets", NS).findall("m:sheet", NS):
            target = targets[sheet.get("{%s}id" % NS["r"])]
            xml = ET.fromstring(z.read("xl/" + target.lstrip("/").replace("xl/", "", 1)))
            cols = [{"min": int(c.get("min")), "max": int(c.get("max")), "width": float(c.get("width"))}
                    for c in xml.iter("{%s}col" % NS["m"])]
            cells = {}
            for c in xml.iter("{%s}c" % NS["m"]):
                kind = c.get("t", "n")
                fmt = formats[int(c.get("s", "0"))]
                v = c.find("m:v", NS)
                if kind == "s":
                    cells[c.get("r")] = {"t": "s", "v": shared[int(v.text)], "fmt": fmt}
                elif kind in ("inlineStr", "str"):
                    cells[c.get("r")] = {"t": "s", "v": text_of(c), "fmt": fmt}
                elif v is not None:
                    cells[c.get("r")] = {"t": "n", "v": float(v.text), "fmt": fmt}
            sheets.append({"name": sheet.get("name"), "cols": cols, "cells": cells})
    json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
