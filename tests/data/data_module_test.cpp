// The data module on the embedded database: its stored parameter list, the
// grid translation file at creation, and the connect handler of a connection
// of its own. Statement texts are captured at the database layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "data/data_module.h"
#include "data/shared_routines.h"
#include "db/database_error.h"
#include "db/dbaccess.h"
#include "erp_test_database.h"
#include "i18n/dispatcher.h"
#include "recording_driver.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "testsupport/format_settings.h"
#include "ui/application.h"

namespace {

using data::DataModule_Library;
using testdb::recordedStatements;
using testdb::recordedTexts;

// Binary mode writes the "\r\n" endings exactly as they appear in the content, with no newline
// translation.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Each test gets a fresh ERP database in its own scratch directory and an application whose
// dialogs are recorded. The options point the module at hostDirectory_, which is where the
// translation file is looked up.
class DataModule : public ::testing::Test {
protected:
    // The presenter is installed before any module is created, so messages shown during creation
    // are recorded. The environment variable is set to the same role password that the default
    // options carry.
    void SetUp() override {
        app_.setPresenter(dialogs_);
        std::filesystem::create_directories(hostDirectory_);
        ::setenv("ERPDB_ROLE_PASSWORD_VORLA_USER", "SECRET1", 1);
        testdb::clearRecordedStatements();
    }
    // Deleting the module that the global DataModule_Library points at means no later test starts
    // with a leftover module. Unsetting the variable keeps the role password from reaching other
    // tests in the binary.
    void TearDown() override {
        delete DataModule_Library.data();
        ::unsetenv("ERPDB_ROLE_PASSWORD_VORLA_USER");
    }

    // The role password defaults to the value SetUp puts in the environment. A test passes another
    // value to make the role statement fail or be refused.
    data::TDataModule_Library::Options options(const std::string& rolePassword = "SECRET1") const {
        return {{erp_.path(), "VORLA", "dbpass", rolePassword, {}}, hostDirectory_};
    }
    // Any earlier module is deleted first, and the captured statements are cleared. A test then
    // sees only what happens after this creation, and the global DataModule_Library points at the
    // returned module.
    data::TDataModule_Library& create(const data::TDataModule_Library::Options& o) {
        delete DataModule_Library.data();
        testdb::clearRecordedStatements();
        return *data::createDataModule(app_, o);
    }

    testdb::ErpDatabase erp_;
    // This initializer relies on erp_ being declared first: members are built in declaration
    // order, so erp_.directory() is ready here.
    std::string hostDirectory_ = erp_.directory() + "/host";
    ui::Application app_;
    // The shared pointer is kept so tests can read and clear the messages the application
    // presents.
    std::shared_ptr<ui::RecordingPresenter> dialogs_ = std::make_shared<ui::RecordingPresenter>();
};

TEST_F(DataModule, ComponentsAndStoredParameterList) {
    data::TDataModule_Library& dm = create(options());
    EXPECT_EQ(DataModule_Library.data(), &dm);
    EXPECT_EQ(dm.parent(), &app_);  // owned by the application object
    EXPECT_EQ(dm.siLangDispatcher_Main->activeLanguage(), i18n::Language::Portuguese);
    EXPECT_EQ(dm.Database1.aliasName(), "Data_Base");
    EXPECT_EQ(dm.Database1.driverName(), "ORACLE");
    EXPECT_FALSE(dm.Database1.connected());
    EXPECT_FALSE(dm.cxLocalizer.active());
    ASSERT_EQ(dm.Main_StyleRepository.styleSheets.size(), 2u);
    EXPECT_EQ(dm.Main_StyleRepository.styleSheets[1].name, "Default2");
    EXPECT_EQ(dm.Main_StyleRepository.styleSheets[1].caption, "Windows Standard");

    // The whole stored list, in its order.
    const std::vector<std::string> stored = {
        "SERVER NAME=" + erp_.path(),
        "NET PROTOCOL=TNS",
        "OPEN MODE=READ/WRITE",
        "SCHEMA CACHE SIZE=8",
        "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER",
        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "SCHEMA CACHE TIME=-1",
        "MAX ROWS=-1",
        "BATCH COUNT=200",
        "ENABLE SCHEMA CACHE=FALSE",
        "SCHEMA CACHE DIR=",
        "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE",
        "LIST SYNONYMS=NONE",
        "ROWSET SIZE=20",
        "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192",
        "USER NAME=VORLA",
        "PASSWORD=dbpass",
        "DEFAULT COMPANY=1",
    };
    // The whole list is compared in order. An extra line, a missing line or a reordering fails the
    // test.
    EXPECT_EQ(dm.Database1.params().lines(), stored);  // the role password is none of them
    EXPECT_TRUE(recordedStatements().empty());  // creating touches no database
}

TEST_F(DataModule, DeploymentSettingsComeFromTheirFile) {
    const std::string file = erp_.directory() + "/module.conf";
    // The file mixes "#" and ";" comment lines, a blank line, CRLF endings and a lower-case key.
    // The expectations show that keys match regardless of case, and that a missing PASSWORD line
    // leaves the password empty.
    writeFile(file, "# deployment\r\nserver name=/srv/erp.db\r\n\r\nUSER NAME=VORLA\r\n; role\r\nROLE PASSWORD=ABC123\r\n");
    const data::DeploymentSettings s = data::readDeploymentSettings(file);
    EXPECT_EQ(s.serverName, "/srv/erp.db");
    EXPECT_EQ(s.userName, "VORLA");
    EXPECT_EQ(s.password, "");
    EXPECT_EQ(s.rolePassword, "ABC123");

    // A file that does not exist gives empty settings rather than an exception.
    const data::DeploymentSettings none = data::readDeploymentSettings(erp_.directory() + "/missing.conf");
    EXPECT_TRUE(none.serverName.empty() && none.rolePassword.empty());

    // A directory in the file's place is a mistake to report, not empty settings.
    const std::string folder = erp_.directory() + "/folder.conf";
    std::filesystem::create_directories(folder);
    try {
        data::readDeploymentSettings(folder);
        ADD_FAILURE() << "read a directory";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find(folder + " is not a file"), std::string::npos) << e.what();
    }

