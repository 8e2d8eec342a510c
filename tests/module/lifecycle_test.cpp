// The module's lifecycle on the embedded database and real windows: load,
// attach over a host's connection, run the report modal and modeless, release.
// Dialogs are answered and recorded; statements are captured at the database
// layer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <algorithm>
#include <QTimer>
#include <filesystem>
#include <stdexcept>

#include "data/data_module.h"
#include "data/shared_routines.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "erp_test_database.h"
#include "errors/f_erro.h"
#include "grid/library.h"
#include "i18n/dispatcher.h"
#include "i18n/translator.h"
#include "lookup/pesquisa_global.h"
#include "lookup/pesquisa_global2.h"
#include "lookup/pesquisa_global5.h"
#include "lookup/pesquisa_global5_report.h"
#include "module/lifecycle.h"
#include "recording_driver.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/number_format.h"
#include "testsupport/format_settings.h"
#include "translated_form.h"
#include "ui/application.h"
#include "yield_offal/f_rrendimento_miudos.h"

namespace {

using data::DataModule_Library;
using testdb::recordedTexts;
using yield_offal::F_RRendimentoMiudos;

// The warning text is compared exactly, after UTF-8 decoding, against the single message the modal
// run presents when the two clocks are too far apart.
constexpr const char* kClockWarning = "Data/hora do servidor é muito diferente do computador local.";

// The server's clock, fixed for a test far from the real one: 15/06/2031 12:00.
const double kServerNow = rtl::encodeDateTime(2031, 6, 15, 12, 0).days;

// The module's data module; a test that runs without one fails here.
data::TDataModule_Library& dataModule() {
    data::TDataModule_Library* module = DataModule_Library.data();
    if (!module) throw std::logic_error("the module has no data module");
    return *module;
}

// Registered as a SQLite function on the module's connection, so every server-clock read returns
// the same day count, a fractional day number, whatever the real time is.
void fixedSysdate(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, kServerNow); }
// The -1 length makes SQLite read the message up to its terminating NUL; any statement that calls
// the function then fails.
void failingSysdate(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_error(ctx, "clock unavailable", -1); }

// Each test starts with the module loaded but not attached, a host connection whose session
// already has its language settings and company 7, and an empty statement log.
class ModuleLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The host directory is handed to the data module as the second load option, so it must
        // exist before load runs.
        std::filesystem::create_directories(erp_.directory() + "/host");
        ::setenv("ERPDB_ROLE_PASSWORD_VORLA_USER", "SECRET1", 1);
        // Load is expected to add exactly one grid library and release to take it away again; the
        // count before load is the baseline for both checks.
        gridLibrariesBefore_ = grid::initializedLibraries();
        module::load(loadOptions());
        // The host's connection is opened apart from the module; tests adopt it with
        // module::attach, which stands for DBSync.
        handle_ = erp_.openHostConnection();
        // The host's session: its language settings and its company.
        testdb::ErpDatabase::exec(handle_, "BEGIN VORLA.SET_NLS_PARAMETERS; END;");
        testdb::ErpDatabase::exec(handle_, "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(7); END;");
        // The setup statements would otherwise appear in recordedTexts and break the tests that
        // compare exact statement lists.
        testdb::clearRecordedStatements();
    }
    void TearDown() override {
        // Release comes before closing the handle: the module releases an adopted handle without
        // closing it, so the host must still close it itself.
        module::release();
        dba_close(handle_);
        // Tests that fix the local clock set a function; the empty one puts the clock back for the
        // next test.
        rtl::setClock({});
        ::unsetenv("ERPDB_ROLE_PASSWORD_VORLA_USER");
    }

    // The database settings name the test database file and the VORLA user; the fourth setting is
    // the role password that the self-connect's SET ROLE statement sends.
    module::LoadOptions loadOptions() {
        return {dialogs_, data::TDataModule_Library::Options{{erp_.path(), "VORLA", "", "SECRET1", ""},
                                                             erp_.directory() + "/host"}};
    }
    // Each row becomes a NAME=value line in Database1's parameters on the next attach, in n_value
    // order; the "*BDE*" prefix is stripped, so "USER NAME" with order 1 becomes "USER
    // NAME=VORLA".
    void writeSessionRow(const std::string& name, const std::string& value, int order) {
        testdb::ErpDatabase::exec(handle_, "INSERT INTO vorla.vorla_session (name, c_value, n_value) VALUES ('*BDE*" +
                                               name + "', '" + value + "', " + std::to_string(order) + ")");
    }
    // The count runs through the module's "Data_Base" query, so after attach it sees the host's
    // connection; before attach the query would open a connection of its own.
    int sessionRows() {
        db::Query q("Data_Base");
        q.setSqlText("select count(*) from vorla.vorla_session");
        q.open();
        return q.field(0).asInteger();
    }
    // The server clock of the host's connection, fixed at kServerNow (or
    // failing).
    void fixServerClock(void (*sysdate)(sqlite3_context*, int, sqlite3_value**) = fixedSysdate) {
        // The function is registered on Database1's current native handle, which after attach is
        // the host's, so the call must follow module::attach.
        auto* db = static_cast<sqlite3*>(dataModule().Database1.connection().nativeHandle());
        ASSERT_EQ(sqlite3_create_function(db, "oracle_sysdate", 0, SQLITE_UTF8, nullptr, sysdate, nullptr, nullptr),
                  SQLITE_OK);
    }
    std::vector<ui::Form*> reportWindows() {
        std::vector<ui::Form*> found;
        // Hidden report forms are listed too, since a closed modeless form only hides and stays
        // among the application's forms.
        for (ui::Form* f : module::application().forms())
            if (f->name() == "F_RRendimentoMiudos") found.push_back(f);
        return found;
    }

    testdb::ErpDatabase erp_;
    // Message boxes are recorded instead of shown; the same presenter is passed to the module in
    // every load, including reloads.
    std::shared_ptr<ui::RecordingPresenter> dialogs_ = std::make_shared<ui::RecordingPresenter>();
    void* handle_ = nullptr;
    // Set in SetUp before load, so it counts the grid libraries without the module's.
    int gridLibrariesBefore_ = 0;
};

