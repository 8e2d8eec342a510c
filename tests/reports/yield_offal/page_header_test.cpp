// The page header with many production lines chosen: the list grows and what
// is below it moves down; a list too long for the header is cut and says how
// many more lines were chosen. Nothing on any page prints over anything else,
// on screen and in the PDF as pdftotext reads it back.
#include <QRegularExpression>

#include "report_form_fixture.h"
#include "yield_offal/cabecalho_linhas.h"

namespace offaltest {
namespace {

using yield_offal::TF_RRendimentoMiudos;

// count memo lines, alternating the sample plant's production lines 1 and 2.
QString memoOf(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) lines << QString::number(1 + i % 2);
    return lines.join('\n');
}

// The header's list as printed on a page: the texts at the list's x between
// "Linha de Produção: " and the line of the period.
struct HeaderList {
    QStringList lines;
    double periodY = 0;  // top of "Período Movimento: " (mm from the paper's top)
    double listBottom = 0;
};
HeaderList headerList(const report::Page& page) {
    HeaderList out;
    double listTop = -1;
    for (const report::DrawItem& item : page.items)
        if (const auto* t = std::get_if<report::TextItem>(&item)) {
            if (t->text == "Linha de Produção: ") listTop = t->box.y / 1000.0;
            if (t->text == "Período Movimento: ") out.periodY = t->box.y / 1000.0;
        }
    for (const report::DrawItem& item : page.items)
        if (const auto* t = std::get_if<report::TextItem>(&item);
            t && std::fabs(t->box.x / 1000.0 - 12.7 - 32.8) < 0.05 && t->box.y / 1000.0 >= listTop - 0.05 &&
            t->box.y / 1000.0 < out.periodY) {
            out.lines << t->text;
            out.listBottom = std::max(out.listBottom, t->box.bottom() / 1000.0);
        }
    return out;
}

class PageHeader : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        showForm();
        setPeriod(4, 10);
    }
};

TEST_F(PageHeader, WhatIsBelowTheListMovesDownWithItOnEveryPage) {
    form().edtLinhaProducao->setPlainText(memoOf(90));
    const report::Document doc = visualiza();
    ASSERT_FALSE(doc.pages.empty()) << lastMessage().toStdString();
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        const HeaderList list = headerList(page);
        ASSERT_GE(list.lines.size(), 2);
        EXPECT_EQ(list.lines.join(' ').split(" , ").size(), 90);
        EXPECT_GE(list.periodY, list.listBottom);
        // The period line keeps its designed distance from the list's end.
        EXPECT_NEAR(list.periodY - list.listBottom, 18.8 - (14.8 + 3.5), 0.01);
        EXPECT_EQ(overprints(page), std::vector<std::string>{});
    }
}

TEST_F(PageHeader, AListTooLongForTheHeaderSaysHowManyMoreLinesWereChosen) {
    form().edtLinhaProducao->setPlainText(memoOf(2400));
    const report::Document doc = visualiza();
    ASSERT_FALSE(doc.pages.empty()) << lastMessage().toStdString();
    const HeaderList list = headerList(doc.pages[0]);
    EXPECT_EQ(list.lines.size(), 10);  // the list's maxLines in the layout
    const QString text = list.lines.join(' ');
    const QRegularExpressionMatch more = QRegularExpression(R"(^(.*) \.\.\. e mais (\d+) linhas$)").match(text);
    ASSERT_TRUE(more.hasMatch()) << text.toStdString();
    const qsizetype shown = more.captured(1).split(" , ").size();
    EXPECT_GT(shown, 100);
    EXPECT_EQ(shown + more.captured(2).toInt(), 2400);
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_EQ(headerList(page).lines, list.lines);
        EXPECT_EQ(overprints(page), std::vector<std::string>{});
    }
}

TEST_F(PageHeader, ThePdfOfTheWeekHasNoWordOverAnother) {
    for (const int lines : {0, 90}) {
        SCOPED_TRACE(lines);
        form().edtLinhaProducao->setPlainText(memoOf(lines));
        const QString pdf = QString::fromStdString(dir_.file("week" + std::to_string(lines) + ".pdf"));
        ASSERT_GT(form().GeraPdf(pdf), 0) << lastMessage().toStdString();
        EXPECT_EQ(pdfOverprints(pdf), std::vector<std::string>{});
    }
}

TEST(HeaderLines, AsManyLinesAsFitAndHowManyMore) {
    const QStringList codes{"10", "11", "12", "13", "14"};
    const auto more = [](qsizetype left) { return QString("+%1").arg(left); };
    struct Case {
        int room;  // characters the header holds
        const char* header;
    } cases[] = {
        {100, "10 , 11 , 12 , 13 , 14"},
        {22, "10 , 11 , 12 , 13 , 14"},
        {20, "10 , 11 , 12 , 13 +1"},
        {19, "10 , 11 , 12 +2"},
        {3, "+5"},
        {0, "+5"},  // not even the count fits: the count all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        const auto fits = [&](const QString& text) { return text.size() <= c.room; };
        EXPECT_EQ(yield_offal::cabecalhoLinhas(codes, fits, more).toStdString(), c.header);
    }
    EXPECT_EQ(yield_offal::cabecalhoLinhas({}, [](const QString&) { return true; }, more), "");
}

}  // namespace
}  // namespace offaltest
