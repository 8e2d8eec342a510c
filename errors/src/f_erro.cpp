#include "errors/f_erro.h"

#include "ui/application.h"
#include "ui/dialogs.h"

namespace errors {

QPointer<TF_Erro> F_Erro;

void TF_Erro::describe() {
    setName("F_Erro");
    setCaption("Mensagem");
    setBorderStyle(ui::BorderStyle::None);
    setPosition(ui::Position::ScreenCenter);
    setClientSize(479, 208);
    setColor(Qt::white);
}

void TF_Erro::Translate(QObject*, const std::exception& error) {
    application().messageDlg(QString::fromUtf8(error.what()), ui::MsgDlgType::Error, ui::mbOK);
}

}  // namespace errors