TEST_F(ModuleLifecycle, LoadCreatesTheModuleWideObjectsInOrderWithoutTheDatabase) {
    ui::Application& app = module::application();
    std::vector<QString> names;
    // The forms must come in creation order; release frees them in this same order.
    for (ui::Form* f : app.forms()) names.push_back(f->name());
    EXPECT_EQ(names, (std::vector<QString>{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                           "F_PesquisaGlobal5Report", "F_Erro"}));
    for (ui::Form* f : app.forms()) EXPECT_FALSE(f->isVisible()) << f->name().toStdString();
    ASSERT_TRUE(DataModule_Library);
    EXPECT_EQ(dataModule().parent(), &app);
    EXPECT_EQ(app.dispatcher(), dataModule().siLangDispatcher_Main);
    // Load alone opens no connection and sends no statement; the database is first touched by
    // attach or by the first query.
    EXPECT_FALSE(dataModule().Database1.connected());
    EXPECT_TRUE(recordedTexts().empty());
    // One load adds one grid library; for example a baseline of 2 must read 3 here.
    EXPECT_EQ(grid::initializedLibraries(), gridLibrariesBefore_ + 1);
    EXPECT_EQ(app.formatSettings().shortDateFormat, "dd/mm/yyyy");
    EXPECT_FALSE(app.hasExceptionHook());  // the default reporting until DBSync

    // The designed caption, client size, placement and border of each module-wide form, checked
    // one row at a time.
    const struct {
        ui::Form* form;
        const char* caption;
        QSize client;
        ui::Position position;
        ui::BorderStyle border;
    } windows[] = {
        {lookup::F_PesquisaGlobal, "Pesquisa ", {426, 336}, ui::Position::ScreenCenter, ui::BorderStyle::Sizeable},
        {lookup::F_PesquisaGlobal2, "Pesquisa ", {705, 440}, ui::Position::ScreenCenter, ui::BorderStyle::Sizeable},
        {lookup::F_PesquisaGlobal5, "Pesquisa ", {540, 438}, ui::Position::Designed, ui::BorderStyle::Sizeable},
        {lookup::F_PesquisaGlobal5Report, "Pesquisa ", {526, 380}, ui::Position::ScreenCenter, ui::BorderStyle::Sizeable},
        {errors::F_Erro, "Mensagem", {479, 208}, ui::Position::ScreenCenter, ui::BorderStyle::None},
    };
    // SCOPED_TRACE names the form in any failure, since all five rows share the same four checks.
    for (const auto& w : windows) {
        SCOPED_TRACE(w.form->name().toStdString());
        EXPECT_EQ(w.form->caption(), QString::fromUtf8(w.caption));
        EXPECT_EQ(w.form->size(), w.client);
        EXPECT_EQ(w.form->position(), w.position);
        EXPECT_EQ(w.form->borderStyle(), w.border);
    }
}

