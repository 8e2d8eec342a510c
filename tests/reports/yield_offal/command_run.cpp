/*
 * Starts offal-report as a child process in the system environment minus its display variables
 * plus the caller's extras, waits for it, and returns its status and its UTF-8 output and error.
 */
#include "command_run.h"

#include <QProcess>

namespace offaltest {

CommandRun offalReport(const QStringList& arguments, const QProcessEnvironment& extra,
                       const QString& workingDirectory) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    // Extras go in last, so they override any inherited value of the same name.
    env.insert(extra);
    p.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty()) p.setWorkingDirectory(workingDirectory);
    p.start(OFFAL_REPORT_PROGRAM, arguments);
    p.waitForFinished(120000);
    // A crash is a status of its own, never a pass.
    const int status = p.exitStatus() == QProcess::CrashExit ? -1 : p.exitCode();
    return {status, QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace offaltest
