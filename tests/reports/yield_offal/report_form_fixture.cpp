/*
 * Supplies the shared fixture and helpers for the offal-yield report form tests. SetUp copies the
 * sample database and loads the module with the recording presenter. It then opens a second, host
 * connection, sets that session's NLS parameters and company 1, and only after that attaches the
 * module to it; TearDown undoes this in reverse. visualiza drives the preview button and captures
 * the preview's pages, and pageLines and the helpers built on it turn drawn text items into
 * millimetre lines for layout assertions. br and fmt produce expected Brazilian figures, and
 * overprints and pdfOverprints find text boxes that overlap, in the display list and in the PDF
 * pdftotext reads back.
 */
#include "report_form_fixture.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

#include "data/data_module.h"
#include "db/dbaccess.h"
#include "erpdb/database_file.h"
#include "forms/preview.h"
#include "module/lifecycle.h"
#include "rtl/c_number.h"
#include "report/text_metrics.h"
#include "rtl/exceptions.h"
#include "sample_database.h"
#include "testsupport/event_handler_steps.h"
#include "ui/application.h"

namespace offaltest {

void ReportFormTest::buildDatabase(const std::string& path) {
    // This is the default database; a fixture that needs other data overrides it.
    std::filesystem::copy_file(erpdbtest::sampleDatabase(), path);
}

void ReportFormTest::SetUp() {
    dbPath_ = dir_.file("plant.db");
    buildDatabase(dbPath_);
    // The module records its dialogs in dialogs_ and opens the database as user VORLA, with the
    // scratch directory passed as well.
    module::load({dialogs_, data::TDataModule_Library::Options{{dbPath_, "VORLA", "", "", ""}, dir_.path()}});
    // dba_open returns 0 on success. On failure the assertion ends SetUp with host_ still null,
    // which TearDown checks.
    ASSERT_EQ(dba_open(("sqlite:" + dbPath_ + ";user=VORLA").c_str(), &host_), 0) << dba_last_error(nullptr);
    // NLS and company 1 are set on the host session before attach, so the module starts from that
    // session's company.
    hostExec("BEGIN VORLA.SET_NLS_PARAMETERS; END;");
    hostExec("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(1); END;");
    module::attach(host_);
}

void ReportFormTest::TearDown() {
    // The module is released before the host connection it was attached to is closed.
    module::release();
    if (host_) dba_close(host_);
}

void ReportFormTest::hostExec(const std::string& statement) {
    // A fatal assertion in this void helper returns only from the helper, so the calling test goes
    // on after a failed statement.
    ASSERT_EQ(dba_exec(host_, statement.c_str()), 0) << statement << ": " << dba_last_error(host_);
}

yield_offal::TF_RRendimentoMiudos& ReportFormTest::showForm() {
    // processEvents lets the show-time handlers run before the test reads any control.
    form_ = module::application().createForm(yield_offal::F_RRendimentoMiudos);
    form_->show();
    QApplication::processEvents();
    return *form_;
}

void ReportFormTest::setPeriod(int fromDay, int toDay) {
    form_->cxDateEdit1->setDate(rtl::encodeDate(2024, 3, fromDay));
    form_->cxDateEdit2->setDate(rtl::encodeDate(2024, 3, toDay));
}

std::vector<double> ReportFormTest::stagedLines() {
    // The query uses the module's own "Data_Base" connection, so it sees the rows the module's
    // session staged, ordered by NUMERO.
    db::Query q("Data_Base");
    q.setSqlText("SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO");
    q.open();
    std::vector<double> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.fieldByName("NUMERO").asFloat());
    return out;
}

report::Document ReportFormTest::visualiza() {
    report::Document pages;
    // The zero-delay timer fires once the click's modal preview is running its event loop. When a
    // warning stopped the run, no preview is active and pages stays empty.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<forms::TF_Preview*>(QApplication::activeModalWidget());
        if (!preview) return;
        testsupport::runInEventHandler([&] {
            QApplication::processEvents();
            // The document is copied after pending events are processed, inside runInEventHandler.
            // Closing the preview then ends its modal loop so performClick returns.
            pages = preview->ppViewer1->document();
        });
        preview->close();
    });
    try {
        form_->B_Visualiza->performClick();
    } catch (const rtl::EAbort&) {
        // the silent abort of a warning: no report
    }
    return pages;
}