    ::setenv("OFFAL_MODULE_CONFIG", file.c_str(), 1);
    // The environment variable overrides the settings path as given. Without it, only the default
    // file name is checked, not its directory.
    EXPECT_EQ(data::deploymentSettingsPath(), file);
    ::unsetenv("OFFAL_MODULE_CONFIG");
    EXPECT_EQ(std::filesystem::path(data::deploymentSettingsPath()).filename(), "offal_yield_report.conf");
}

// Each case describes one state of the translation file, with what the localizer shows after the
// module is created.
struct TranslationCase {
    const char* name;
    std::optional<std::string> file;  // none: no file
    bool active;
    const char* reported;             // start of the reported message, or null
    const char* filterCaption;        // text of "FilterCaption" afterwards
};

TEST_F(DataModule, GridTranslationFileBesideTheHostExecutable) {
    // The two-language file yields its second section's text, and the one-language file is
    // reported as having no language number 2. So the localizer reads the second language section.
    // "Filter" is the default returned when it has no translation.
    const TranslationCase cases[] = {
        {"no file", std::nullopt, false, nullptr, "Filter"},
        {"two languages", "[Portuguese]\nFilterCaption=Filtro\n[Spanish]\nFilterCaption=Filtrar\n", true, nullptr,
         "Filtrar"},
        {"malformed", "FilterCaption=Filtro\n", false, "Invalid translation file", "Filter"},
        {"one language only", "[Portuguese]\nFilterCaption=Filtro\n", false,
         "The translation file has no language number 2", "Filter"},
    };
    const std::string path = hostDirectory_ + "/traducaodevexpress.ini";
    for (const TranslationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed before every case, so a file written for one case never reaches the
        // next.
        std::filesystem::remove(path);
        if (c.file) writeFile(path, *c.file);
        // Clearing the dialogs first means that only the messages from this case's creation are
        // counted.
        dialogs_->clear();
        data::TDataModule_Library& dm = create(options());
        // Creation still succeeds when the file is malformed or incomplete. The problem is
        // reported as a message, and the localizer stays inactive.
        EXPECT_EQ(DataModule_Library.data(), &dm);  // created all the same
        EXPECT_EQ(dm.cxLocalizer.active(), c.active);
        EXPECT_EQ(dm.cxLocalizer.text("FilterCaption", "Filter"), c.filterCaption);
        if (c.reported) {
            // No exception hook yet: the application's default reporting.
            ASSERT_EQ(dialogs_->messages().size(), 1u);
            EXPECT_TRUE(dialogs_->messages()[0].text.startsWith(c.reported))
                << dialogs_->messages()[0].text.toStdString();
        } else {
            EXPECT_TRUE(dialogs_->messages().empty());
        }
    }
}

// rfind(..., 0) tests for the "DEFAULT COMPANY=" prefix. Every such line is dropped and the others
// are copied in order. nullopt leaves the parameter out entirely, while "" adds "DEFAULT COMPANY="
// with an empty value.
db::ParamList withDefaultCompany(const db::ParamList& stored, const std::optional<std::string>& value) {
    db::ParamList list;
    for (const std::string& line : stored.lines())
        if (line.rfind("DEFAULT COMPANY=", 0) != 0) list.add(line);
    if (value) list.add("DEFAULT COMPANY=" + *value);
    return list;
}

