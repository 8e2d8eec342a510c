#pragma once
// The error dialog's pictures, painted in code: a background with a soft
// gradient, a blue band on the left and a frame, and an icon of a red round
// sign with an exclamation mark.
#include <QPixmap>

namespace errors {

QPixmap errorDialogBackground(QSize size);
QPixmap errorDialogIcon(QSize size);

}  // namespace errors