TEST_F(ModuleLifecycle, ReleaseFreesInCreationOrderAndOnlyOnce) {
    module::run(false);  // a modeless report form goes with the application object
    // A QPointer turns null when the form is destroyed, which the checks after release rely on.
    QPointer<ui::Form> report = F_RRendimentoMiudos.data();
    std::vector<std::string> freed;
    // The destroyed signals fire in deletion order, so the freed list records the exact order
    // release keeps.
    auto watch = [&freed](QObject* object, const std::string& name) {
        QObject::connect(object, &QObject::destroyed, [&freed, name] { freed.push_back(name); });
    };
    watch(lookup::F_PesquisaGlobal, "F_PesquisaGlobal");
    watch(lookup::F_PesquisaGlobal2, "F_PesquisaGlobal2");
    watch(lookup::F_PesquisaGlobal5, "F_PesquisaGlobal5");
    watch(lookup::F_PesquisaGlobal5Report, "F_PesquisaGlobal5Report");
    watch(errors::F_Erro, "F_Erro");
    watch(DataModule_Library, "DataModule_Library");
    watch(report, "F_RRendimentoMiudos");

    module::release();
    // The report form comes last, after the data module, since it belongs to the application
    // object rather than to the list of module-wide objects.
    EXPECT_EQ(freed, (std::vector<std::string>{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                               "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library",
                                               "F_RRendimentoMiudos"}));
    // Every global the module set is null after release, so a stale pointer cannot outlive the
    // module.
    EXPECT_FALSE(lookup::F_PesquisaGlobal || lookup::F_PesquisaGlobal2 || lookup::F_PesquisaGlobal5 ||
                 lookup::F_PesquisaGlobal5Report || errors::F_Erro || DataModule_Library || F_RRendimentoMiudos);
    EXPECT_EQ(grid::initializedLibraries(), gridLibrariesBefore_);
    EXPECT_FALSE(module::loaded());

    freed.clear();
    // Nothing is left to free, so no destroyed signal fires and the grid library count stays at
    // the baseline.
    module::release();  // a second release frees nothing
    EXPECT_TRUE(freed.empty());
    EXPECT_EQ(grid::initializedLibraries(), gridLibrariesBefore_);
    EXPECT_TRUE(QApplication::instance());  // the test's own application is never destroyed
}

TEST_F(ModuleLifecycle, AdoptedConnectionIsReleasedNeverClosed) {
    module::attach(handle_);
    // An open data set on Database1 over the adopted handle, to see what a second attach does to
    // it.
    db::Query open("Data_Base");
    open.setSqlText("select codigo_empresa from vorla_fis.empresa");
    open.open();
    module::attach(handle_);  // a second DBSync closes the data sets on Database1
    EXPECT_FALSE(open.active());
    module::release();
    // The handle still runs statements after two attaches and a release, so neither of them closed
    // it.
    EXPECT_EQ(dba_exec(handle_, "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(1); END;"), 0) << dba_last_error(handle_);
}

TEST_F(ModuleLifecycle, DBSyncWithoutSessionRowsEmptiesTheParameterList) {
    // Before attach the list holds the parameters the data module was loaded with; attach replaces
    // it with the session rows, here none.
    ASSERT_FALSE(dataModule().Database1.params().lines().empty());
    module::attach(handle_);
    EXPECT_TRUE(dataModule().Database1.params().lines().empty());
    EXPECT_TRUE(dataModule().Database1.handleAdopted());
    // With no LANGUAGE row the dispatcher falls back to Portuguese.
    EXPECT_EQ(dataModule().siLangDispatcher_Main->activeLanguage(), i18n::Language::Portuguese);
    EXPECT_TRUE(module::application().hasMainWindow());
    // Attach creates a main window but keeps it hidden, and installs the exception hook that load
    // leaves out.
    EXPECT_FALSE(module::application().mainWindow()->isVisible());
    EXPECT_TRUE(module::application().hasExceptionHook());
}

