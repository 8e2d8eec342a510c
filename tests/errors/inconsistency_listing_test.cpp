// The accounting-inconsistency listing over the embedded database: the grid
// with its shortened descriptions and its footer count, the texts of the
// printed header, and the printed listing itself (read back with pdftotext).
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <sqlite3.h>

#include "error_fixture.h"
#include "pdf_presenter.h"
#include "rtl/datetime.h"
#include "rtl/number_format.h"
#include "testsupport/format_settings.h"
#include "testsupport/scratch_directory.h"

namespace {

using errors::F_ProcessarContabilizacaoInconsistencia;

// Runs pdftotext with "-" as output so the text comes back on stdout. Pages are separated by
// form-feed characters, which the footer test splits on.
QString pdfText(const QString& path) {
    QProcess tool;
    tool.start("pdftotext", {path, "-"});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Blanks and line breaks folded into single blanks.
QString folded(const QString& text) { return text.simplified(); }

class ListingTest : public ErrorDialogTest {
protected:
    void SetUp() override {
        ErrorDialogTest::SetUp();
        // Swaps the base presenter for the PDF one after base set-up, so printing writes
        // listagem.pdf in this test's scratch folder.
        app_.setPresenter(printer_);
        printer_->pdfFile = QString::fromStdString(dir_.file("listagem.pdf"));
    }
    void TearDown() override {
        // The listing is freed here, before the base tear-down closes the connection its data
        // uses.
        if (F_ProcessarContabilizacaoInconsistencia) F_ProcessarContabilizacaoInconsistencia->free();
        ErrorDialogTest::TearDown();
    }
    void setCompany(int company) {
        statement("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(" + std::to_string(company) + "); END;")();
    }
    // Rows written straight into the table (dates as day counts, as the
    // accounting package writes them).
    void insertRows(const std::string& select) {
        auto* db = static_cast<sqlite3*>(database_.connection().nativeHandle());
        // Inserted raw into the quoted single-identifier table, so values like 45000 are stored as
        // given.
        const std::string sql = "INSERT INTO \"VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO\" " + select;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    errors::TF_ProcessarContabilizacaoInconsistencia& createListing() {
        app_.createForm(F_ProcessarContabilizacaoInconsistencia);
        return *F_ProcessarContabilizacaoInconsistencia;
    }
    QString printed(errors::TF_ProcessarContabilizacaoInconsistencia& listing) {
        // Printing goes through the presenter, which writes the PDF file that is then read back as
        // text.
        listing.B_Imprime->performClick();
        return pdfText(printer_->pdfFile);
    }

    testsupport::ScratchDirectory dir_;
    std::shared_ptr<PdfPresenter> printer_ = std::make_shared<PdfPresenter>();
};

TEST_F(ListingTest, HeaderNamesTheSessionsCompanyAndTheDayOfPrinting) {
    insertRows("VALUES (1, 45000, 55, 'NF ENTRADA', '000123', 'Conta contábil não informada')");
    const QString today = QString::fromStdString(rtl::formatDateTime("dd/mm/yyyy", rtl::now()));
    const struct {
        int company;
        QString name;
    } cases[] = {{0, "<Todas>"}, {7, "CARNES SETE S/A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        setCompany(c.company);
        auto& listing = createListing();
        EXPECT_EQ(listing.sEmpresaContabil, c.name);
        EXPECT_EQ(listing.sPeriodoContabil, today + " a " + today);
        const QString text = folded(printed(listing));
        EXPECT_TRUE(text.contains("Empresa: " + c.name)) << text.toStdString();
        EXPECT_TRUE(text.contains("Período: " + today + " a " + today)) << text.toStdString();
        EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização"));
        for (const QString& footer : {QString("Vorla - Sistemas Corporativos - RB"), "Emissão: " + today, QString("Pag.: 1")})
            EXPECT_TRUE(text.contains(footer)) << footer.toStdString();
        // Freed on each pass so the next createForm builds a fresh listing with the new session
        // company.
        listing.free();
    }
}

TEST_F(ListingTest, GridShowsTheShortDescriptionAndThePrintoutTheWholeOneWrapped) {
    QString description;
    // Each word is "palavraNNN " with three digits, 11 characters. Words are added until there are
    // at least 300 characters, then the text is cut to 300. The grid shows only the first 250.
    for (int i = 1; description.size() < 300; ++i) description += QString("palavra%1 ").arg(i, 3, 10, QChar('0'));
    description = description.left(300);
    insertRows("VALUES (1, 45000, 55, 'NF ENTRADA', '000123', '" + description.toStdString() + "')");

    auto& listing = createListing();
    const QAbstractItemModel* model = listing.cxGrid1->site()->model();
    ASSERT_EQ(model->rowCount(), 1);
    const int last = model->columnCount() - 1;
    EXPECT_EQ(model->headerData(last, Qt::Horizontal, Qt::DisplayRole).toString(), "Descrição");
    EXPECT_EQ(model->data(model->index(0, last), Qt::DisplayRole).toString(), description.left(250));

    const QString text = printed(listing);
    // Compared after folding, because the printout breaks the long description over several lines.
    EXPECT_TRUE(folded(text).contains(description.trimmed())) << text.toStdString();
    const qsizetype lines = text.split('\n').filter("palavra").size();
    EXPECT_GE(lines, 4) << text.toStdString();  // 300 characters in an 85 mm column
}

TEST_F(ListingTest, FooterCountsEveryRowWithThousandsSeparators) {
    // Brazilian settings make the thousands separator a dot, so 1234 rows read as "Total:1.234".
    const testsupport::ScopedFormatSettings brazilian;
    insertRows(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
        "SELECT 1, 45000 + i % 30, i, 'NF SAIDA', 'D' || i, 'Centro de custo inativo ' || i FROM n");
    auto& listing = createListing();
    grid::DBTableView& view = *listing.cxGrid1DBTableView1;
    EXPECT_EQ(view.footerText(view.columns().front()), "Total:1.234");
    // Only the first column carries a footer.
    EXPECT_TRUE(view.footerText(view.columns().back()).isEmpty());

    const QStringList pages = printed(listing).split('\f', Qt::SkipEmptyParts);
    ASSERT_GT(pages.size(), 10);
    // The last page's footer number must equal the page count from splitting on form feeds.
    EXPECT_TRUE(folded(pages.last()).contains(QString("Pag.: %1").arg(pages.size()))) << pages.last().toStdString();
}

}  // namespace
