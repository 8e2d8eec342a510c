#pragma once
// The module's data module: the database component every query of the module
// reaches through the alias "Data_Base", the language dispatcher of all module
// forms, the grid layer's localizer and the grid styles.
//
// In normal use Database1 works over the host's connection (the host attaches
// it; see the module's lifecycle) and the connect handler never runs. Only a
// query opened while no connection is adopted makes Database1 connect by
// itself, from its stored parameter list; the handler then enables the role,
// the national-language settings and the default company.
#include <QObject>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

#include "data/deployment_settings.h"
#include "db/database.h"
#include "grid/localizer.h"

namespace i18n {
class Dispatcher;
}
namespace ui {
class Application;
}

namespace data {

// A grid style sheet of the style repository (look only).
struct GridStyleSheet {
    QString name;
    QString caption;
};

struct StyleRepository {
    std::vector<GridStyleSheet> styleSheets;
};

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    struct Options {
        DeploymentSettings settings;
        // Directory of the host's executable, where the grid translation file
        // is looked for; empty for the running process's executable.
        std::string hostDirectory;
    };

    // Builds the components; the creation handler is run by createDataModule.
    TDataModule_Library(QObject* owner, Options options);
    ~TDataModule_Library() override;

    i18n::Dispatcher* siLangDispatcher_Main;
    db::Database Database1;
    grid::Localizer cxLocalizer;
    StyleRepository Main_StyleRepository;

    // Creation handler: loads the grid translation file when it exists.
    void DataModuleCreate(QObject* sender);
    // Runs after Database1 has opened a connection of its own.
    void Database1AfterConnect(db::Database& sender);
    // Sets the company context of the database session.
    void SetEmpresa(double codigo_empresa);

    const Options& options() const { return options_; }

private:
    Options options_;
};

// The module-wide instance.
extern QPointer<TDataModule_Library> DataModule_Library;

// The stored parameter list of Database1: the fixed settings of the Oracle
// driver with the deployment settings filled in.
std::string storedDatabaseParams(const DeploymentSettings& settings);

// Directory of the running process's executable.
std::string executableDirectory();

// Creates the data module owned by the application object into its variable
// and runs its creation handler; an error of the handler goes to the
// application's exception reporting and the data module stays created.
TDataModule_Library* createDataModule(ui::Application& app, TDataModule_Library::Options options);

}  // namespace data