TEST_F(ModuleLifecycle, DBSyncTakesTheHostsParametersAndLanguage) {
    QPointer<TF_ModuleTranslated> before;
    // A form made before attach, to show that a language change retranslates forms that already
    // exist as well as new ones.
    module::application().createForm(before);
    writeSessionRow("USER NAME", "VORLA", 1);
    writeSessionRow("LANGUAGE", "3", 2);
    module::attach(handle_);

    EXPECT_EQ(dataModule().Database1.params().lines(), (std::vector<std::string>{"USER NAME=VORLA", "LANGUAGE=3"}));
    // The value 3 selects English, the third text of each translation.
    EXPECT_EQ(dataModule().siLangDispatcher_Main->activeLanguage(), i18n::Language::English);
    QPointer<TF_ModuleTranslated> after;
    module::application().createForm(after);
    // Both forms show the English texts, the first through retranslation, the second from
    // creation.
    for (TF_ModuleTranslated* form : {before.data(), after.data()}) {
        EXPECT_EQ(form->caption(), "Yield report");
        EXPECT_EQ(form->Label1->text(), "Production line");
    }
    EXPECT_EQ(sessionRows(), 0);  // consumed

    // The rows are gone: a second DBSync empties the list and falls back to Portuguese.
    module::attach(handle_);
    EXPECT_TRUE(dataModule().Database1.params().lines().empty());
    EXPECT_EQ(dataModule().siLangDispatcher_Main->activeLanguage(), i18n::Language::Portuguese);
    EXPECT_EQ(after->caption(), "Rendimento");
    EXPECT_EQ(after->Label1->text(), "Linha de Produção");
}

// Attach consumes the row each time, so every pass sees only its own row: "2" selects Spanish,
// while "x" and "9" fall back to Portuguese.
TEST_F(ModuleLifecycle, LanguageThatIsNotANumberSelectsPortuguese) {
    for (const char* value : {"2", "x", "9"}) {
        SCOPED_TRACE(value);
        writeSessionRow("LANGUAGE", value, 1);
        module::attach(handle_);
        EXPECT_EQ(dataModule().siLangDispatcher_Main->activeLanguage(),
                  std::string(value) == "2" ? i18n::Language::Spanish : i18n::Language::Portuguese);
    }
}

TEST_F(ModuleLifecycle, QueriesAfterDBSyncRunInTheHostsSession) {
    module::attach(handle_);
    testdb::clearRecordedStatements();
    EXPECT_EQ(data::EmpresaAtual(), rtl::Variant(int32_t{7}));  // the host's company
    data::NomeEmpresa(1);
    data::DataHoraServidor();
    // Only the three queries appear: no role or session setup statement is sent, since the host's
    // connection already carries that session.
    EXPECT_EQ(recordedTexts(), (std::vector<std::string>{
                                   "select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual",
                                   "select RAZAO_SOCIAL NOME from VORLA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                                   "SELECT SYSDATE \"Data\" FROM DUAL",
                               }));
}

