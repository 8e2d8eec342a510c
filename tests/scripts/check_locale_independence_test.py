#!/usr/bin/env python3
"""The locale check on a small tree of its own: each kind of locale-dependent
conversion is found at its line, and the locale-independent forms (integer
conversions, to_chars, a marked use with its reason) pass."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                     "check-locale-independence.py")

FLAGGED = """\
#include "widths.h"
double a(const char* t) { return strtod(t, nullptr); }
double b(const std::string& t) { return std::stod(t); }
double c(const char* t) { return atof(t); }
void d(char* buf, double v) { std::snprintf(buf, 32, "%.15g", v); }
void e(char* buf, double v) {
    std::snprintf(buf, 32,
                  "%8.2f", v);
}
void f(const char* t, double* v) { std::sscanf(t, "%lf", v); }
void g(char* buf, int v) { std::sprintf(buf, "%'d", v); }
std::string h(double width) { return "w=" + std::to_string(width); }
std::string i() { return std::to_string(columnWidth(1) / 2); }
std::string j(const Variant& v) { return std::to_string(v.toDouble()); }
std::string k() { return std::to_string(1.5); }
void l() { std::ostringstream out; out << 1.5; }
void m() { setlocale(LC_ALL, ""); }
void n() { std::locale::global(std::locale("")); }
"""
EXPECTED = [(2, "strtod"), (3, "stod"), (4, "atof"), (5, "snprintf"), (7, "snprintf"), (10, "sscanf"),
            (11, "sprintf"), (12, "to_string"), (13, "to_string"), (14, "to_string"), (15, "to_string"),
            (16, "string stream"), (17, "process-wide"), (18, "process-wide")]

HEADER = "double columnWidth(int column);\n"

PASSING = """\
// strtod and printf("%g") would follow the locale: from_chars does not.
std::string a(int row) { return "row " + std::to_string(row + 1); }
std::string b(const Cell& cell) { return std::to_string(cell.column + 1); }
std::string c(double v) { return std::to_string(static_cast<int>(v)); }
void d(char* buf, int code) { std::snprintf(buf, 16, "ORA-%05d: %s", code, "x"); }
void e(const char* t, int* y) { std::sscanf(t, "%4d-%2d", y, y + 1); }
const char* f = "LIKE '%FAZENDA%' and 10%";
double g(const char* t) {
    return strtod_in_c(t);  // not the C library's
}
void h() { std::ostringstream out; out.imbue(std::locale::classic()); out << 1.5; }
double i(const char* t) {
    // locale-safe: the test's reason for keeping it
    return atof(t);
}
"""


class CheckLocaleIndependence(unittest.TestCase):
    def run_check(self, files):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "platform", "x"))
            for name, text in files.items():
                with open(os.path.join(root, "platform", "x", name), "w") as f:
                    f.write(text)
            result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            return result.returncode, result.stdout.splitlines()

    def test_each_locale_dependent_conversion_is_found_at_its_line(self):
        code, lines = self.run_check({"flagged.cpp": FLAGGED, "widths.h": HEADER})
        self.assertEqual(code, 1)
        findings = [l for l in lines if l.startswith("platform/x/flagged.cpp:")]
        self.assertEqual(len(findings), len(EXPECTED), "\n".join(lines))
        for (line, what), finding in zip(EXPECTED, findings):
            self.assertTrue(finding.startswith("platform/x/flagged.cpp:%d: " % line), finding)
            self.assertIn(what, finding)

    def test_locale_independent_forms_and_marked_uses_pass(self):
        code, lines = self.run_check({"passing.cpp": PASSING})
        self.assertEqual((code, lines), (0, []))

    def test_a_mark_without_a_reason_keeps_nothing(self):
        bare = "double a(const char* t) {\n    return atof(t);  // locale-safe:\n}\n"
        code, lines = self.run_check({"bare.cpp": bare})
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 2)  # the finding and the count


if __name__ == "__main__":
    unittest.main()
