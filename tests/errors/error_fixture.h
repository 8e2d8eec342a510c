#pragma once
// The error dialog over the embedded ERP database as after DBSync: a database
// component on "Data_Base" adopting a host connection (its statements
// recorded), an application whose exception hook is F_Erro's Translate, and
// a presenter that records the default reports and holds the clipboard.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>

#include "db/database.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "erp_test_database.h"
#include "errors/f_erro.h"
#include "errors/processar_contabilizacao_inconsistencia.h"
#include "recording_driver.h"
#include "ui/application.h"
#include "ui/dialogs.h"

class ErrorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        handle_ = erp_.openHostConnection();
        testdb::ErpDatabase::exec(handle_, "BEGIN VORLA.SET_NLS_PARAMETERS; END;");
        database_.adoptHandle(handle_);
        app_.setPresenter(dialogs_);
        app_.createForm(errors::F_Erro);
        app_.setExceptionHook([](const std::exception& e, QObject* sender) { errors::F_Erro->Translate(sender, e); });
        testdb::clearRecordedStatements();
    }
    void TearDown() override {
        database_.releaseHandle();
        dba_close(handle_);
    }

    // Runs fn as an event handler of a module window would, so its exception
    // reaches the hook; whenModal runs inside the first modal window shown.
    // Answers whether a modal window was shown.
    bool raiseFromHandler(const std::function<void()>& fn, const std::function<void(ui::Form&)>& whenModal) {
        bool shown = false;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (ui::Form* form : app_.forms())
                if (form->isShownModal()) {
                    watcher.stop();
                    shown = true;
                    whenModal(*form);
                    return;
                }
        });
        watcher.start();
        app_.dispatch(errors::F_Erro, fn);
        watcher.stop();
        return shown;
    }
    static std::function<void()> statement(const std::string& text) {
        return [text] {
            db::Query q("Data_Base");
            q.setSqlText(text);
            q.execSql();
        };
    }
    int inconsistencies() {
        db::Query q("Data_Base");
        q.setSqlText("select count(*) n from vorla_fis.inconsistencia_contabilizacao");
        q.open();
        return q.field(0).asInteger();
    }

    testdb::ErpDatabase erp_;
    void* handle_ = nullptr;
    db::Database database_{"Data_Base"};
    std::shared_ptr<ui::RecordingPresenter> dialogs_ = std::make_shared<ui::RecordingPresenter>();
    ui::Application app_;
};