TEST_F(ModuleLifecycle, QueryBeforeDBSyncConnectsByItself) {
    // Company 1 comes from the stored settings, because the module's own connection has not been
    // given the host's company 7.
    EXPECT_EQ(data::EmpresaAtual(), rtl::Variant(int32_t{1}));  // the stored DEFAULT COMPANY
    const std::vector<std::string> texts = recordedTexts();
    // Three setup statements from the connect handler, then the company query itself, make four.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "SET ROLE VORLA_USER IDENTIFIED BY \"SECRET1\"");
    EXPECT_EQ(texts[1], "BEGIN VORLA.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(texts[2], "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;");
    EXPECT_EQ(data::NomeEmpresa(7), "CARNES SETE S/A");  // the server name names the same database file

    // DBSync then closes that connection and works over the host's.
    module::attach(handle_);
    // Attach drops the connection the module opened by itself and adopts the host's, whose company
    // is 7.
    EXPECT_TRUE(dataModule().Database1.handleAdopted());
    EXPECT_EQ(data::EmpresaAtual(), rtl::Variant(int32_t{7}));
}

TEST_F(ModuleLifecycle, ModalRunChecksTheClocksWithThreeHoursTolerance) {
    module::attach(handle_);
    fixServerClock();
    // One minute as a fraction of a day: 1/1440, since dates count in days.
    const double minute = 1.0 / 1440;
    // 0.125 day is 3 hours; the bound is inclusive, so exactly 3 hours either way still shows the
    // form, and one minute more shows the warning instead.
    const struct {
        const char* name;
        double localMinusServer;
        bool shows;
    } cases[] = {
        {"server 3 hours ahead", -0.125, true},
        {"server 3 hours behind", 0.125, true},
        {"server 3 hours and a minute ahead", -0.125 - minute, false},
        {"server 3 hours and a minute behind", 0.125 + minute, false},
        {"same time", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_->clear();
        // The local clock reads the server time plus the case's offset; for example -0.125 makes
        // the local clock 3 hours behind the server.
        rtl::setClock([&c] { return rtl::DateTime(kServerNow + c.localMinusServer); });
        QString shownModal;
        // The form processes pending events while it is created: wait until
        // it is the modal window.
        QTimer closer;
        // The timer polls every 5 ms until a modal widget exists, records its name and closes it,
        // which lets run(true) return; when the warning stops the form, nothing is ever closed and
        // the name stays empty.
        QObject::connect(&closer, &QTimer::timeout, [&shownModal, &closer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            closer.stop();
            shownModal = modal->objectName();
            modal->close();
        });
        closer.start(5);

        module::run(true);
        EXPECT_EQ(shownModal, c.shows ? "F_RRendimentoMiudos" : "");
        if (c.shows) {
            EXPECT_TRUE(dialogs_->messages().empty());
        } else {
            // The warning has exactly one button and is the only message recorded.
            ASSERT_EQ(dialogs_->messages().size(), 1u);
            EXPECT_EQ(dialogs_->messages()[0].text, QString::fromUtf8(kClockWarning));
            EXPECT_EQ(dialogs_->messages()[0].type, ui::MsgDlgType::Warning);
            EXPECT_EQ(dialogs_->messages()[0].buttons.size(), 1u);
        }
        // A modal run frees its form before returning, whether it was shown or not.
        EXPECT_FALSE(F_RRendimentoMiudos);  // freed before returning
        EXPECT_TRUE(reportWindows().empty());
    }
}

TEST_F(ModuleLifecycle, AModalRunWhoseClockQueryFailsFreesTheFormAndPropagates) {
    module::attach(handle_);
    fixServerClock(failingSysdate);
    QString shownModal;
    // A single-shot timer closes any modal form, so a run that did show one could still return.
    QTimer::singleShot(0, [&shownModal] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shownModal = modal->objectName();
            modal->close();
        }
    });
    EXPECT_THROW(module::run(true), std::exception);
    // Lets the single-shot timer fire even though no modal loop ran, so the empty name below is
    // read after it had its chance.
    QApplication::processEvents();
    EXPECT_EQ(shownModal, "");
    EXPECT_FALSE(F_RRendimentoMiudos);
    EXPECT_TRUE(reportWindows().empty());
    EXPECT_TRUE(dialogs_->messages().empty());  // no clock warning: the call failed
}

TEST_F(ModuleLifecycle, ModelessRunsShowAtOnceWithoutAClockCheck) {
    module::attach(handle_);
    fixServerClock();
    rtl::setClock([] { return rtl::DateTime(kServerNow + 2); });  // two days apart: modeless does not care
    // Clearing here keeps the set-up statements out of the SYSDATE count below.
    testdb::clearRecordedStatements();
    module::run(false);
    // Kept as a QPointer to see the first form outlive the second run and be freed only by
    // release.
    QPointer<ui::Form> first = F_RRendimentoMiudos.data();
    module::run(false);
    const std::vector<ui::Form*> windows = reportWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_TRUE(windows[0]->isVisible() && windows[1]->isVisible());
    EXPECT_EQ(windows[0], first.data());
    EXPECT_EQ(F_RRendimentoMiudos.data(), windows[1]);  // the variable names the second
    EXPECT_EQ(windows[1]->caption(), "Rendimento Miúdos");
    EXPECT_EQ(windows[1]->size(), QSize(546, 300));
    EXPECT_EQ(windows[1]->borderStyle(), ui::BorderStyle::Single);
    EXPECT_EQ(windows[1]->position(), ui::Position::ScreenCenter);
    EXPECT_TRUE(dialogs_->messages().empty());
    // No clock check: the server's clock is read only by the two forms' show
    // handlers, twice each (both dates default to the server's day).
    const auto texts = recordedTexts();
    // Two forms, each reading the server clock twice in its show handler, make 4 SYSDATE
    // statements and none from a clock check.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("SYSDATE") != std::string::npos; }),
              4);

    windows[0]->close();  // closing hides: the form stays until the module is released
    EXPECT_TRUE(first);
    EXPECT_FALSE(windows[0]->isVisible());
    module::release();
    // Release frees the hidden form along with the application object.
    EXPECT_FALSE(first);
}

