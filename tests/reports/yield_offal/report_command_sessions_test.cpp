// offal-report runs at once on one database, and on a database file its user
// may only read. Each run's session settings (the host's rows that DBSync
// reads and deletes) stay private to its connection, and a report, which only
// reads, needs no write access to the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <filesystem>
#include <memory>
#include <vector>

#include "sample_database.h"
#include "testsupport/scratch_directory.h"

namespace offaltest {
namespace {

namespace fs = std::filesystem;

QProcess* startReport(const QStringList& arguments, const QStringList& prefix = {}) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    p->setProcessEnvironment(env);
    const QStringList command = prefix + QStringList{OFFAL_REPORT_PROGRAM} + arguments;
    p->start(command.front(), command.mid(1));
    return p;
}

QString pdfText(const QString& pdf) {
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// A copy of the sample plant in a folder of its own.
struct PlantCopy {
    testsupport::ScratchDirectory dir;
    QString db = QString::fromStdString(dir.file("plant.db"));
    PlantCopy() { fs::copy_file(erpdbtest::sampleDatabase(), db.toStdString()); }
    QString file(const char* name) const { return QString::fromStdString(dir.file(name)); }
};

TEST(ReportCommandSessions, RunsAtOnceEachKeepTheirLanguageAndCompany) {
    const PlantCopy plant;
    // Line 4 belongs to company 2 only: under company 1 a run stops with the
    // warning in its own language; under company 2 it writes that company's report.
    const QString warnings[] = {
        "A Linha de Produção \"4\", não existe/pertence a empresa selecionada.",
        "La Línea de Producción \"4\", no existe/pertenece a la empresa seleccionada.",
        "The Production Line \"4\" does not exist or does not belong to the selected company.",
    };
    struct Run {
        int language, company;
        QString pdf;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Run> runs;
    for (int i = 0; i < 8; ++i) {
        Run run{1 + i % 3, 1 + (i / 2) % 2, plant.file("run.pdf").replace(".pdf", QString::number(i) + ".pdf"), {}};
        run.process.reset(startReport({"--db", plant.db, "--from", "2024-03-04", "--to", "2024-03-05", "--lines",
                                       "4", "--language", QString::number(run.language), "--company",
                                       QString::number(run.company), "--pdf", run.pdf}));
        runs.push_back(std::move(run));
    }
    for (Run& run : runs) {
        SCOPED_TRACE("language " + std::to_string(run.language) + ", company " + std::to_string(run.company));
        ASSERT_TRUE(run.process->waitForFinished(240000));
        const QString err = QString::fromUtf8(run.process->readAllStandardError());
        if (run.company == 1) {
            EXPECT_EQ(run.process->exitCode(), 4) << err.toStdString();
            EXPECT_TRUE(err.contains("offal-report: " + warnings[run.language - 1])) << err.toStdString();
        } else {
            ASSERT_EQ(run.process->exitCode(), 0) << err.toStdString();
            EXPECT_TRUE(pdfText(run.pdf).contains("Empresa: 2 - Frigorífico São João S.A.")) << pdfText(run.pdf).toStdString();
        }
    }
}

// As root the permission bits do not stop a write: the run then drops to
// the unprivileged user "nobody", for whom they do.
QStringList asAnUnprivilegedUser(const PlantCopy& plant) {
    if (::geteuid() != 0) return {};
    fs::permissions(plant.dir.path(), fs::perms::all);  // nobody writes the PDF there
    return {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
}

TEST(ReportCommandSessions, AReadOnlyDatabaseFileReports) {
    const PlantCopy plant;
    fs::permissions(plant.db.toStdString(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const QByteArray before = [&] {
        QFile f(plant.db);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString pdf = plant.file("snapshot.pdf");
    std::unique_ptr<QProcess> run(startReport(
        {"--db", plant.db, "--from", "2024-03-04", "--to", "2024-03-05", "--lines", "1", "--pdf", pdf},
        asAnUnprivilegedUser(plant)));
    ASSERT_TRUE(run->waitForFinished(240000));
    EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    EXPECT_TRUE(pdfText(pdf).contains("Empresa: 1 - FRIGORIFICO VALE DO BOI LTDA"));
    QFile after(plant.db);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == before);
}

}  // namespace
}  // namespace offaltest
