#pragma once
// Command line of the host application.
#include <QString>
#include <QStringList>
#include <optional>

struct HostOptions {
    enum class Mode { Gui, Batch };
    Mode mode = Mode::Gui;
    QString modulePath;
    bool modal = true;
};

struct ParsedOptions {
    std::optional<HostOptions> options;
    QString error;      // set when the command line is wrong
    bool help = false;  // --help was asked for
};

ParsedOptions parseHostOptions(const QStringList& arguments);
QString hostUsage();
