#!/usr/bin/env python3
"""Fails on number conversions in product code that depend on the C library's
locale.

A Qt application adopts the user's locale for the C library at start-up, so in
the host, the report command and the test binaries strtod, atof, std::stod,
printf("%g") and friends read and write "1,5" under Brazilian settings. Product
code converts with std::from_chars/std::to_chars (rtl/c_number.h), Qt's C locale
(QString::number, QString::toDouble) or the module's format settings instead.

What is refused, in the product's source folders:
  - strtod, strtof, strtold, atof, std::stod, std::stof, std::stold;
  - printf- and scanf-family calls whose format has a floating-point conversion
    (%e %f %g %a) or the grouping flag (%'d); integer conversions are the same
    in every locale and pass;
  - std::to_string of a floating value. A text scan knows no types, so an
    argument counts as floating when it holds a floating literal, a call of
    toDouble()/asFloat(), or a name the file (or a header of the tree it
    includes) declares double or float;
  - string streams in a file that imbues none of them, std::locale::global,
    std::locale(""), and setlocale (the process's locale is the host's).

A use that is locale-independent all the same is kept by a comment
"locale-safe: <why>" on its line or the line above; the reason is required.

usage: check-locale-independence.py ROOT [FOLDER...]
Prints each finding as path:line: what, and exits 1 when there is one."""
import os
import re
import sys

PRODUCT_FOLDERS = ["platform", "module", "data", "errors", "forms", "lookup", "reports", "controls", "erpdb", "host"]
SOURCE_SUFFIXES = (".c", ".cpp", ".h", ".hpp")
ALLOW = re.compile(r"locale-safe:\s*\S")

READERS = re.compile(r"\b(strtod|strtof|strtold|atof|stod|stof|stold)\s*\(")
PRINTF = re.compile(r"\b(printf|fprintf|dprintf|sprintf|snprintf|vprintf|vfprintf|vsprintf|vsnprintf)\s*\(")
SCANF = re.compile(r"\b(scanf|fscanf|sscanf|vscanf|vfscanf|vsscanf)\s*\(")
LOCALE_CONVERSION = re.compile(r"%[-+ #0]*'|%[-+ #0]*(\d+|\*)?(\.(\d+|\*))?(hh|h|ll|l|L|j|z|t)?[aAeEfFgG]")
TO_STRING = re.compile(r"\bto_string\s*\(")
FLOATING_DECLARATION = re.compile(r"\b(?:double|float)\s*[&*]?\s+(\w+)")
FLOATING_LITERAL = re.compile(r"(?<![\w.])(\d+\.\d*|\.\d+|\d+[eE][+-]?\d+)")
FLOATING_CALL = re.compile(r"\b(toDouble|asFloat)\s*\(")
INTEGER_CAST = re.compile(r"^\s*static_cast<\s*(unsigned|int|long|short|size_t|u?int\d+_t|std::u?int\d+_t)\b")
STRING_STREAM = re.compile(r"\b(?:o|i)?stringstream\b")
GLOBAL_LOCALE = re.compile(r"\blocale::global\b|\blocale\s*\(\s*\"\"\s*\)|\bsetlocale\s*\(")
INCLUDE = re.compile(r'#\s*include\s+"([^"]+)"')


def strip_comments(text, keep_strings=False):
    """Comments blanked, and the text of string literals unless kept; offsets
    and line breaks stay where they were, so a pattern never matches inside
    them."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1] if keep_strings else c + " " * (j - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def call_text(text, start):
    """The text from start to the end of the call's parentheses (or the end of the statement)."""
    depth, i = 0, text.find("(", start)
    while 0 <= i < len(text):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        if depth == 0:
            return text[start:i + 1]
        i += 1
    return text[start:]


def value_names(expression):
    """The names whose values an expression is made of: a call's arguments
    and the object of a member access are left out (f(x).y gives f and y)."""
    previous = None
    while previous != expression:
        previous, expression = expression, re.sub(r"(\w\s*)\([^()]*\)", r"\1", expression)
    return set(re.findall(r"\b([A-Za-z_]\w*)\b(?!\s*(?:\.|->|::))", expression))


def argument_of(code, match):
    call = call_text(code, match.start())
    return call[call.find("(") + 1:-1]


class Tree:
    def __init__(self, root, folders):
        self.root = root
        self.files = []
        for folder in folders:
            for base, _, names in os.walk(os.path.join(root, folder)):
                self.files += [os.path.join(base, n) for n in sorted(names) if n.endswith(SOURCE_SUFFIXES)]
        self.files.sort()
        self.texts = {}

    def text(self, path):
        if path not in self.texts:
            with open(path, encoding="utf-8", errors="replace") as f:
                raw = f.read()
            self.texts[path] = (raw, strip_comments(raw), strip_comments(raw, keep_strings=True))
        return self.texts[path]

    def header(self, including, name):
        local = os.path.join(os.path.dirname(including), name)
        if os.path.isfile(local):
            return local
        suffix = os.sep + name
        return next((f for f in self.files if f.endswith(suffix)), None)

    def floating_names(self, path):
        raw, code, _ = self.text(path)
        names = set(FLOATING_DECLARATION.findall(code))
        for name in INCLUDE.findall(raw):
            header = self.header(path, name)
            if header and header != path:
                names |= set(FLOATING_DECLARATION.findall(self.text(header)[1]))
        return names


def findings(tree, path):
    raw, code, literals = tree.text(path)
    raw_lines = raw.split("\n")

    def line_of(offset):
        return code.count("\n", 0, offset) + 1

    def allowed(line):
        return any(ALLOW.search(raw_lines[k]) for k in (line - 1, line - 2) if 0 <= k < len(raw_lines))

    found = []

    def report(offset, what):
        line = line_of(offset)
        if not allowed(line):
            found.append((line, what))

    for m in READERS.finditer(code):
        report(m.start(), m.group(1) + " reads numbers through the C library's locale")
    for pattern, kind in ((PRINTF, "writes"), (SCANF, "reads")):
        for m in pattern.finditer(code):
            if LOCALE_CONVERSION.search(call_text(literals, m.start())):
                report(m.start(), m.group(1) + " " + kind + " a number through the C library's locale")
    floating = None
    for m in TO_STRING.finditer(code):
        argument = argument_of(code, m)
        if INTEGER_CAST.search(argument):
            continue
        if floating is None:
            floating = tree.floating_names(path)
        if FLOATING_LITERAL.search(argument) or FLOATING_CALL.search(argument) or value_names(argument) & floating:
            report(m.start(), "std::to_string of a floating value follows the C library's locale")
    if "imbue(" not in code:
        for m in STRING_STREAM.finditer(code):
            report(m.start(), "a string stream without an imbued locale")
    for m in GLOBAL_LOCALE.finditer(code):
        report(m.start(), "changes or adopts a process-wide locale")
    return sorted(set(found))


def main(argv):
    if len(argv) < 2:
        print("usage: check-locale-independence.py ROOT [FOLDER...]", file=sys.stderr)
        return 2
    root = argv[1]
    tree = Tree(root, argv[2:] or PRODUCT_FOLDERS)
    count = 0
    for path in tree.files:
        for line, what in findings(tree, path):
            print("%s:%d: %s" % (os.path.relpath(path, root), line, what))
            count += 1
    if count:
        print("%d locale-dependent conversion(s); see the header of %s" % (count, os.path.basename(argv[0])))
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
