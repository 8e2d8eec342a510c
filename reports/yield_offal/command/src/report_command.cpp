#include "report_command.h"

#include <memory>
#include <stdexcept>

#include "host/host_session.h"
#include "locale_separators.h"
#include "module/lifecycle.h"
#include "option_checks.h"
#include "progress_line.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "ui/application.h"
#include "workbook_output.h"
#include "yield_offal/f_rrendimento_miudos.h"

namespace {

using yield_offal::TF_RRendimentoMiudos;

// The session's current company, as the product's host opens it.
constexpr int kSessionCompany = 1;

// Answers the form's dialogs without a screen: messages are kept for the
// command to report, the print dialog takes the default printer.
using CommandPresenter = ui::RecordingPresenter;

// The form refused the parameters: its warning, or a message of our own.
struct Refused {
    QString message;
};

class Command {
public:
    Command(const ReportOptions& options, QTextStream& out, QTextStream& err, bool errIsTerminal)
        : options_(options), out_(out), err_(err), errIsTerminal_(errIsTerminal) {}

    int run() {
        HostSession session;
        const QString user = options_.user.isEmpty() ? HostSession::kDefaultUser : options_.user;
        if (!session.open(options_.databasePath, kSessionCompany, user) ||
            !session.writeParameters(options_.language)) {
            err_ << "offal-report: " << session.errorString() << Qt::endl;
            return kExitDatabase;
        }
        if (const QString refused = refusedOutput(); !refused.isEmpty()) {
            err_ << "offal-report: " << refused << Qt::endl;
            return kExitUsage;
        }
        int status = kExitError;
        try {
            module::load({presenter_, {}});
            if (!options_.locale.isEmpty())
                module::application().setOwnFormatSettings(
                    withSeparatorsOf(module::application().formatSettings(), QLocale(options_.locale)));
            module::attach(session.handle());
            // The module's own exception handler shows an error window; here
            // an error ends the command instead.
            module::application().setExceptionHook([this](const std::exception& e, QObject*) {
                if (error_.isEmpty()) error_ = QString::fromUtf8(e.what());
            });
            // The form runs under the module's settings, as the entry points run it.
            const rtl::FormatSettingsScope formats(module::application().formatSettings());
            status = produce();
        } catch (const Refused& refused) {
            err_ << "offal-report: " << refused.message << Qt::endl;
            status = kExitRefused;
        } catch (const std::exception& e) {
            err_ << "offal-report: " << (warning().isEmpty() ? QString::fromUtf8(e.what()) : warning()) << Qt::endl;
            status = warning().isEmpty() ? kExitError : kExitRefused;
        }
        module::release();
        session.close();
        return status;
    }

private:
    // The first output file the command may not write, with why.
    QString refusedOutput() const {
        if (options_.output == ReportOptions::Output::Pdf)
            if (const QString refused = refusedOutputFile(options_.pdfPath); !refused.isEmpty()) return refused;
        return options_.xlsxPath.isEmpty() ? QString() : refusedOutputFile(options_.xlsxPath);
    }
    QString warning() const {
        return presenter_->messages().empty() ? QString() : presenter_->messages().front().text;
    }
    // A warning of the form, or an error its handlers reported to the
    // application's exception handling, ends the command.
    void stopOnWarning() const {
        if (!warning().isEmpty()) throw Refused{warning()};
        if (!error_.isEmpty()) throw std::runtime_error(error_.toStdString());
    }

    int produce() {
        TF_RRendimentoMiudos* form = module::application().createForm(yield_offal::F_RRendimentoMiudos);
        form->show();  // FormShow: companies, defaults
        stopOnWarning();
        if (options_.company && !form->DBLookupComboBox2->setKeyValue(*options_.company))
            throw Refused{QString("company %1 is not one of the companies the user may see").arg(*options_.company)};
        form->DBLookupComboBox2CloseUp(form->DBLookupComboBox2);
        const Period chosen = period();
        form->cxDateEdit1->setDate(chosen.from);
        form->cxDateEdit2->setDate(chosen.to);
        form->RadioGroup1->setItemIndex(options_.orderByName ? 1 : 0);
        form->edtLinhaProducao->setLines(options_.lines);
        form->edtLinhaProducaoExit(form->edtLinhaProducao);
        form->edtOpMae->setValue(options_.parentOrder);
        form->edtOpMaeExit(form->edtOpMae);  // a refused order warns and aborts
        std::vector<report::PrintedBand> printed;
        if (!options_.xlsxPath.isEmpty()) form->RegistraBandas(&printed);
        form->IncluiGraficos(options_.charts);
        switch (options_.output) {
            case ReportOptions::Output::Pdf: writePdf(*form); break;
            case ReportOptions::Output::Printer: print(*form); break;
            case ReportOptions::Output::None:
                form->GeraFiguras();
                stopOnWarning();
                break;
        }
        if (!options_.xlsxPath.isEmpty()) {
            writeReportWorkbook(printed, options_.language, options_.xlsxPath);
            out_ << options_.xlsxPath << Qt::endl;
        }
        return 0;
    }

    Period period() const {
        if (!options_.month) return {options_.from, options_.to};
        if (const auto* month = std::get_if<CalendarMonth>(&*options_.month)) return monthPeriod(*month);
        const std::optional<CalendarMonth> last = lastSlaughterMonth();
        if (!last) throw Refused{"--month last: the database holds no slaughter lot"};
        return monthPeriod(*last);
    }

    void writePdf(TF_RRendimentoMiudos& form) {
        ProgressLine progress(err_, errIsTerminal_);
        const int pages = form.GeraPdf(options_.pdfPath,
                                       [&](int done) { progress.show(QString("offal-report: page %1").arg(done)); });
        progress.finish();
        stopOnWarning();
        out_ << options_.pdfPath << "\n" << "pages: " << pages << Qt::endl;
    }

    void print(TF_RRendimentoMiudos& form) {
        form.B_Imprime->performClick();
        stopOnWarning();
        out_ << "sent to the printer" << Qt::endl;
    }

    const ReportOptions& options_;
    QTextStream& out_;
    QTextStream& err_;
    bool errIsTerminal_;
    QString error_;  // the first error the form's handlers reported
    std::shared_ptr<CommandPresenter> presenter_ = std::make_shared<CommandPresenter>();
};

}  // namespace

int runReportCommand(const ReportOptions& options, QTextStream& out, QTextStream& err, bool errIsTerminal) {
    return Command(options, out, err, errIsTerminal).run();
}
