#!/usr/bin/env python3
"""Reads an xlsx file with nothing but the standard library and prints its
worksheets as JSON: names in workbook order, column entries, and every cell
with its type ("s" text, "n" number), value, built-in number format ("fmt"),
format code ("code", for formats of the file's own), bold and background
("fill", RRGGBB); the hidden rows, the frozen rows, the autofilter range, the printing
(landscape, all columns fit the page width), and
the charts drawn on the sheet (kind, title, axis titles, series with their
name, category and value ranges and the colours of single points).

Texts are given back as a spreadsheet program reads them: the format's
escapes "_xHHHH_" (a character by its hexadecimal code) decoded.

Tests use it as a reader independent of the writer under test."""
import json
import posixpath
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
      "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
      "c": "http://schemas.openxmlformats.org/drawingml/2006/chart",
      "a": "http://schemas.openxmlformats.org/drawingml/2006/main",
      "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"}


ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")


def text_of(node):
    raw = "".join(t.text or "" for t in node.iter("{%s}t" % NS["m"]))
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), raw)


def rels_of(z, part):
    """Relationship targets of a part, by id, as paths inside the package."""
    folder, name = posixpath.split(part)
    rels_part = posixpath.join(folder, "_rels", name + ".rels")
    if rels_part not in z.namelist():
        return {}
    rels = ET.fromstring(z.read(rels_part))
    out = {}
    for r in rels.findall("rel:Relationship", NS):
        target = r.get("Target")
        out[r.get("Id")] = target.lstrip("/") if target.startswith("/") else posixpath.normpath(
            posixpath.join(folder, target))
    return out


def read_styles(z):
    styles = [{"fmt": 0, "code": "", "bold": False, "fill": ""}]
    if "xl/styles.xml" not in z.namelist():
        return styles
    root = ET.fromstring(z.read("xl/styles.xml"))
    codes = {}
    numfmts = root.find("m:numFmts", NS)
    if numfmts is not None:
        codes = {int(f.get("numFmtId")): f.get("formatCode") for f in numfmts.findall("m:numFmt", NS)}
    fonts = [f.find("m:b", NS) is not None for f in root.find("m:fonts", NS).findall("m:font", NS)]
    fills = []
    for f in root.find("m:fills", NS).findall("m:fill", NS):
        fg = f.find("m:patternFill/m:fgColor", NS)
        fills.append(fg.get("rgb", "")[-6:] if fg is not None else "")
    xfs = root.find("m:cellXfs", NS)
    if xfs is not None:
        styles = []
        for xf in xfs.findall("m:xf", NS):
            fmt = int(xf.get("numFmtId", "0"))
            styles.append({"fmt": fmt, "code": codes.get(fmt, ""),
                           "bold": fonts[int(xf.get("fontId", "0"))],
                           "fill": fills[int(xf.get("fillId", "0"))]})
    return styles


def read_charts(z, sheet_part):
    charts = []
    sheet_rels = rels_of(z, sheet_part)
    for drawing in sheet_rels.values():
        if "/drawings/" not in drawing:
            continue
        for chart_part in rels_of(z, drawing).values():
            if "/charts/" not in chart_part:
                continue
            root = ET.fromstring(z.read(chart_part))

            def rich_text(node):
                return "".join(t.text or "" for t in node.iter("{%s}t" % NS["a"])) if node is not None else ""

            plot = root.find("c:chart/c:plotArea", NS)
            kind = ""
            series = []
            for child in plot:
                tag = child.tag.split("}")[1]
                if not tag.endswith("Chart"):
                    continue
                direction = child.find("c:barDir", NS)
                kind = tag + (":" + direction.get("val") if direction is not None else "")
                for ser in child.findall("c:ser", NS):
                    name = ser.find("c:tx", NS)
                    points = {}
                    for dpt in ser.findall("c:dPt", NS):
                        colour = dpt.find("c:spPr/a:solidFill/a:srgbClr", NS)
                        points[dpt.find("c:idx", NS).get("val")] = colour.get("val") if colour is not None else ""
                    series.append({
                        "name": "".join(v.text or "" for v in name.iter("{%s}v" % NS["c"])) if name is not None else "",
                        "categories": (ser.find("c:cat//c:f", NS).text if ser.find("c:cat//c:f", NS) is not None else ""),
                        "values": (ser.find("c:val//c:f", NS).text if ser.find("c:val//c:f", NS) is not None else ""),
                        "points": points})
            axes = [rich_text(ax.find("c:title", NS)) for ax in plot if ax.tag.split("}")[1] in ("catAx", "valAx")]
            charts.append({"part": chart_part, "kind": kind, "title": rich_text(root.find("c:chart/c:title", NS)),
                           "axes": axes, "series": series})
    return charts


def main(path):
    with zipfile.ZipFile(path) as z:
        book = ET.fromstring(z.read("xl/workbook.xml"))
        targets = rels_of(z, "xl/workbook.xml")
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            sst = ET.fromstring(z.read("xl/sharedStrings.xml"))
            shared = [text_of(si) for si in sst.findall("m:si", NS)]
        styles = read_styles(z)
        sheets = []
        for sheet in book.find("m:sheets", NS).findall("m:sheet", NS):
            part = targets[sheet.get("{%s}id" % NS["r"])]
            xml = ET.fromstring(z.read(part))
            cols = [{"min": int(c.get("min")), "max": int(c.get("max")), "width": float(c.get("width"))}
                    for c in xml.iter("{%s}col" % NS["m"])]
            cells = {}
            for c in xml.iter("{%s}c" % NS["m"]):
                kind = c.get("t", "n")
                style = styles[int(c.get("s", "0"))]
                v = c.find("m:v", NS)
                cell = None
                if kind == "s":
                    cell = {"t": "s", "v": shared[int(v.text)]}
                elif kind in ("inlineStr", "str"):
                    cell = {"t": "s", "v": text_of(c)}
                elif v is not None:
                    cell = {"t": "n", "v": float(v.text)}
                if cell is not None:
                    cell.update(style)
                    cells[c.get("r")] = cell
            hidden = [int(r.get("r")) for r in xml.iter("{%s}row" % NS["m"]) if r.get("hidden") in ("1", "true")]
            pane = xml.find("m:sheetViews/m:sheetView/m:pane", NS)
            frozen = int(float(pane.get("ySplit", "0"))) if pane is not None and pane.get("state") == "frozen" else 0
            autofilter = xml.find("m:autoFilter", NS)
            setup = xml.find("m:pageSetup", NS)
            fit = xml.find("m:sheetPr/m:pageSetUpPr", NS)
            sheets.append({"name": sheet.get("name"), "cols": cols, "cells": cells, "hiddenRows": hidden,
                           "frozenRows": frozen, "autoFilter": autofilter.get("ref") if autofilter is not None else "",
                           "landscape": setup is not None and setup.get("orientation") == "landscape",
                           "fitToWidth": fit is not None and fit.get("fitToPage") == "1"
                           and setup is not None and setup.get("fitToHeight") == "0",
                           "charts": read_charts(z, part)})
    json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
