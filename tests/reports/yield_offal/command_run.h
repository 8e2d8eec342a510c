#pragma once
// offal-report run as a script runs it: no display, its own environment.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace offaltest {

struct CommandRun {
    int status;
    QString out, err;
};

// extra is added to the environment; workingDirectory "" keeps the test's.
CommandRun offalReport(const QStringList& arguments, const QProcessEnvironment& extra = {},
                       const QString& workingDirectory = {});

}  // namespace offaltest