TEST_F(DataModule, OwnConnectionSetsRoleLanguageSettingsAndDefaultCompany) {
    // With the comma as decimal separator, "7,0" reads as 7.
    const testsupport::ScopedFormatSettings brazilian;  // the decimal separator is the comma
    const struct {
        std::optional<std::string> defaultCompany;
        double company;
    } cases[] = {{"7", 7}, {"7,0", 7}, {std::nullopt, 1}, {"sete", 1}, {"", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defaultCompany.value_or("<missing>"));
        data::TDataModule_Library& dm = create(options());
        // The parameters are replaced before any connection exists. Creating the module touches no
        // database, so the connection is made by the first EmpresaAtual call.
        dm.Database1.setParams(withDefaultCompany(dm.Database1.params(), c.defaultCompany));

        EXPECT_EQ(data::EmpresaAtual(), rtl::Variant(static_cast<int32_t>(c.company)));
        // The connect handler runs the role, language-settings and set-company statements in that
        // order. Only then does EmpresaAtual's own select run.
        EXPECT_EQ(recordedTexts(), (std::vector<std::string>{
                                       "SET ROLE VORLA_USER IDENTIFIED BY \"SECRET1\"",
                                       "BEGIN VORLA.SET_NLS_PARAMETERS; END;",
                                       "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;",
                                       "select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual",
                                   }));
        // The third statement is SET_EMPRESA. Its company is bound as Float with a double value,
        // while EmpresaAtual returns an int32.
        const db::BindValue& empresa = recordedStatements().at(2).params.at(0);
        EXPECT_EQ(empresa.name, "empresa");
        EXPECT_EQ(empresa.type, db::ParamType::Float);
        EXPECT_EQ(empresa.value, rtl::Variant(c.company));
    }
}

TEST_F(DataModule, RolePasswordFailuresNeverShowThePassword) {
    // The options carry a role password that differs from the one in the environment, so SET ROLE
    // fails with the invalid-role-password code.
    data::TDataModule_Library& wrong = create(options("WRONG99"));
    try {
        data::EmpresaAtual();
        ADD_FAILURE() << "connected with a wrong role password";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.code(), db::ora::kInvalidRolePassword);
        EXPECT_EQ(std::string(e.what()).find("WRONG99"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(wrong.Database1.connected());  // the connection stays open
    // Only the failing SET ROLE statement was captured. The language and company statements never
    // ran.
    EXPECT_EQ(recordedStatements().size(), 1u);  // nothing after the failing statement

    // A password that is not configured, or that would change the statement,
    // is refused before anything reaches the database.
    for (const std::string& password : {std::string(), std::string("X IDENTIFIED BY Y"), std::string("AB'C")}) {
        SCOPED_TRACE(password);
        create(options(password));
        try {
            data::EmpresaAtual();
            ADD_FAILURE() << "connected";
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find("VORLA_USER"), std::string::npos) << e.what();
            // An empty password is skipped here because find("") returns 0 for any message.
            if (!password.empty()) {
                EXPECT_EQ(std::string(e.what()).find(password), std::string::npos);
            }
        }
        // The refusal happens before the connection runs anything, so no statement is recorded.
        EXPECT_TRUE(recordedStatements().empty());
    }
}

TEST_F(DataModule, EveryPasswordOfTheAllowedCharactersConnects) {
    for (const std::string& password : std::vector<std::string>{"9SECRETPART2X", "$DOLAR1", "#HASH_2", "lower9", "1234"}) {
        SCOPED_TRACE(password);
        ::setenv("ERPDB_ROLE_PASSWORD_VORLA_USER", rtl::upperCase(password).c_str(), 1);
        create(options(password));
        EXPECT_EQ(data::EmpresaAtual(), rtl::Variant(int32_t{1}));

        // With the wrong one the error shows no part of it.
        ::setenv("ERPDB_ROLE_PASSWORD_VORLA_USER", "OTHER", 1);
        create(options(password));
        try {
            data::EmpresaAtual();
            ADD_FAILURE() << "connected with a wrong role password";
        } catch (const db::EDatabaseError& e) {
            EXPECT_EQ(e.code(), db::ora::kInvalidRolePassword) << e.what();
            const std::string shown = rtl::upperCase(e.what());
            // The password is searched for without its first character, in an upper-cased message.
            // For example, "$AB1" looks for "AB1", which also catches a shown copy whose case or
            // first character differs.
            EXPECT_EQ(shown.find(rtl::upperCase(password).substr(1)), std::string::npos) << e.what();
        }
    }
}

TEST_F(DataModule, SetEmpresaOnTheHostsConnection) {
    data::TDataModule_Library& dm = create(options());
    void* handle = erp_.openHostConnection();
    // The module's component works over the host's own connection, which it did not open.
    dm.Database1.adoptHandle(handle);
    dm.SetEmpresa(5);
    EXPECT_EQ(data::EmpresaAtual(), rtl::Variant(int32_t{5}));
    // There is no role or language-settings statement: those belong to the module opening its own
    // connection, and that does not happen here.
    EXPECT_EQ(recordedTexts(), (std::vector<std::string>{"BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;",
                                                         "select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual"}));
    // The handle is released before dba_close, so the component no longer holds it once it is
    // closed.
    dm.Database1.releaseHandle();
    dba_close(handle);
}

}  // namespace