TEST_F(ModuleLifecycle, ErrorsOfModuleWindowsReachTheErrorDialogAfterDBSync) {
    ui::Application& app = module::application();
    // The default reporting titles its box after the application; the error
    // dialog titles its message after the message type.
    app.setTitle("Hospedeiro");
    // The first handler fails with an ordinary exception, the second aborts silently; both run as
    // handlers of a module form.
    auto fail = [&app] {
        app.dispatch(lookup::F_PesquisaGlobal5, [] { throw rtl::Exception("Falha na consulta"); });
        app.dispatch(lookup::F_PesquisaGlobal5, [] { rtl::abortSilently(); });
    };
    fail();  // before DBSync: the default reporting
    // Only the ordinary exception is reported, as an error box; the silent abort adds nothing.
    ASSERT_EQ(dialogs_->messages().size(), 1u);  // the silent abort is never reported
    EXPECT_EQ(dialogs_->messages().front().text, "Falha na consulta");
    EXPECT_EQ(dialogs_->messages().front().type, ui::MsgDlgType::Error);

    // Attach installs the exception hook, which sends later errors to F_Erro instead of the
    // presenter.
    module::attach(handle_);
    bool dialogShown = false;
    // Runs once F_Erro's modal loop has started: it records that the dialog is modal and presses
    // its button to close it.
    QTimer::singleShot(0, [&dialogShown] {
        dialogShown = errors::F_Erro->isShownModal();
        errors::F_Erro->SpeedButton1Click(nullptr);
    });
    fail();  // now through F_Erro.Translate, which shows the database's text for it
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(errors::F_Erro->Memo1->text(), "Falha na consulta");
    // Still one message: the second failure went to F_Erro and not to the presenter.
    EXPECT_EQ(dialogs_->messages().size(), 1u);
}

TEST_F(ModuleLifecycle, TheModulesDateFormatIsItsOwnAndTheHostKeepsItsOwn) {
    // A host that writes its dates year first, as the module loads.
    module::release();
    rtl::FormatSettings host = rtl::formatSettings();
    host.shortDateFormat = "yyyy-mm-dd";
    // The host's format holds until the end of the test and is then put back.
    const testsupport::ScopedFormatSettings hostFormat(host);
    module::load(loadOptions());
    const rtl::DateTime day = rtl::encodeDate(2031, 6, 15);
    const auto inModuleHandler = [&day] {
        std::string text;
        module::application().dispatch(lookup::F_PesquisaGlobal5, [&] { text = rtl::dateToStr(day); });
        return text;
    };

    EXPECT_EQ(rtl::dateToStr(day), "2031-06-15");
    // Inside a module handler dates use the module's own format, whatever the host's is.
    EXPECT_EQ(inModuleHandler(), "15/06/2031");
    module::attach(handle_);
    module::run(false);
    // Attach and a modeless run leave the host's format untouched.
    EXPECT_EQ(rtl::dateToStr(day), "2031-06-15");
    EXPECT_EQ(inModuleHandler(), "15/06/2031");
    module::release();
    EXPECT_EQ(rtl::dateToStr(day), "2031-06-15");
    module::load(loadOptions());  // for TearDown
}

TEST_F(ModuleLifecycle, ErrorsOfDBSyncPropagateAndStepsDoneStayDone) {
    writeSessionRow("LANGUAGE", "3", 1);
    // A null handle fails attach, but the exception hook installed before the failure stays
    // installed.
    EXPECT_THROW(module::attach(nullptr), rtl::Exception);  // not a connection handle
    EXPECT_TRUE(module::application().hasExceptionHook());
    // Nothing read: the rows stay, private to the host's connection, for the next DBSync.
    module::attach(handle_);
    // The row written before the failed attach is read only now, and consumed.
    EXPECT_EQ(dataModule().Database1.params().lines(), std::vector<std::string>{"LANGUAGE=3"});
    EXPECT_EQ(sessionRows(), 0);
}

}  // namespace