QString ReportFormTest::lastMessage() const {
    // This gives an empty string when nothing was recorded.
    return dialogs_->messages().empty() ? QString() : dialogs_->messages().back().text;
}

std::vector<std::vector<PlacedText>> pageLines(const report::Page& page) {
    std::map<long, std::vector<PlacedText>> byTop;
    const double margin = 12.7;
    for (const report::DrawItem& item : page.items) {
        const auto* text = std::get_if<report::TextItem>(&item);
        if (!text) continue;
        // Box coordinates divided by 1000 give millimetres, and a top is rounded to a whole one.
        // Tops of 45.4 and 45.6 mm give keys 45 and 46; the second finds key 45 and joins that
        // line.
        long key = std::lround(text->box.y / 1000.0);
        if (byTop.count(key - 1)) key -= 1;  // texts of one line start within a millimetre
        // Subtracting the 12.7 mm margin measures x from the left margin, the frame kSums and
        // textAt use.
        byTop[key].push_back({text->text, text->box.x / 1000.0 - margin, text->box.right() / 1000.0 - margin});
    }
    std::vector<std::vector<PlacedText>> lines;
    for (auto& [top, texts] : byTop) {
        // The std::map already orders lines top to bottom; this orders each line's texts left to
        // right.
        std::sort(texts.begin(), texts.end(), [](const PlacedText& a, const PlacedText& b) { return a.xMm < b.xMm; });
        lines.push_back(texts);
    }
    return lines;
}

std::vector<QString> documentLines(const report::Document& document) {
    std::vector<QString> out;
    for (const report::Page& page : document.pages)
        for (const auto& line : pageLines(page)) {
            QStringList texts;
            for (const PlacedText& t : line) texts << t.text;
            // Pages follow one another, so the result is every line of the document in reading
            // order.
            out.push_back(texts.join(" | "));
        }
    return out;
}

QString textAt(const std::vector<PlacedText>& line, double x) {
    for (const PlacedText& t : line)
        if (std::fabs(t.xMm - x) < 0.2) return t.text;
    return {};
}

std::vector<std::vector<PlacedText>> linesWith(const report::Document& doc, double x, const QString& text) {
    std::vector<std::vector<PlacedText>> out;
    for (const report::Page& page : doc.pages)
        for (auto& line : pageLines(page))
            if (textAt(line, x) == text) out.push_back(line);
    return out;
}

namespace {

// Two text boxes one line high each (the font's full height, accents and
// descenders included) print over each other when they share some width and
// more than a third of the lower one's height: lines the design sets closer
// than a full line (a heading's two rows 2.9 mm apart in 8 points) share a
// sliver where no ink is.
bool overprint(double ax0, double ay0, double ax1, double ay1, double bx0, double by0, double bx1, double by1) {
    // The smaller of the two heights sets the threshold. With two 4 mm high boxes whose tops are
    // 2.9 mm apart, the vertical overlap is 1.1 mm, under a third (1.33 mm), so they do not count.
    const double height = std::min(ay1 - ay0, by1 - by0);
    return std::min(ax1, bx1) - std::max(ax0, bx0) > 0.01 && std::min(ay1, by1) - std::max(ay0, by0) > height / 3;
}

}  // namespace

std::vector<std::string> overprints(const report::Page& page) {
    report::TextMetrics metrics;
    std::vector<std::pair<QString, report::Rect>> inks;
    for (const report::DrawItem& item : page.items) {
        const auto* t = std::get_if<report::TextItem>(&item);
        if (!t) continue;
        // The ink is the measured text width, not the box width. Right alignment ends it at the
        // box's right edge, center splits the spare width evenly, and any other alignment starts
        // it at the box's left.
        const report::Coord width = metrics.width(t->text, t->font);
        report::Coord x = t->box.x;
        if (t->alignment == report::TextAlign::Right) x = t->box.right() - width;
        if (t->alignment == report::TextAlign::Center) x = t->box.x + (t->box.width - width) / 2;
        // Every ink is one font line high, whatever the box height.
        inks.push_back({t->text, report::Rect{x, t->box.y, width, metrics.lineHeight(t->font)}});
    }
    std::vector<std::string> out;
    // Each pair is tested once (j > i), in millimetres, and named in draw order.
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j) {
            const report::Rect& a = inks[i].second;
            const report::Rect& b = inks[j].second;
            if (overprint(a.x / 1000.0, a.y / 1000.0, a.right() / 1000.0, a.bottom() / 1000.0, b.x / 1000.0,
                          b.y / 1000.0, b.right() / 1000.0, b.bottom() / 1000.0))
                out.push_back(inks[i].first.toStdString() + " / " + inks[j].first.toStdString());
        }
    return out;
}

