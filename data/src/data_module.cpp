/*
 * Builds the module-wide data module. Its database component uses the alias "Data_Base", the
 * configured driver ("ORACLE" when none is set) and a stored parameter list built from the
 * deployment settings. createDataModule constructs it, stores it in the global pointer, and then
 * dispatches the creation handler through the application. That handler loads the grid translation
 * file when the file exists. The connect handler sets the role, the language settings and the
 * company, and it runs only when the database opens a connection of its own. The destructor
 * detaches that handler before it closes the database.
 */
#include "data/data_module.h"

#include <cctype>
#include <filesystem>

#include "db/query.h"
#include "i18n/dispatcher.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/application.h"

namespace data {

// Being a QPointer, it reads null once the data module is destroyed.
QPointer<TDataModule_Library> DataModule_Library;

namespace {

constexpr const char* kRoleName = "VORLA_USER";
constexpr const char* kTranslationFile = "traducaodevexpress.ini";

// The role password goes into the statement text, so it may only hold the
// characters of an Oracle password that needs no quoting.
void checkRolePassword(const std::string& password) {
    // An empty password is reported together with the settings path, so the operator knows which
    // file to edit.
    if (password.empty())
        throw rtl::Exception(std::string("The password of the database role ") + kRoleName +
                             " is not configured (ROLE PASSWORD in " + deploymentSettingsPath() + ")");
    // Only letters, digits, "_", "$" and "#" pass. For example, "abc$1" is accepted and "a b"
    // throws.
    for (unsigned char c : password)
        if (!std::isalnum(c) && c != '_' && c != '$' && c != '#')
            throw rtl::Exception(std::string("The configured password of the database role ") + kRoleName +
                                 " holds characters a role password may not have");
}

// Each statement gets its own temporary query on the alias, and database errors propagate.
void runStatement(const std::string& text) {
    db::Query query("Data_Base");
    query.setSqlText(text);
    query.execSql();
}

}  // namespace

// The DEFAULT COMPANY=1 line is read back by the connect handler.
std::string storedDatabaseParams(const DeploymentSettings& settings) {
    return "SERVER NAME=" + settings.serverName +
           "\nNET PROTOCOL=TNS\nOPEN MODE=READ/WRITE\nSCHEMA CACHE SIZE=8\nLANGDRIVER=BLLT1PT0"
           "\nSQLQRYMODE=SERVER\nSQLPASSTHRU MODE=SHARED AUTOCOMMIT\nSCHEMA CACHE TIME=-1\nMAX ROWS=-1"
           "\nBATCH COUNT=200\nENABLE SCHEMA CACHE=FALSE\nSCHEMA CACHE DIR=\nENABLE BCD=FALSE"
           "\nENABLE INTEGERS=FALSE\nLIST SYNONYMS=NONE\nROWSET SIZE=20\nBLOBS TO CACHE=6144\nBLOB SIZE=8192"
           "\nUSER NAME=" + settings.userName +
           "\nPASSWORD=" + settings.password +
           "\nDEFAULT COMPANY=1";
}

std::string executableDirectory() {
    std::error_code ec;
    // Any failure to resolve the link gives ".", the current directory.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

TDataModule_Library::TDataModule_Library(QObject* owner, Options options)
    : QObject(owner),
      siLangDispatcher_Main(new i18n::Dispatcher(this)),
      Database1("Data_Base", options.settings.driverName.empty() ? "ORACLE" : options.settings.driverName),
      options_(std::move(options)) {
    setObjectName("DataModule_Library");
    siLangDispatcher_Main->setObjectName("siLangDispatcher_Main");
    siLangDispatcher_Main->setActiveLanguage(i18n::Language::Portuguese);
    Database1.setParamsText(storedDatabaseParams(options_.settings));
    Database1.afterConnect = [this](db::Database& sender) { Database1AfterConnect(sender); };
    Main_StyleRepository.styleSheets = {{"Default", "Windows Standard"}, {"Default2", "Windows Standard"}};
}

TDataModule_Library::~TDataModule_Library() {
    // The lambda captures this. Clearing it first keeps the database from calling back into the
    // module being destroyed.
    Database1.afterConnect = nullptr;
    Database1.close();
}

void TDataModule_Library::DataModuleCreate(QObject*) {
    const std::string directory =
        options_.hostDirectory.empty() ? executableDirectory() : options_.hostDirectory;
    const std::string path = directory + "/" + kTranslationFile;
    std::error_code ec;
    // An error while checking the path counts as no file.
    if (!std::filesystem::exists(path, ec)) return;  // the grid keeps its built-in texts
    cxLocalizer.loadFromFile(path);
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.setActive(true);
}

void TDataModule_Library::Database1AfterConnect(db::Database& sender) {
    checkRolePassword(options_.settings.rolePassword);
    // The password is spliced into the statement text, which is why it is checked first.
    runStatement(std::string("SET ROLE ") + kRoleName + " IDENTIFIED BY " + options_.settings.rolePassword);
    runStatement("BEGIN VORLA.SET_NLS_PARAMETERS; END;");
    // A missing or non-numeric DEFAULT COMPANY falls back to company 1.
    const auto company = rtl::tryStrToFloat(sender.params().valueOr("DEFAULT COMPANY", ""));
    SetEmpresa(company.value_or(1.0));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::Query query("Data_Base");
    query.setSqlText("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;");
    query.paramByName("empresa").setAsFloat(codigo_empresa);
    query.execSql();
}

TDataModule_Library* createDataModule(ui::Application& app, TDataModule_Library::Options options) {
    auto* module = new TDataModule_Library(&app, std::move(options));
    DataModule_Library = module;
    // The global pointer is already set when the handler runs, and the data module remains even if
    // the handler throws.
    app.dispatch(module, [module] { module->DataModuleCreate(module); });
    return module;
}

}  // namespace data
