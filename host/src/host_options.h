#pragma once
// Command line of the host application.
#include <QString>
#include <QStringList>
#include <optional>

struct HostOptions {
    enum class Mode { Gui, Batch };
    Mode mode = Mode::Gui;
    QString modulePath;
    QString databasePath = "offal-sample.db";  // the embedded ERP database
    int language = 1;                           // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;                            // the session's current company
    bool modal = true;
    QString grabPath;  // batch: a PNG picture of the report window (opened modeless)
};

struct ParsedOptions {
    std::optional<HostOptions> options;
    QString error;      // set when the command line is wrong
    bool help = false;  // --help was asked for
};

ParsedOptions parseHostOptions(const QStringList& arguments);
QString hostUsage();