std::vector<std::string> pdfOverprints(const QString& pdf) {
    QProcess tool;
    tool.start("pdftotext", {"-bbox", pdf, "-"});
    // A timeout after 60 seconds or a nonzero exit gives a single entry naming the file, so a test
    // on the list fails visibly.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {"pdftotext cannot read " + pdf.toStdString()};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    struct Word {
        QString text;
        double x0, y0, x1, y1;
    };
    static const QRegularExpression wordPattern(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<std::string> out;
    // The piece before the first "<page " is preamble, so p starts at 1 and equals the page number
    // in the message.
    const QStringList pages = html.split("<page ");
    for (qsizetype p = 1; p < pages.size(); ++p) {
        std::vector<Word> words;
        // Captures 1 to 4 are the word's box and capture 5 its text. Words are compared only with
        // words of the same page.
        for (auto it = wordPattern.globalMatch(pages[p]); it.hasNext();) {
            const auto m = it.next();
            words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size(); ++j) {
                const Word& a = words[i];
                const Word& b = words[j];
                if (overprint(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0, b.x1, b.y1))
                    out.push_back("page " + std::to_string(p) + ": " + a.text.toStdString() + " / " +
                                  b.text.toStdString());
            }
    }
    return out;
}

// The Brazilian separators the fixture puts in force (brazilian_).
std::string br(double value, int decimals) {
    // The tiny addition lifts an exact half such as 2.5 at 0 decimals just above it so it rounds
    // to 3. Done on the absolute value, -2.5 gives "-3": half away from zero.
    std::string digits = rtl::cNumberText(std::fabs(value) + 1e-9, std::chars_format::fixed, decimals), frac;
    if (const size_t dot = digits.find('.'); dot != std::string::npos) {
        // The part after '.' becomes the decimals behind a comma. 199705.6 at 3 decimals gives
        // digits "199705" and ",600".
        frac = "," + digits.substr(dot + 1);
        digits.resize(dot);
    }
    // A dot goes in every three digits from the right, so "199705" becomes "199.705" and the
    // result is "199.705,600".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ".");
    // A minus is written only when some digit is not zero, so -0.0001 at 3 decimals prints
    // "0,000".
    const bool negative = value < 0 && (digits + frac).find_first_not_of("0.,") != std::string::npos;
    return (negative ? "-" : "") + digits + frac;
}

std::string fmt(double v, Fmt f) {
    // Pct is a Kg figure with "%" appended: 12.3456 prints "12,346%".
    switch (f) {
        case Fmt::Whole: return br(v, 0);
        case Fmt::Kg: return br(v, 3);
        case Fmt::Pct: return br(v, 3) + "%";
    }
    return {};
}

// Each entry names the query field, its x in millimetres from the left margin as textAt matches
// it, and how it is printed.
const Column kSums[13] = {
    {"CAIXAS_PRODUZIDAS", 43.4, Fmt::Whole}, {"PECAS_PRODUZIDAS", 51.9, Fmt::Whole},
    {"PESO_PRODUZIDAS", 59.5, Fmt::Kg},      {"PECAS", 140.2, Fmt::Whole},
    {"PESO", 150.0, Fmt::Kg},                {"PECAS_CONDENACAO", 163.8, Fmt::Whole},
    {"PESO_CONDENACAO", 168.0, Fmt::Kg},     {"PECAS_PROD_COND", 179.1, Fmt::Whole},
    {"PESO_PROD_COND", 188.9, Fmt::Kg},      {"RENDIMENTO", 224.6, Fmt::Pct},
    {"RENDIMENTO_PONDERADO_PRODUTO", 237.1, Fmt::Pct}, {"VARIACAO_PRODUTO_PERCENTUAL", 249.0, Fmt::Pct},
    {"VARIACAO_PRODUTO_KG", 260.1, Fmt::Kg},
};

}  // namespace offaltest
