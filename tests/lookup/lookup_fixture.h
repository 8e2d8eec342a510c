#pragma once
// The lookup dialogs on the embedded ERP database: a database component on
// "Data_Base" over a host connection (statements recorded), production lines
// to pick from, a module application whose exception hook records what
// reaches it, and helpers that act on a dialog while it is shown modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "erp_test_database.h"
#include "grid/db_grid.h"
#include "rtl/variant.h"
#include "ui/application.h"
#include "ui/dialogs.h"

class LookupTest : public ::testing::Test {
protected:
    // Lines of company 1, and one of company 7 that the statements leave out.
    static constexpr const char* kLines =
        "INSERT INTO vorla_pcp.linha_producao (id_linha_producao, descricao, tipo_processo, codigo_empresa) "
        "SELECT 1, 'Miudos bovinos', 'P', 1 FROM dual UNION ALL SELECT 2, 'MIUDOS SUINOS', 'P', 1 FROM dual "
        "UNION ALL SELECT 3, 'Bucho d''água', 'P', 1 FROM dual UNION ALL SELECT 4, 'Fígado', 'R', 1 FROM dual "
        "UNION ALL SELECT 5, 'Língua', 'P', 1 FROM dual UNION ALL SELECT 6, 'Coração', 'P', 7 FROM dual";
    // A caller's statement as the report form writes them: line breaks and
    // an ordering of its own.
    static constexpr const char* kLinesSql =
        "SELECT id_linha_producao codigo, descricao\n"
        "  FROM vorla_pcp.linha_producao\n"
        " WHERE codigo_empresa = 1\n"
        " ORDER BY descricao DESC";

    // A result with a row-address column first, named in any letter case.
    static constexpr const char* kRowidSql =
        "SELECT 'AAAQ' || id_linha_producao \"RowId\", id_linha_producao codigo, descricao "
        "FROM vorla_pcp.linha_producao WHERE codigo_empresa = 1 ORDER BY id_linha_producao";

    void SetUp() override;
    void TearDown() override;

    // Runs steps once form is shown modally; a form still open afterwards is
    // cancelled and the test fails, so a broken step never hangs the run.
    void whileShown(ui::Form* form, std::function<void()> steps);

    static QWidget* focused() { return QApplication::focusWidget(); }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    // Types text into the focused control, accented letters included.
    static void type(const QString& text);
    static QString cell(const grid::DBGrid* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }
    static void clickTitle(grid::DBGrid* grid, int column);
    static void clickButton(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // With OFFAL_SNAPSHOT_DIR set, writes the window as <name>.png there, for a look.
    static void saveSnapshot(QWidget* window, const QString& name);

    testdb::ErpDatabase erp;
    void* handle = nullptr;
    db::Database database{"Data_Base", "ORACLE"};
    ui::Application app;
    std::shared_ptr<ui::RecordingPresenter> dialogs = std::make_shared<ui::RecordingPresenter>();
    std::vector<std::string> hooked;
    bool shown = false;
};
