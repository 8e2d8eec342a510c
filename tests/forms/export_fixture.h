#pragma once
// Fixture of the export tests: an embedded database with a table of every
// field kind the routes tell apart, a query over it, a print form to export
// from, and a presenter that answers and records the dialogs.
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>

#include "db/database.h"
#include "db/query.h"
#include "forms/print_form.h"
#include "testsupport/scratch_directory.h"
#include "ui/application.h"
#include "ui/dialogs.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Records like the recording presenter; starts programs for real when asked
// to, so a stand-in program can show what it was handed.
class LaunchingPresenter : public ui::RecordingPresenter {
public:
    bool launchForReal = false;
    bool startProgram(const ui::ProgramLaunch& launch) override {
        const bool answer = ui::RecordingPresenter::startProgram(launch);
        return launchForReal ? ui::startDetachedProgram(launch) : answer;
    }
};

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { database_.close(); }

    // Rows of produto: FÍGADO (date only), CORAÇÃO (date and time), a row of
    // nulls with a time-only date, and "00123" with a null date.
    void seed();
    void insert(double codigo, const char* descricao, const char* peso, const char* qtd, const char* data,
                const char* obs);
    // The query over every column, open, on its first row.
    db::Query& openAll(const std::string& where = "");

    QString path(const std::string& name) const { return QString::fromStdString(dir_.file(name)); }
    static QByteArray bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void writeFile(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : dialogs->messages()) texts << m.text;
        return texts;
    }

    testsupport::ScratchDirectory dir_;
    db::Database database_{"Data_Base", "SQLITE"};
    db::Query query_{"Data_Base"};
    ui::Application app;
    std::shared_ptr<LaunchingPresenter> dialogs = std::make_shared<LaunchingPresenter>();
    QPointer<forms::TF_Print_Form5> form;
    QStringList hooked;
};
