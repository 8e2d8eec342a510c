// Every export route of the print form refuses a target that is the open
// database or not a plain file, says why, asks nothing and writes nothing.
#include <sys/stat.h>

#include <filesystem>

#include "export_fixture.h"
#include "report/report.h"
#include "sample_report.h"

namespace {

// The export fixture is used unchanged.
class ExportTargetTest : public ExportTest {};

// Every route is tried against every forbidden target. Each time, the reason must be given, no
// overwrite question may appear, and the database, the FIFO and the journal's absence must
// survive.
TEST_F(ExportTargetTest, NoRouteWritesOverTheDatabaseOrAFifo) {
    seed();
    // A real FIFO, readable and writable by the owner only.
    ASSERT_EQ(::mkfifo(dir_.file("pipe").c_str(), 0600), 0);
    // A link to the database is reported under the database's own path.
    std::filesystem::create_symlink(dir_.file("erp.db"), dir_.file("link.db"));
    // The database must be open for the "open database" checks to apply.
    openAll();  // the database is open from here on
    // A snapshot of the database's bytes, compared after every attempt.
    const QByteArray database = bytesOf(path("erp.db"));
    SampleReport sample(3);
    const QString json = R"([{"campo":"CODIGO","descricao":"C"}])";

    const struct {
        const char* name;
        std::function<void(const QString&)> run;
    } routes[] = {
        {"writer", [&](const QString& target) { form->exportar_excel2(openAll(), target); }},
        {"automation", [&](const QString& target) { form->exportar_excel(openAll(), target, 0); }},
        {"csv", [&](const QString& target) { form->exportar_csv_filtro_fields(openAll(), target, json); }},
        {"pdf", [&](const QString& target) { form->exportar_pdf(*sample.report, target); }},
    };
    const struct {
        QString target;
        QString why;
    } targets[] = {
        {path("erp.db"), "it is the open database " + path("erp.db")},
        {path("link.db"), "it is the open database " + path("erp.db")},
        {path("erp.db-journal"), "it is the -journal file of the open database " + path("erp.db")},
        {path("pipe"), "it is a FIFO (named pipe), not a regular file"},
    };
    for (const auto& route : routes) {
        for (const auto& t : targets) {
            SCOPED_TRACE(std::string(route.name) + " to " + t.target.toStdString());
            dialogs->clear();
            QString said;
            try {
                route.run(t.target);
            } catch (const std::exception& e) {
                said = QString::fromUtf8(e.what());
            }
            // A route may report by throwing or through a dialog message; both are joined so
            // either way of reporting is accepted.
            said += messageTexts().join('\n');
            EXPECT_TRUE(said.contains("Cannot write " + t.target + ": " + t.why)) << said.toStdString();
            EXPECT_FALSE(said.contains("Deseja sobrescrever")) << "asked to replace what can never be replaced";
            EXPECT_TRUE(bytesOf(path("erp.db")) == database) << "the database was written over";
            EXPECT_TRUE(std::filesystem::is_fifo(dir_.file("pipe")));
            // Refusing the journal target must not create that file.
            EXPECT_FALSE(std::filesystem::exists(dir_.file("erp.db-journal")));
        }
    }
    EXPECT_TRUE(hooked.isEmpty());
}

}  // namespace
